#pragma once

#include <cstddef>
#include <istream>

namespace pkg {

// Receives the events of an outside XML parser; every event returns 0 to go on or -1 to stop.
class IXMLParser_EventHandler {
public:
    virtual ~IXMLParser_EventHandler() = default;
    virtual int StartElement(const char* name, const char* const* attributes) = 0;
    virtual int EndElement(const char* name) = 0;
    virtual int CharacterData(const char* bytes, size_t length) = 0;
    virtual int ProcessingInstruction(const char*, const char*) { return 0; }
    virtual int Comment(const char*) { return 0; }
};

// An outside XML parser for the package properties file; nothing in this system supplies one.
class IXMLParser {
public:
    virtual ~IXMLParser() = default;
    virtual void SetEventHandler(IXMLParser_EventHandler* handler) = 0;
    virtual void Parse(std::istream& stream) = 0;
    virtual void Finish() = 0;
};

}  // namespace pkg
