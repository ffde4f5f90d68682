#pragma once

#include "canvas_controls/OS_EditText.h"

namespace zelui::ui {

class OS_EditTextItem_WIN;

// The Win32 native edit: a container window of the toolkit's class, a hidden pop-up
// until it is attached under a window node, holding the system "EDIT" window. The
// container answers the edit's change and colour messages.
class OS_EditText_WIN : public OS_EditText {
public:
    OS_EditText_WIN(int flags, int alignment);
    ~OS_EditText_WIN() override;

    std::u16string GetText() override;
    void SetText(const std::u16string& text) override;
    void AppendText(const std::u16string& text) override;
    void SetFont(const std::u16string& family, float size, const std::u16string* style) override;
    bool CanUndo() override;
    void Undo() override;
    bool CanRedo() override { return false; }
    void Redo() override {}
    bool CanPaste() override;
    void Paste() override;
    bool CanCopy() override;
    void Copy() override;
    bool CanCut() override { return CanCopy(); }
    void Cut() override;
    bool HasText() override { return !GetText().empty(); }
    void ClearSelection() override;
    void SelectAll() override;
    void ReplaceSelection(const char16_t* text) override;
    void SetSelection(int start, int end) override;
    std::pair<int, int> GetSelection() override;
    void SetColors(const ColorRGBA& text, const ColorRGBA& background) override;
    void SetPasswordChar(bool on, char16_t character) override;
    void SetReadOnly(bool readOnly) override;
    void ScrollToEnd() override;
    void SetMargins(int left, int right) override;
    void Notify(TextEditAction action) override;

    void SetIntBounds(const RectL& bounds) override;
    void SetBounds(const RectF& bounds) override;
    void SetParentContainer(UI_Container* parent) override;
    bool TakeFocus() override;
    void OnResized(const RectF& bounds) override;
    void HandleOSEvent(OS_Event& event) override;
    void CollectOSChildRects(std::vector<OSChildRect>& rects) override;
    void SyncParentHWND() override;

    // The "EDIT" window's node, or null.
    OS_EditTextItem_WIN* GetItem();
    HWND GetEditWindow();
    bool IsSilent() const { return silentChanges_ > 0; }

private:
    LRESULT sendToEdit(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT answerColorMessage(HDC deviceContext);

    RectF requestedBounds_;
    HBRUSH backgroundBrush_ = nullptr;
    int silentChanges_ = 0;
};

// The system "EDIT" window, subclassed so the toolkit sees its messages first.
class OS_EditTextItem_WIN : public OS_Window {
public:
    OS_EditTextItem_WIN(OS_Window* container, int flags, int alignment);
    ~OS_EditTextItem_WIN() override;

    virtual void SetPasswordChar(bool on, char16_t character);
    virtual void SetReadOnly(bool readOnly);
    virtual int GetLineCount();
    virtual void ScrollLines(int count);

    std::u16string GetText();
    void SetFont(const std::u16string& family, float size, const std::u16string* style);
    void SelectAll();
    std::pair<int, int> GetSelection();
    void SetMargins(int left, int right);
    void ApplyMargins();

    bool AcceptsFocus() override { return !IsDisabled(); }
    void HandleOSEvent(OS_Event& event) override;
    void OnFocusChanged() override;

    // The window style the flags and the alignment give.
    static DWORD StyleFor(int flags, int alignment);

private:
    WNDPROC previousWindowProc_ = nullptr;
    HFONT font_ = nullptr;
    int leftMargin_ = 1;
    int rightMargin_ = 0;
};

}  // namespace zelui::ui
