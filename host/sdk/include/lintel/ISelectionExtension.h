#pragma once

// A plug-in's extension of a host selection: the document protocols it wants
// to hear, and a handler that names the suites a change of the document makes
// answer differently. Plug-ins declare them per selection class in their
// selection-extensions resource. The active selection keeps one of each while
// it lives: it starts them when it is made, tells them of each change of what
// is selected and asks them before it tells its observers of an attribute
// change, and shuts them down before it goes, while their plug-ins are still
// loaded.
#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

#include <cstdint>

// One suite whose answers changed, with what it passes its observers
// (counted; null when nothing).
struct ChangedSuite {
    TSIID suite;
    ITSUnknown* data = nullptr;
};

// The suites a change concerns, sorted by suite. The host keeps the list, so
// plug-ins change it only through these calls.
class IChangedSuites {
public:
    virtual std::int32_t Count() const = 0;
    virtual ChangedSuite Get(std::int32_t index) const = 0;
    // Puts the suite in its place and takes over the data's reference; false
    // (the data released) when the list holds the suite already.
    virtual bool16 Add(TSIID suite, ITSUnknown* data) = 0;

protected:
    ~IChangedSuites() = default;
};

inline constexpr TSIID kSelectionExtensionIID{0xFF0145};
// The class of the layout selection's suites, which names their extensions'
// notifications.
inline constexpr ClassID kLayoutSuitesClass{0x2C62};

class ISelectionExtension : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSelectionExtensionIID;
    // Once, before any other call, and once after the last one.
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
    // What is selected changed (another selection, or a document restore that
    // may have taken selected items away); told before the selection's
    // observers hear of it.
    virtual void SelectionChanged() = 0;
    // The document protocols whose changes the handler should see.
    virtual std::int32_t CountProtocols() = 0;
    virtual TSIID GetNthProtocol(std::int32_t index) = 0;
    // A change of the document under one of those protocols. `change` is the
    // class of the command that made it (kInvalidClass when none did);
    // `changed` may gain the suites the change concerns.
    virtual void HandleChange(ClassID selectionClass, TSIID protocol, ClassID change, void* changedBy,
                              IChangedSuites& changed) = 0;

protected:
    ~ISelectionExtension() = default;
};

// The extensions loaded plug-ins declare for a selection class, in load and
// resource order; each a new counted object.
LINTEL_API std::int32_t CountSelectionExtensions(ClassID selectionClass);
LINTEL_API ISelectionExtension* QuerySelectionExtension(ClassID selectionClass, std::int32_t index);

