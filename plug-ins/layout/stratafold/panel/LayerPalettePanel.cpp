// The Layers panel's own view: the sizes it allows, the shown list taking
// what the bar under it leaves.
#include "PanelSize.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/IPanelControlData.h"

namespace {

using namespace stratafold;

class LayerPalettePanel final : public WErasablePanelView {
public:
    using WErasablePanelView::WErasablePanelView;

    void ReadWrite(ITSStream* stream, ImplementationID id) { WErasablePanelView::ReadWrite(stream, id); }

    TSPoint ConstrainDimensions(const TSPoint& proposed) const override {
        const PanelSize limited = constrainPanelSize({proposed.x, proposed.y});
        TSPoint size{limited.width, limited.height};
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        if (!children) return size;
        const InterfacePtr<IControlView> bar(children->FindWidget(kBottomBarWidget),
                                             IControlView::kDefaultIID);
        const InterfacePtr<IControlView> list = shownList(children.get());
        if (!bar || !list) return size;
        const TSRect frame = bar->GetFrame();
        const double below = frame.bottom - frame.top + 1;
        size.y -= below;
        const TSPoint listSize = list->ConstrainDimensions(size);
        return {listSize.x, listSize.y + below};
    }

private:
    // Small Palette Rows shows one of the two lists and hides the other.
    static InterfacePtr<IControlView> shownList(IPanelControlData* children) {
        for (const WidgetID id : {kListWidget, kSmallRowsListWidget}) {
            InterfacePtr<IControlView> list(children->FindWidget(id), IControlView::kDefaultIID);
            if (list && list->IsVisible()) return list;
        }
        return {};
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPalettePanel, 0x4802, true);
