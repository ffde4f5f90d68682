// A state row's name: after the thumbnail, shortened with an ellipsis to the
// room the row leaves, in the row's selection look.
#include "FormFieldUIUtils.h"
#include "StateListSearch.h"
#include "StateRowIDs.h"
#include "StateRowParts.h"
#include "lintel/StringUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"

namespace {

using namespace knobwell;

class StateNameView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        const auto states = QueryButtonSuite();
        if (!port || !HaveFrontDocument() || !states) return;
        const std::int32_t state = StateOfRow(Boss());
        ITSUnknown* row = StateRowOf(Boss());
        if (state < 0 || !row) return;
        const TSRect frame = GetFrame();
        const double thumbnail = RowCellWidth(row, kStateThumbnailWidget);
        TSString name = StateDisplayName(states.get(), state);
        name.Translate();
        const TSString shown = StringUtils::TSEllipsizeString(name, WidthOf(frame) - thumbnail - 33);
        if (shown.IsEmpty()) return;
        port->gsave();
        SetInterfaceColour(port, StateRowHighlighted(row) ? 17 : 12);
        StringUtils::TSDrawString(port, shown, thumbnail + 4, HeightOf(frame) / 2 + 4);
        port->grestore();
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(StateNameView, 0x14631, true);
