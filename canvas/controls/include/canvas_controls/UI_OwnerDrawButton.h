/*
 * Forwards each paint of the button to a replaceable shared callback, and paints nothing while
 * none is set.
 */
#pragma once

#include "canvas_controls/UI_Button.h"

#include <functional>
#include <memory>

namespace zelui::ui {

// A button whose owner paints it.
class UI_OwnerDrawButton : public UI_Button {
public:
    using DrawHandler = std::function<void(CountedRef<UI_OwnerDrawButton>, Drawbot&)>;

    UI_OwnerDrawButton() { SetName("UI_OwnerDrawButton"); }

    void Draw(Drawbot& drawbot) override {
        // The pointer may be null, and calling an empty std::function would throw.
        if (drawHandler_ && *drawHandler_) (*drawHandler_)(CountedRef<UI_OwnerDrawButton>(this), drawbot);
    }
    // Requests no repaint; the new handler takes effect at the next Draw.
    void SetDrawHandler(std::shared_ptr<DrawHandler> handler) { drawHandler_ = std::move(handler); }

private:
    std::shared_ptr<DrawHandler> drawHandler_;
};

}  // namespace zelui::ui
