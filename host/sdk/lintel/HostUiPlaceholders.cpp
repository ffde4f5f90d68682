#include "HostUiPlaceholders.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ISubject.h"
#include "trellis/IPlaceBehaviorUI.h"

namespace lintel {
namespace {

class Placeholder final : public CTSUnknown<ITSUnknown> {
public:
    using CTSUnknown::CTSUnknown;
};

// An observer a plug-in's class names as a host one: it is attached like any
// other and ignores every change.
class IgnoringObserver final : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;
    void Update(MessageID, ISubject*, TSIID, void*) override {}
};

constexpr ImplementationID kIgnoringObserverImpl{0x1593E};
constexpr ImplementationID kGraphicPlaceBehaviorImpl{0x2C54};

constexpr std::uint32_t kPlaceholders[] = {
    0x609,   0x736,  0x769,  0x798,  // widget views, panel views and list data
    0x909,                           // the workspace's default preferences
    0x1004,  0x1007, 0x100B,         // integer and text data of widgets
    0x10F,   0x14F,                  // data-exchange formats and their handler data
    0x1E8,   0x8004,                 // tips and cursor regions
    0x17E07,                         // the drop-down's font data
};

// Parents of plug-ins' classes: the action component, dialogs, panels,
// widgets, list and tree views.
constexpr std::uint32_t kClasses[] = {
    0xD211, 0x601, 0x602, 0x607, 0x608, 0x60B, 0x61C, 0x627, 0x628, 0x62C,
    0x63E,  0x64F, 0x677, 0x699, 0x6A0, 0x6AC, 0x6AD, 0x6B5, 0x6B6, 0x6F1,
};

}  // namespace

void registerHostUiPlaceholders(ImplementationTable& implementations, ClassTable& classes) {
    if (!implementations.contains(kIgnoringObserverImpl))
        implementations.add(hostImplementation<IgnoringObserver>(kIgnoringObserverImpl));
    if (!implementations.contains(kGraphicPlaceBehaviorImpl))
        implementations.add(hostImplementation<CGraphicPlaceBehaviorUI>(kGraphicPlaceBehaviorImpl));
    for (const std::uint32_t id : kPlaceholders)
        if (!implementations.contains(ImplementationID(id)))
            implementations.add(hostImplementation<Placeholder>(ImplementationID(id)));
    for (const std::uint32_t id : kClasses)
        if (!classes.defines(ClassID(id))) classes.define(ClassID(id), kInvalidClass, {}, kHostPlugin);
}

}  // namespace lintel
