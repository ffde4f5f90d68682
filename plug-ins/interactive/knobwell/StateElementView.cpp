// A state row's ground: the name area in the row's selection look, and the
// eye column slightly darker than the panel with its dividing line. The
// cells draw themselves over it.
#include "StateRowIDs.h"
#include "StateRowParts.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/IPanelControlData.h"

namespace {

using namespace knobwell;

class StateElementView final : public PanelView {
public:
    using PanelView::PanelView;

    void Draw(IGraphicsPort* port) override {
        if (!port || !IsVisible()) return;
        const TSRect frame = GetFrame();
        const TSRect row{0, 0, WidthOf(frame), HeightOf(frame)};
        const InterfacePtr<IPanelControlData> cells(Boss(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> name(cells ? cells->FindWidget(kStateNameWidget) : nullptr,
                                              IControlView::kDefaultIID);
        const double nameLeft = name ? name->GetFrame().left : 0;
        port->gsave();
        fillRowHilite(port, row, nameLeft);
        fillEyeColumn(port, row, nameLeft, RowCellWidth(Boss(), kStateThumbnailWidget) > 0);
        port->grestore();
    }

private:
    void fillRowHilite(IGraphicsPort* port, const TSRect& row, double nameLeft) {
        SetInterfaceColour(port, StateRowHighlighted(Boss()) ? 16 : 3);
        port->rectfill(nameLeft + 1, row.top, row.right + 2 - (nameLeft + 1), HeightOf(row));
    }

    // Rows without thumbnails divide the eye column by a plain line; the
    // others draw it as a corner along the column's top.
    static void fillEyeColumn(IGraphicsPort* port, const TSRect& row, double nameLeft, bool thumbnails) {
        SetInterfaceColour(port, 3, 0.95);
        port->rectfill(1, row.top, nameLeft - 1, HeightOf(row));
        SetInterfaceColour(port, 6);
        port->setlinewidth(1);
        port->newpath();
        if (!thumbnails) {
            port->moveto(2, row.top);
            port->lineto(2, row.bottom);
        } else {
            port->moveto(2, row.bottom - 1);
            port->lineto(2, row.top);
            port->lineto(nameLeft - 2, row.top);
        }
        port->stroke();
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(StateElementView, 0x1464B, true);
