// A welcome panel: its own colour behind the widgets it holds, which the host
// draws after it.
#include "ViewDrawing.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"

#include <cmath>

using namespace greetpane;

class WelcomePanelView final : public PanelView {
public:
    using PanelView::PanelView;

    void Draw(IGraphicsPort* port) override {
        const InterfacePtr<IWelcomePanelData> data(Boss(), UseDefaultIID());
        if (!data) return;
        // The colour is kept as reals but drawn as whole bytes.
        const RgbReal kept = data->GetColor();
        const RgbReal bytes{std::trunc(kept.red), std::trunc(kept.green), std::trunc(kept.blue)};
        const TSRect frame = GetFrame();
        fillByteColour(port, bytes, frame.right - frame.left, frame.bottom - frame.top);
    }
};

REGISTER_IMPLEMENTATION(WelcomePanelView, 0x1A511, true);
