// Scopes that bracket XML output on the host's writer: every element they
// open is closed and every setting they change is put back, also when the
// writing code leaves early.
#pragma once

#include "lintel/IXMLOutStream.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <vector>

namespace vividoc {

using XMLAttributeList = std::vector<IXMLOutStream::Attribute>;

// Opens one element for its lifetime, with the writer's mode set as asked
// while it is open. With lineBreak, the element's content starts on a line of
// its own. The writer is not counted: it outlives the scope.
class XMLElementScope {
public:
    XMLElementScope(IXMLOutStream* stream, const TSString& name, bool lineBreak, std::int16_t pushFlag, bool mode);
    XMLElementScope(IXMLOutStream* stream, const TSString& name, const XMLAttributeList& attributes,
                    bool lineBreak, std::int16_t pushFlag, bool mode);
    virtual ~XMLElementScope();
    XMLElementScope(const XMLElementScope&) = delete;
    XMLElementScope& operator=(const XMLElementScope&) = delete;

private:
    void open(const TSString& name, const XMLAttributeList* attributes, std::int16_t pushFlag, bool mode);

    IXMLOutStream* stream_;
    bool lineBreak_;
    bool savedMode_ = false;
};

// The same, keeping a copy of the element's name for its users.
class NamedXMLElementScope : public XMLElementScope {
public:
    NamedXMLElementScope(IXMLOutStream* stream, const TSString& name, bool lineBreak, std::int16_t pushFlag,
                         bool mode)
        : XMLElementScope(stream, name, lineBreak, pushFlag, mode), name_(name) {}
    NamedXMLElementScope(IXMLOutStream* stream, const TSString& name, const XMLAttributeList& attributes,
                         bool lineBreak, std::int16_t pushFlag, bool mode)
        : XMLElementScope(stream, name, attributes, lineBreak, pushFlag, mode), name_(name) {}

    const TSString& GetName() const { return name_; }

private:
    TSString name_;
};

// Puts back a value the writer changed on a host interface: its user fills
// savedValue from the interface's current value, target with a counted
// reference and flag. Without a target it does nothing.
template <class Target>
class ScopedValueRestore {
public:
    ScopedValueRestore() = default;
    ScopedValueRestore(const ScopedValueRestore&) = delete;
    ScopedValueRestore& operator=(const ScopedValueRestore&) = delete;
    ~ScopedValueRestore() {
        if (!target) return;
        target->SetValue(savedValue, flag);
        target->Release();
    }

    std::intptr_t savedValue = 0;
    Target* target = nullptr;
    std::int16_t flag = 0;
};

}  // namespace vividoc
