// The menus sample's action component: Toggle flips a switch and shows it
// checked while on; Rename gives itself another name; the Alt action is
// enabled only while Alt is held and flips the same switch; Never stays off.
#include "MenuSampleContract.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/IActionComponent.h"

namespace {

using namespace menu_sample;

bool switchedOn = false;

class SampleActionComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void UpdateActionStates(IActiveContext*, IActionStateList* list, const TSPoint&, IControlView*) override {
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            switch (list->GetNthAction(n)) {
            case kToggle:
                list->SetNthActionState(n, switchedOn ? kActionEnabled | kActionChecked : kActionEnabled);
                break;
            case kRename:
                list->SetNthActionState(n, kActionEnabled);
                list->SetNthActionName(n, TSString(L"$$$/Menu/Sample/Renamed"));
                break;
            case kAlt:
                if (IsOptionAltKeyPressed()) list->SetNthActionState(n, kActionEnabled);
                break;
            default:
                break;
            }
        }
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (action == kToggle || action == kAlt) switchedOn = !switchedOn;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(SampleActionComponent, 0xFE0502, false);
