#pragma once

// Actions: what a menu entry, a shortcut or a pop-up menu button performs. A
// plug-in's actions resource names, per action, the component class that
// performs it; the host's action manager makes that component and asks it,
// before a menu shows or an action runs, for the action's state, then lets it
// perform the action.
#include "lintel/CTSUnknown.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <cstdint>

class IControlView;
class IDataBase;

// The context an action runs in: the front document and its front layout view.
class IActiveContext {
public:
    // Not counted; null when there is none.
    virtual IDataBase* GetContextDocument() = 0;
    virtual ITSUnknown* GetContextView() = 0;

protected:
    ~IActiveContext() = default;
};

// An action's state is a bit set: enabled, checked.
inline constexpr std::int16_t kActionDisabled = 0;
inline constexpr std::int16_t kActionEnabled = 1;
inline constexpr std::int16_t kActionChecked = 2;

// The actions whose states the host wants, each starting disabled and with the
// name its actions resource gives.
class IActionStateList {
public:
    virtual std::int32_t Length() const = 0;
    virtual std::uint32_t GetNthAction(std::int32_t n) const = 0;
    virtual std::int16_t GetNthActionState(std::int32_t n) const = 0;
    virtual void SetNthActionState(std::int32_t n, std::int16_t state) = 0;
    // The text a menu shows for it, a string key translated when shown.
    virtual void SetNthActionName(std::int32_t n, const TSString& name) = 0;

protected:
    ~IActionStateList() = default;
};

class IActionComponent : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xD201};

    virtual void UpdateActionStates(IActiveContext* context, IActionStateList* list, const TSPoint& mouse,
                                    IControlView* widget) = 0;
    virtual void PerformAction(IActiveContext* context, std::uint32_t action, const TSPoint& mouse,
                               IControlView* widget) = 0;

protected:
    ~IActionComponent() = default;
};

// The host's base of action components: it leaves every state as given and
// performs nothing.
class CActionComponent : public CTSUnknown<IActionComponent> {
public:
    using CTSUnknown<IActionComponent>::CTSUnknown;

    void UpdateActionStates(IActiveContext*, IActionStateList*, const TSPoint&, IControlView*) override {}
    void PerformAction(IActiveContext*, std::uint32_t, const TSPoint&, IControlView*) override {}
};
