// The panel a Show/Hide Buttons row's icon sits in: a plain panel, drawn as
// every panel is.
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"

namespace {

class RaisedIconPanel final : public PanelView {
public:
    using PanelView::PanelView;
};

}  // namespace

REGISTER_IMPLEMENTATION(RaisedIconPanel, 0x15908, true);
