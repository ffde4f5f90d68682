#pragma once

#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_TextEdit.h"

namespace zelui::ui {

// A text edit with a small picture button at its right end that empties the text;
// the button shows only while there is text.
class UI_ClearButtonTextEdit : public UI_TextEdit {
public:
    explicit UI_ClearButtonTextEdit(int flags);
    ~UI_ClearButtonTextEdit() override;

    virtual void ClearText();
    virtual void SupplyClearPicture(UI_PictureSupplyMessage& message);
    virtual void SetClearButtonSize(float size) { clearButtonSize_ = size; }
    virtual void SetClearButtonDownOffset(const PointT<float>& offset);

    void TextChanged(const std::u16string& text) override;
    void OnResized(const RectF& bounds) override;

    UI_PictureButton* GetClearButton() const { return clearButton_.get(); }

private:
    void updateClearButton();

    float clearButtonSize_ = 15;
    CountedRef<UI_PictureButton> clearButton_;
    PictureSupplyHandler supplyHandler_;
    ControlChangedHandlers::Handler clearHandler_;
    InteractionHandlers::Handler interactionHandler_;
    ControlChangedHandlers::Handler changedHandler_;
};

}  // namespace zelui::ui
