#pragma once

// What the host does with an event on a page item (a double click on a field,
// say): it hands the event to the item's event action (0x2C47), which answers
// whether it handled it.
#include "lintel/ITSUnknown.h"

// An event as the host hands it on.
class IPageItemEvent : public ITSUnknown {
public:
    // The host has already acted on the event; an event action leaves it alone.
    virtual bool16 IsHandledByHost() const = 0;

protected:
    ~IPageItemEvent() = default;
};

class IPageItemEventAction : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x2C47};
    virtual bool16 HandleEvent(IPageItemEvent* event) = 0;
    // Whether the action also wants events the host has handled.
    virtual bool16 WantsHandledEvents() const = 0;

protected:
    ~IPageItemEventAction() = default;
};
