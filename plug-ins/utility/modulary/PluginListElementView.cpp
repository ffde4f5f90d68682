// A row of the plug-in list as it is drawn: its background shows whether it
// is selected, the enable icon its state, the name as much as fits, and two
// marks at the right end whether the plug-in is Tolvo's and how it loaded.
#include "FilePathLineBreaker.h"
#include "PluginRowWidgets.h"
#include "lintel/InterfaceColors.h"
#include "modulary/ConfigDialogIDs.h"
#include "modulary/ModularyIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"
#include "trellis/PNGArt.h"

#include <string>

namespace modulary {
namespace {

// The enable icon's column, and the gap around the name.
constexpr double kIconLeft = 3, kIconRight = 22, kNameGap = 4;

void setColour(IGraphicsPort* port, int number) {
    const InterfaceColor colour = InterfaceColorNumbered(number);
    port->setrgbcolor(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

// The picture centred in the square or column given.
void drawPicture(IGraphicsPort* port, std::uint32_t picture, double left, double width, double height) {
    const PNGArt art(kModularyPlugin, picture);
    if (!art.IsValid()) return;
    art.Draw(port, TSPoint{left + (width - art.Width()) / 2, (height - art.Height()) / 2});
}

// The name cut at its end with an ellipsis until it fits the width.
std::wstring fitted(std::wstring name, double width) {
    const MeasureText measure = InterfaceFontMeasure();
    if (measure(name).first <= width) return name;
    while (!name.empty() && measure(name + L"\u2026").first > width) name.pop_back();
    return name.empty() ? std::wstring() : name + L"\u2026";
}

std::uint32_t iconPicture(ITSUnknown* icon, bool required) {
    if (required) return kRequiredPicture;
    const InterfacePtr<ITriStateControlData> state(icon, ITriStateControlData::kDefaultIID);
    return state && state->GetState() == ITriStateControlData::kSelected ? kCheckMarkPicture
                                                                         : kUncheckedPicture;
}

class PluginListElementView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        const TSRect frame = GetFrame();
        const double width = frame.right - frame.left, height = frame.bottom - frame.top;
        const bool highlighted = isHighlighted();
        setColour(port, highlighted ? 16 : 3);
        port->rectfill(0, 0, width, height);
        setColour(port, 3);
        port->setlinewidth(1);
        port->rectstroke(1, 1, width - 2, height - 2);

        const auto data = RowPluginData(Boss());
        if (!data) return;
        drawPicture(port,
                    iconPicture(EnableIconOf(Boss()), data->GetFlag(IPluginViewData::kRequired) != kFalse),
                    kIconLeft, kIconRight - kIconLeft, height);

        const double nameLeft = kIconRight + kNameGap, nameRight = width - 2 * height - kNameGap;
        const std::wstring name = fitted(data->GetName().GrabTString(), nameRight - nameLeft);
        if (!name.empty()) {
            setColour(port, highlighted ? 17 : 12);
            port->selectfont(kInterfaceFontFamily, kInterfaceFontSize);
            port->moveto(nameLeft, height / 2 + 4);
            port->show(ToUTF8(TSString(name.c_str())).c_str());
        }

        drawPicture(port, data->GetFlag(IPluginViewData::kTolvo) ? kTolvoPicture : kNotTolvoPicture,
                    width - 2 * height, height, height);
        const bool failed =
            data->GetFlag(IPluginViewData::kErrorFlag) && data->GetFlag(IPluginViewData::kEnabled);
        drawPicture(port,
                    failed                                         ? kErrorPicture
                    : data->GetFlag(IPluginViewData::kLoaded) != 0 ? kLoadedPicture
                                                                   : kNotLoadedPicture,
                    width - height, height, height);
    }

private:
    // Selected in the list box it is a row of.
    bool isHighlighted() const {
        const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
        ITSUnknown* listBox = place ? place->GetParent() : nullptr;
        const InterfacePtr<IListBoxController> selection(listBox, IListBoxController::kDefaultIID);
        const InterfacePtr<IPanelControlData> rows(listBox, IPanelControlData::kDefaultIID);
        return selection && rows && selection->IsSelected(rows->GetIndex(Boss()));
    }
};

}  // namespace
}  // namespace modulary

using modulary::PluginListElementView;
REGISTER_IMPLEMENTATION(PluginListElementView, 0xB10B, true);
