// The three-state icon of a Show/Hide Buttons row: on shows the host's
// selected drawing of its icon; mixed and off show the unselected drawing of
// the icons after it (icon + 2 for mixed, icon + 1 for off), so one icon
// resource ID names the three pictures of show, hide and ignore.
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IControlData.h"
#include "trellis/WIconSuiteButtonView.h"

namespace {

class BehaviorOnOffButtonView final : public WIconSuiteButtonView {
public:
    using WIconSuiteButtonView::WIconSuiteButtonView;

    void Draw(IGraphicsPort* port) override {
        if (IsTriStatePressed(Boss())) return DrawPushed(port);
        if (selected()) return DrawSelected(port);
        withStateIcon([&] { DrawUnselected(port); });
    }
    void DrawPushed(IGraphicsPort* port) override {
        withStateIcon([&] { WIconSuiteButtonView::DrawPushed(port); });
    }

private:
    bool selected() const {
        const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
        return state && state->IsSelected();
    }

    // Draws with the icon of the button's state, the given one kept after.
    template <class Drawing>
    void withStateIcon(Drawing draw) {
        const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
        const std::uint32_t icon = GetIconResourceID();
        if (!selected()) SetIconResourceID(icon + (state && state->IsMixed() ? 2 : 1));
        draw();
        SetIconResourceID(icon);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorOnOffButtonView, 0x15907, true);
