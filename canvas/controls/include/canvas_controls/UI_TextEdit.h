/*
 * A text entry control that joins two interfaces: the interactive view brings in mouse, key,
 * focus, resize and enable events, and the text-control base gives callers the text and font. The
 * base stores nothing, so font size, family and style live here and their getters answer from
 * these fields without asking the native edit. Progress of an edit is held in `editing_` and
 * `editActionDepth_`.
 */
#pragma once

#include "canvas_controls/OS_EditText.h"
#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_controls/UI_TextControlBase.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"

#include <memory>
#include <string>

namespace zelui::ui {

class UI_OSSubViewAdapter;

using EditEndHandlers = MessageHandlerList<void(int, UI_Node&)>;

// The toolkit's text entry control: a themed frame around a native edit. The
// native edit's notifications become the control's begin, update, commit and cancel
// messages; a click elsewhere ends the editing.
class UI_TextEdit : public UI_InteractiveControlView, public UI_TextControlBase {
public:
    UI_TextEdit(int flags, int alignment);
    ~UI_TextEdit() override;

    // Called at the end of every `SetText`.
    virtual void TextChanged(const std::u16string& text) {}

    void Draw(Drawbot& drawbot) override;
    bool FilterMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool TakeFocus() override;
    void OnResized(const RectF& bounds) override;
    void OnEnabledChanged() override;
    void OnNodeNotification(int kind) override;
    void UndeterminedChanged() override;

    void SetText(const std::u16string& text) override;
    std::u16string GetText() const override;
    RectF GetTextBounds() override { return const_cast<UI_TextEdit*>(this)->GetBounds(false); }
    void SetFontSize(float size) override;
    float GetFontSize() const override { return fontSize_; }
    void SetFontFamily(const std::u16string& family) override;
    std::u16string GetFontFamily() const override { return fontFamily_; }
    void SetFontStyle(const std::u16string& style) override;
    std::u16string GetFontStyle() const override { return fontStyle_; }

    OS_EditText* GetOSEditText() const;
    OS_EditText* GetHostedEditText() const;
    void SetSelection(int start, int end);
    void SetLeftMargin(int pixels);
    // Returned by value, so the caller holds a reference of its own.
    CountedRef<UI_SubView> GetSideView() const { return sideView_; }
    void AddEditEndHandler(const EditEndHandlers::Handler& handler) { editEndHandlers_.Add(handler); }
    void SetDrawsFrame(bool draws) { drawsFrame_ = draws; }
    float GetNativeFontSize() const { return nativeFontSize_; }

protected:
    // The style comes as a pointer, so a caller can pass null, which differs from an empty style;
    // family and size must be given.
    void ApplyFont(const std::u16string* style, const std::u16string& family, float size);
    void ApplyColors();
    void OnEditTextAction(TextEditAction action);

    float sideWidth_ = 0;

private:
    UI_OSSubViewAdapter* adapter() const;

    float fontSize_ = 11;
    // Kept apart from `fontSize_` and zero at first, so `GetNativeFontSize` answers 0, not 11,
    // until a native size has been stored.
    float nativeFontSize_ = 0;
    bool drawsFrame_ = true;
    std::u16string fontFamily_;
    // A count instead of a flag, so that nested actions can be told from the outermost one.
    int editActionDepth_ = 0;
    std::u16string fontStyle_;
    // Held by pointer, so the guard can exist for just part of the control's life; it ends with
    // the control at the latest.
    std::unique_ptr<UI_NodeManager::AddAndRemoveMouseEventFilterNode> mouseFilterGuard_;
    CountedRef<UI_SubView> sideView_;
    bool restoreUndetermined_ = false;
    // Between a begin and its commit or cancel.
    bool editing_ = false;
    std::u16string undeterminedText_ = u"?";
    EditEndHandlers editEndHandlers_;
    TextEditHandlers::Handler editHandler_;
    Theme::ChangeListeners::Handler themeListener_;
};

}  // namespace zelui::ui
