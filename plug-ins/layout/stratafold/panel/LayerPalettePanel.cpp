// The Layers panel's own view: the sizes it allows, the shown list taking
// what the bar under it leaves.
#include "PanelSize.h"
#include "lintel/IDataBase.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IPanelStates.h"

namespace {

using namespace stratafold;

// Limits the sizes a panel can take and ties the panel's cursor provider to its cursor region.
// Init and ReadWrite both end in that same hook-up, after the base class has done its part. Sizing
// keeps no state of its own: each call looks up the bar and the visible list again, so it follows
// a switch between the two lists.
class LayerPalettePanel final : public WErasablePanelView {
public:
    using WErasablePanelView::WErasablePanelView;

    void Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) override {
        WErasablePanelView::Init(widget, frame, resourceID);
        installCursorProvider();
    }

    void ReadWrite(ITSStream* stream, ImplementationID id) {
        WErasablePanelView::ReadWrite(stream, id);
        // ReadWrite serves both directions, and only a view being read in needs its provider set.
        if (!stream->IsWriting()) installCursorProvider();
    }

    TSPoint ConstrainDimensions(const TSPoint& proposed) const override {
        const PanelSize limited = constrainPanelSize({proposed.x, proposed.y});
        TSPoint size{limited.width, limited.height};
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        if (!children) return size;
        const InterfacePtr<IControlView> bar(children->FindWidget(kBottomBarWidget),
                                             IControlView::kDefaultIID);
        const InterfacePtr<IControlView> list = shownList(children.get());
        // With no bar or no visible list, the panel's general limits alone decide.
        if (!bar || !list) return size;
        const TSRect frame = bar->GetFrame();
        // A bar from top 200 to bottom 219 counts as 20; of a limited height of 300 the list is
        // offered 280, and if it settles on 270 the panel becomes 290.
        const double below = frame.bottom - frame.top + 1;
        size.y -= below;
        const TSPoint listSize = list->ConstrainDimensions(size);
        return {listSize.x, listSize.y + below};
    }

private:
    // The panel's own provider answers over its rows once the workspace keeps panels.
    void installCursorProvider() {
        IDataBase* workspace = GetWorkspaceDataBase();
        // Used only as a test: without a workspace or its panel states, no provider is set.
        const InterfacePtr<ITSUnknown> panels(
            workspace ? workspace->Instantiate(workspace->GetRootUID(), IPanelStates::kDefaultIID) : nullptr);
        const InterfacePtr<ICursorProvider> provider(Boss(), ICursorProvider::kDefaultIID);
        const InterfacePtr<ICursorRegionData> region(Boss(), ICursorRegionData::kDefaultIID);
        if (panels && provider && region) region->SetProvider(provider.get());
    }

    // Small Palette Rows shows one of the two lists and hides the other.
    static InterfacePtr<IControlView> shownList(IPanelControlData* children) {
        for (const WidgetID id : {kListWidget, kSmallRowsListWidget}) {
            InterfacePtr<IControlView> list(children->FindWidget(id), IControlView::kDefaultIID);
            if (list && list->IsVisible()) return list;
        }
        // Empty when neither list is visible, which callers must check.
        return {};
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPalettePanel, 0x4802, true);
