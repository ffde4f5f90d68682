#pragma once

#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_nodes/MessageHandlerList.h"
#include "canvas_windows/OS_Window.h"

#include <string>
#include <utility>

namespace zelui::ui {

using zelui::drawbot::ColorRGBA;

// What a native edit tells its listeners.
enum TextEditAction : int {
    textEditFocusIn = 0,
    textEditChanged = 1,
    textEditFocusOut = 2,
    textEditEnter = 3,
    textEditEscape = 4,
};

// Edit flags; they combine.
enum EditFlags : int {
    editMultiLine = 0x01,
    editHorizontalScroll = 0x02,
    editVerticalScroll = 0x04,
    editTabInsertsTab = 0x08,
    editTabPassesOn = 0x10,
};

class OS_EditText;
using TextEditHandlers = MessageHandlerList<void(TextEditAction, OS_EditText&)>;

// A text entry field the system draws and edits: typing, selection, the caret, undo
// and the clipboard are the native control's. Return, Escape, Tab and the clipboard
// keys get their meaning here, and every editing step is told to the listeners.
class OS_EditText : public OS_Window {
public:
    explicit OS_EditText(int flags);
    ~OS_EditText() override;

    virtual std::u16string GetText() = 0;
    virtual void SetText(const std::u16string& text) = 0;
    virtual void AppendText(const std::u16string& text) = 0;
    virtual void SetFont(const std::u16string& family, float size, const std::u16string* style) = 0;
    virtual bool CanUndo() = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() = 0;
    virtual void Redo() = 0;
    virtual bool CanPaste() = 0;
    virtual void Paste() = 0;
    virtual bool CanCopy() = 0;
    virtual void Copy() = 0;
    virtual bool CanCut() = 0;
    virtual void Cut() = 0;
    virtual bool HasText() = 0;
    virtual void ClearSelection() = 0;
    virtual void SelectAll() = 0;
    // Puts the text in place of the selection and the caret just after it.
    virtual void ReplaceSelection(const char16_t* text);
    virtual void SetSelection(int start, int end) = 0;
    virtual std::pair<int, int> GetSelection() = 0;
    virtual void SetColors(const ColorRGBA& text, const ColorRGBA& background);
    virtual std::pair<ColorRGBA, ColorRGBA> GetColors();
    virtual void SetPasswordChar(bool on, char16_t character) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void ScrollToEnd() = 0;
    virtual void SetMargins(int left, int right) = 0;
    virtual void Notify(TextEditAction action);

    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;

    // Entries whose function was emptied are dropped first.
    TextEditHandlers::Handler AddTextEditHandler(const TextEditHandlers::Handler& handler);

    int GetFlags() const { return flags_; }
    const std::u16string& GetSavedText() const { return savedText_; }

protected:
    ColorRGBA textColor_{0, 0, 0, 1};
    ColorRGBA backgroundColor_{1, 1, 1, 1};

private:
    bool handleKeyDown(KeyboardEvent& event, bool& handled);
    void escape();

    int flags_;
    TextEditHandlers textEditHandlers_;
    std::u16string savedText_;
};

}  // namespace zelui::ui
