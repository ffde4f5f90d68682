#pragma once

// The child widgets of a widget that holds others (interface 0x607), in the
// order they were added, which is also the order they draw and take the focus.
#include "lintel/ITSUnknown.h"
#include "trellis/IControlView.h"

#include <cstdint>

class IPanelControlData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x607};
    // How deep FindWidget looks when no depth is given: the whole tree.
    static constexpr std::int32_t kAllLevels = 9999;

    virtual std::int32_t Length() const = 0;
    // The child at the index, not counted (the panel holds it); null outside.
    virtual ITSUnknown* GetWidget(std::int32_t index) const = 0;
    // The index of a child, or -1.
    virtual std::int32_t GetIndex(ITSUnknown* widget) const = 0;
    // Adds a widget at the end and becomes its parent; the panel counts it. A
    // widget already held somewhere, or the panel itself, is refused.
    virtual bool16 AddWidget(ITSUnknown* widget) = 0;
    // Gives the child at the index up: it has no parent afterwards.
    virtual void RemoveWidget(std::int32_t index) = 0;
    // The first widget with the ID among the children (depth 1), their children
    // (depth 2) and so on, depth first; not counted. Null when none has it.
    virtual ITSUnknown* FindWidget(WidgetID widget, std::int32_t depth = kAllLevels) const = 0;

protected:
    ~IPanelControlData() = default;
};
