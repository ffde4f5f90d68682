// A state row's name: after the thumbnail, shortened with an ellipsis to the
// room the row leaves, in the row's selection look and the interface font the
// cell's font setting names for that look.
#include "FormFieldUIUtils.h"
#include "StateListSearch.h"
#include "StateRowIDs.h"
#include "StateRowParts.h"
#include "lintel/IInterfaceFonts.h"
#include "lintel/ISession.h"
#include "lintel/InterfaceColors.h"
#include "lintel/StringUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"

namespace {

using namespace knobwell;

constexpr InterfaceFontSpec kFallbackFont{kInterfaceFontFamily, kInterfaceFontSize};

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
        const bool highlighted = StateRowHighlighted(row);
        const InterfaceFontSpec& font = fontOfLook(highlighted);
        TSString name = StateDisplayName(states.get(), state);
        name.Translate();
        const TSString shown = StringUtils::TSEllipsizeString(name, WidthOf(frame) - thumbnail - 33, font);
        if (shown.IsEmpty()) return;
        port->gsave();
        SetInterfaceColour(port, highlighted ? 17 : 12);
        StringUtils::TSDrawString(port, shown, thumbnail + 4, HeightOf(frame) / 2 + 4, font);
        port->grestore();
    }

private:
    // The session's interface font that the cell's setting names for the look.
    const InterfaceFontSpec& fontOfLook(bool highlighted) const {
        const InterfacePtr<IFontSetting> setting(Boss(), IFontSetting::kDefaultIID);
        const InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IInterfaceFonts::kDefaultIID);
        const InterfaceFontSpec* font =
            setting && fonts ? fonts->GetFont(setting->GetFontID(highlighted ? kTrue : kFalse)) : nullptr;
        return font ? *font : kFallbackFont;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(StateNameView, 0x14631, true);
