// How a row of the Layers list draws: the row's ground (the selection colour
// on selected rows, a frame on normal-size ones), the layer's name and colour,
// and the pen on the active layer's row.
#include "ids.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"
#include "trellis/PNGArt.h"

#include <algorithm>

namespace {

using namespace stratafold;

constexpr double kSmallRowHeight = 12;
constexpr double kNameLeft = 45;  // the name column's left edge in the row

void setColour(IGraphicsPort* port, const InterfaceColor& colour) {
    port->setrgbcolor(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// The row view the widget is or lies in, not counted; null outside rows.
ITSUnknown* rowOf(ITSUnknown* widget) {
    for (ITSUnknown* at = widget; at;) {
        if (const InterfacePtr<IControlView> view(at, IControlView::kDefaultIID);
            view && view->GetWidgetID() == kRowWidget)
            return at;
        const InterfacePtr<IWidgetParent> parent(at, IWidgetParent::kDefaultIID);
        at = parent ? parent->GetParent() : nullptr;
    }
    return nullptr;
}

// Whether the row's list has it selected.
bool rowSelected(ITSUnknown* row) {
    const InterfacePtr<IWidgetParent> parent(row, IWidgetParent::kDefaultIID);
    ITSUnknown* list = parent ? parent->GetParent() : nullptr;
    const InterfacePtr<IPanelControlData> rows(list, IPanelControlData::kDefaultIID);
    const InterfacePtr<IListBoxController> selection(list, IListBoxController::kDefaultIID);
    return rows && selection && selection->IsSelected(rows->GetIndex(row));
}

bool smallRow(ITSUnknown* row) {
    const InterfacePtr<IControlView> view(row, IControlView::kDefaultIID);
    return view && view->GetFrame().bottom - view->GetFrame().top <= kSmallRowHeight;
}

InterfacePtr<IDocumentLayer> layerOf(ITSUnknown* widget) {
    IDataBase* database = frontLayoutDocument();
    const UID uid = rowLayer(widget);
    if (!database || uid == kInvalidUID) return {};
    return InterfacePtr<IDocumentLayer>(static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID)));
}

bool activeRow(ITSUnknown* widget) {
    IDataBase* database = frontLayoutDocument();
    const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    return database && utils && rowLayer(widget) != kInvalidUID && utils->GetActiveLayer(database) == rowLayer(widget);
}

double widthOf(const IControlView& view) { return view.GetFrame().right - view.GetFrame().left; }
double heightOf(const IControlView& view) { return view.GetFrame().bottom - view.GetFrame().top; }

class LayerElementView final : public PanelView {
public:
    using PanelView::PanelView;

    void Draw(IGraphicsPort* port) override {
        if (!IsVisible()) return;
        const double width = widthOf(*this), height = heightOf(*this);
        if (rowSelected(Boss())) {
            setColour(port, InterfaceColorNumbered(16));
            port->rectfill(kNameLeft + 1, 0, width - kNameLeft + 2, height);
        }
        if (!smallRow(Boss())) {
            setColour(port, InterfaceColorNumbered(3));
            port->setlinewidth(1);
            port->rectstroke(kNameLeft + 1, 0, width - kNameLeft - 2, height - 1);
        }
        // The eye and pencil columns' dividers.
        port->setlinewidth(1);
        for (const auto& [x, colour] : {std::pair{23.0, 6}, std::pair{24.0, 2}, std::pair{kNameLeft, 12}}) {
            setColour(port, InterfaceColorNumbered(colour));
            port->newpath();
            port->moveto(x, 0);
            port->lineto(x, height);
            port->stroke();
        }
    }
};

class LayerNameView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        const auto layer = layerOf(Boss());
        if (!layer) return;
        // Room for the pen on the active row.
        const double room = widthOf(*this) - (activeRow(Boss()) ? 41 : 25);
        const std::string name = ToUTF8(layer->GetName());
        if (room <= 16 || name.empty()) return;
        port->gsave();
        port->rectclip(16, 0, room - 16, heightOf(*this));
        setColour(port, InterfaceColorNumbered(rowSelected(rowOf(Boss())) ? 17 : 12));
        port->selectfont(kInterfaceFontFamily, kInterfaceFontSize);
        port->moveto(16, heightOf(*this) / 2 + 3);
        port->show(name.c_str());
        port->grestore();
    }
};

// Makes the layer's colour the port's; false when the row has no layer.
bool useLayerColour(ITSUnknown* widget, IGraphicsPort* port) {
    const auto layer = layerOf(widget);
    IDataBase* database = frontLayoutDocument();
    const InterfacePtr<IUIColorUtils> colours(
        static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(IUIColorUtils::kDefaultIID)));
    double rgb[3] = {};
    if (!layer || !database || !colours || colours->GetComponents({database, layer->GetColorUID()}, rgb, 3) != 3)
        return false;
    port->setrgbcolor(rgb[0], rgb[1], rgb[2]);
    return true;
}

// A square of the layer's colour.
class LayerSwatchView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        if (!useLayerColour(Boss(), port)) return;
        const double side = std::min(widthOf(*this), heightOf(*this) - 2) - 1;
        port->rectfill(0, (heightOf(*this) - side) / 2, side, side);
    }
};

// While the layer holds selected items (the cell's yes/no data), a small
// square of the layer's colour in the middle of the cell.
class SelectionProxyView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        // Items dragged over the cell: hilited around it when the row's layer
        // takes them, the refusal icon in its middle when it does not.
        const ProxyDropLook look = proxyDropLook(Boss());
        if (look == ProxyDropLook::kAllowed) {
            setColour(port, InterfaceColorNumbered(16));
            port->rectfill(-3, -3, widthOf(*this) + 6, heightOf(*this) + 6);
        } else if (look == ProxyDropLook::kRefused) {
            const PNGArt refused(PluginID(kStratafoldPluginID), kRefusedDropIcon);
            if (refused.IsValid())
                refused.Draw(port, {(widthOf(*this) - refused.Width()) / 2, (heightOf(*this) - refused.Height()) / 2});
            return;
        }
        const InterfacePtr<IBoolData> shown(Boss(), kYesNoDataIID);
        if (!shown || !shown->Get() || !useLayerColour(Boss(), port)) return;
        const double side = std::min(widthOf(*this), heightOf(*this)) / 2;
        port->rectfill((widthOf(*this) - side) / 2, (heightOf(*this) - side) / 2, side, side);
    }
};

// The pen on the active layer's row, struck through while that layer is
// hidden or locked; other rows show the blank icon.
class ActiveView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        const bool small = smallRow(rowOf(Boss()));
        std::uint32_t icon = 1515;
        if (activeRow(Boss())) {
            const auto layer = layerOf(Boss());
            const bool struck = layer && (!layer->IsVisible() || layer->IsLocked());
            icon = struck ? (small ? 1518 : 1516) : (small ? 1517 : 1514);
        }
        const PNGArt art(PluginID(kStratafoldPluginID), icon);
        if (art.IsValid()) art.Draw(port, {0, 0});
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerElementView, 0x4809, true);
REGISTER_IMPLEMENTATION(LayerNameView, 0x480A, true);
REGISTER_IMPLEMENTATION(LayerSwatchView, 0x480B, true);
REGISTER_IMPLEMENTATION(SelectionProxyView, 0x480C, true);
REGISTER_IMPLEMENTATION(ActiveView, 0x480D, true);
