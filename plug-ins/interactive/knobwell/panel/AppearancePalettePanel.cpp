// The Buttons panel's own view: the sizes it allows, and its set-up with the
// host after it is made and after it is read.
#include "lintel/CreateObject.h"
#include "lintel/IDataBase.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IPanelStates.h"
#include "trellis/IWidgetUtilities.h"

namespace {

constexpr double kTolerance = 1e-8;
constexpr double kMinWidth = 206, kMaxWidth = 300;
constexpr double kMinHeight = 217, kMaxHeight = 400;
// Room the panel keeps above the state list and below it.
constexpr double kAboveStateList = 200, kBelowStateList = 1;
constexpr double kBottomMargin = 3;

double clampedTo(double value, double low, double high) {
    if (value > high + kTolerance) return high;
    if (value < low - kTolerance) return low;
    return value;
}

class AppearancePalettePanel final : public WErasablePanelView {
public:
    using WErasablePanelView::WErasablePanelView;

    void Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) override {
        WErasablePanelView::Init(widget, frame, resourceID);
        setUp();
    }

    void ReadWrite(ITSStream* stream, ImplementationID id) {
        WErasablePanelView::ReadWrite(stream, id);
        if (!stream->IsWriting()) setUp();
    }

    // The bottom bar keeps to the panel's bottom edge: a panel sized shorter
    // or taller than its view was laid out for takes the bar with its edge,
    // so the bar's buttons are never cut off.
    void SetFrame(const TSRect& frame) override {
        const TSRect before = GetFrame();
        WErasablePanelView::SetFrame(frame);
        const double moved = (frame.bottom - frame.top) - (before.bottom - before.top);
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> bar(children ? children->FindWidget(knobwell::kBottomBarWidget) : nullptr,
                                             IControlView::kDefaultIID);
        if (!bar || moved == 0) return;
        TSRect place = bar->GetFrame();
        place.top += moved;
        place.bottom += moved;
        bar->SetFrame(place);
    }

    TSPoint ConstrainDimensions(const TSPoint& proposed) const override {
        TSPoint size{clampedTo(proposed.x, kMinWidth, kMaxWidth),
                     clampedTo(proposed.y, kMinHeight, kMaxHeight)};
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        if (!children) return size;
        const InterfacePtr<IControlView> bar(children->FindWidget(knobwell::kBottomBarWidget),
                                             IControlView::kDefaultIID);
        if (!bar) return size;
        // The state list of the detail level shown has its say over the
        // height left to it; with none shown the bounds alone hold.
        const InterfacePtr<IControlView> list = visibleStateList(children.get());
        if (!list) return size;
        const TSRect frame = bar->GetFrame();
        const double around = (frame.bottom - frame.top) + kBelowStateList + kAboveStateList;
        size.y -= around;
        size = list->ConstrainDimensions(size);
        size.y += around + kBottomMargin;
        return size;
    }

private:
    // A cursor provider of the panel's own answers over its cursor region,
    // once the workspace keeps panels.
    void setUp() {
        IDataBase* workspace = GetWorkspaceDataBase();
        const InterfacePtr<ITSUnknown> panels(
            workspace ? workspace->Instantiate(workspace->GetRootUID(), IPanelStates::kDefaultIID) : nullptr);
        const InterfacePtr<ICursorProvider> provider(Boss(), ICursorProvider::kDefaultIID);
        const InterfacePtr<ICursorRegionData> region(Boss(), ICursorRegionData::kDefaultIID);
        if (panels && provider && region) region->SetProvider(provider.get());
    }

    static InterfacePtr<IControlView> visibleStateList(IPanelControlData* children) {
        const InterfacePtr<IPanelControlData> lists(children->FindWidget(knobwell::kStateListsWidget),
                                                    IPanelControlData::kDefaultIID);
        const InterfacePtr<IPanelUtils> panels(
            static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
        if (!lists || !panels) return {};
        return InterfacePtr<IControlView>(panels->GetVisibleChild(lists.get()), IControlView::kDefaultIID);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePalettePanel, 0x14649, true);
