// One data panel per action kind: each makes its kind's view, and they differ
// in nothing else.
#include "IBehaviorDataPanel.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ViewResources.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IControlView.h"

namespace {

// CreatePanelView looks the view number up under this plug-in ID, so the numbers below must name
// views among its resources.
constexpr PluginID kKnobwell{0x14601};

// The view number is the only thing that tells one panel class from another, so each alias below
// needs a number of its own: two aliases with the same number would be one and the same type.
template <std::uint32_t kView>
class BehaviorDataPanel final : public CTSUnknown<IBehaviorDataPanel> {
public:
    using CTSUnknown::CTSUnknown;
    // Both arguments are ignored: the class alone fixes which view is made, and the result is an
    // IControlView whatever interface ID the caller passes.
    IControlView* CreatePanelView(std::uint32_t, TSIID) override {
        // The cast relies on the interface ID asked for in the call, so the two must be changed
        // together.
        return static_cast<IControlView*>(
            CreateViewFromResource(kKnobwell, kView, IControlView::kDefaultIID));
    }
};

using GoToFirstPageDataPanel = BehaviorDataPanel<2100>;
using GoToLastPageDataPanel = BehaviorDataPanel<2200>;
using GoToNextPageDataPanel = BehaviorDataPanel<2300>;
using GoToPreviousPageDataPanel = BehaviorDataPanel<2400>;
using GoToURLBehaviorDataPanel = BehaviorDataPanel<2900>;
using MovieBehaviorDataPanel = BehaviorDataPanel<2000>;
using ShowHideFieldsDataPanel = BehaviorDataPanel<2500>;
using OpenFileBehaviorDataPanel = BehaviorDataPanel<3600>;
using CloseBehaviorDataPanel = BehaviorDataPanel<3700>;
using ExitBehaviorDataPanel = BehaviorDataPanel<3800>;
using GoToAnchorDataPanel = BehaviorDataPanel<4800>;
using GoToPreviousViewDataPanel = BehaviorDataPanel<5000>;
using GoToNextViewDataPanel = BehaviorDataPanel<4900>;
using ViewZoomBehaviorDataPanel = BehaviorDataPanel<5100>;
using SoundBehaviorDataPanel = BehaviorDataPanel<5200>;
using GoToPageDataPanel = BehaviorDataPanel<2150>;

}  // namespace

// Each registration ties an implementation ID to a view number through its alias: 0x15929 stands
// for GoToFirstPageDataPanel, whose template argument 2100 is the view it makes.
REGISTER_IMPLEMENTATION(GoToFirstPageDataPanel, 0x15929, false);
REGISTER_IMPLEMENTATION(GoToLastPageDataPanel, 0x1592A, false);
REGISTER_IMPLEMENTATION(GoToNextPageDataPanel, 0x1592B, false);
REGISTER_IMPLEMENTATION(GoToPreviousPageDataPanel, 0x1592C, false);
REGISTER_IMPLEMENTATION(GoToURLBehaviorDataPanel, 0x1592F, false);
REGISTER_IMPLEMENTATION(MovieBehaviorDataPanel, 0x1591A, false);
REGISTER_IMPLEMENTATION(ShowHideFieldsDataPanel, 0x15932, false);
REGISTER_IMPLEMENTATION(OpenFileBehaviorDataPanel, 0x1595A, false);
REGISTER_IMPLEMENTATION(CloseBehaviorDataPanel, 0x15964, false);
REGISTER_IMPLEMENTATION(ExitBehaviorDataPanel, 0x1596E, false);
REGISTER_IMPLEMENTATION(GoToAnchorDataPanel, 0x159D0, false);
REGISTER_IMPLEMENTATION(GoToPreviousViewDataPanel, 0x159D7, false);
REGISTER_IMPLEMENTATION(GoToNextViewDataPanel, 0x159D6, false);
REGISTER_IMPLEMENTATION(ViewZoomBehaviorDataPanel, 0x159DA, false);
REGISTER_IMPLEMENTATION(SoundBehaviorDataPanel, 0x1591E, false);
REGISTER_IMPLEMENTATION(GoToPageDataPanel, 0x15930, false);
