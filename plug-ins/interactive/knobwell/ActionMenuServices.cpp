// The plug-in's action-menu service: its provider, which registers it, and
// the standard placement of the behaviour plug-in's events in the Event list.
#include "ActionMenus.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IServiceRegistry.h"
#include "shell/RegisterImplementation.h"

namespace {

class ActionMenuProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return knobwell::kActionMenuService; }
};

// Positions and separators of the standard events; their names stay the ones
// their providers give.
struct Placement {
    std::int32_t event;
    double position;  // 0: a separator before the event
};

constexpr Placement kStandardPlacements[] = {
    {0x15603, 10}, {0x15602, 20},  {0x15604, 30},  {0x15605, 40},  {0x15607, 0},
    {0x15607, 60}, {0x15606, 70},  {0x15608, 0},   {0x15608, 90},  {0x15609, 100},
    {0x1560C, 0},  {0x1560C, 120}, {0x1560F, 130}, {0x1560A, 140}, {0x1560B, 150},
    {0x1560D, 0},  {0x1560D, 160}, {0x1560E, 0},   {0x1560E, 190},
};

class StandardActionMenus final : public CTSUnknown<IActionMenuService> {
public:
    using CTSUnknown::CTSUnknown;
    void PlaceEvents(IActionMenuManager* manager) override {
        if (!manager) return;
        for (const Placement& placement : kStandardPlacements) {
            if (placement.position == 0)
                manager->AddSeparatorBefore(placement.event, 0);
            else
                manager->PlaceEntry(placement.event, TSString(), placement.position);
        }
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ActionMenuProvider, 0x159C9, false);
REGISTER_IMPLEMENTATION(StandardActionMenus, 0x159CA, false);
