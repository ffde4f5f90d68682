#pragma once

// Where a widget sits in its tree (interface 0x60B): the widget that holds it.
#include "lintel/ITSUnknown.h"

class IWidgetParent : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x60B};

    // The widget holding this one, not counted (it outlives its children);
    // null for the root of a tree.
    virtual ITSUnknown* GetParent() const = 0;
    // Set by the parent's panel data when it takes the widget or gives it up.
    virtual void SetParent(ITSUnknown* parent) = 0;
    // The nearest widget above this one that has the interface, counted; null
    // when none has.
    virtual ITSUnknown* QueryParentFor(TSIID iid) const = 0;

protected:
    ~IWidgetParent() = default;
};
