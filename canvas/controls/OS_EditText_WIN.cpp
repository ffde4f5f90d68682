/*
 * Implements the text edit on Windows as a container window with one native edit item inside. Text
 * and selection calls go down to the item, while change and colour messages come up from it
 * through HandleOSEvent. The counter silentChanges_ separates the two directions: while it is
 * above zero, Notify drops everything, so changes made by the program are not reported as the
 * user's. The requested bounds are kept as well, to be applied again after a change of parent.
 */
#include "canvas_controls/OS_EditText_WIN.h"

#include "canvas_nodes/ScopedCounter.h"
#include "canvas_utility/ColorToCOLORREF.h"

#include <cmath>

namespace zelui::ui {

namespace {

// Edges rounded to whole pixels, halves upwards; the size is what lies between them.
RectL roundedRect(const RectF& r) {
    // Rounding edges rather than sizes keeps neighbouring rectangles joined. With x 0.4 and width
    // 10.2 the edges become 0 and 11, a width of 11, where rounding the width alone would give 10.
    auto round = [](float v) { return long(std::floor(v + 0.5f)); };
    const long left = round(r.x);
    const long top = round(r.y);
    return {left, top, round(r.x + r.width) - left, round(r.y + r.height) - top};
}

// The pointer is valid while the string lives and stays unchanged, which is enough for
// SendMessageW, as it returns after the message has been processed.
LPARAM textParam(const std::u16string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

}  // namespace

OS_EditText_WIN::OS_EditText_WIN(int flags, int alignment) : OS_EditText(flags) {
    // The container's window has to exist before the item is built, because the item's constructor
    // asks for its handle. It starts as a popup without a parent and becomes a child in
    // SyncParentHWND.
    CreateOSWindow(u"OS_EditTextContainer", nullptr, {}, WS_POPUP | WS_CLIPCHILDREN, WS_EX_NOACTIVATE);
    CountedRef<OS_EditTextItem_WIN> item(new OS_EditTextItem_WIN(this, flags, alignment));
    AddChild(item.get());
}

OS_EditText_WIN::~OS_EditText_WIN() {
    // Hides the item before the brush that paints its background is deleted.
    if (OS_EditTextItem_WIN* item = GetItem()) item->SetVisible(false);
    if (backgroundBrush_) DeleteObject(backgroundBrush_);
}

// Answers null when there is no child or the first one is of another type, so callers have to test
// the result.
OS_EditTextItem_WIN* OS_EditText_WIN::GetItem() {
    return ChildCount() > 0 ? dynamic_cast<OS_EditTextItem_WIN*>(GetChild(0).get()) : nullptr;
}

HWND OS_EditText_WIN::GetEditWindow() {
    OS_EditTextItem_WIN* item = GetItem();
    return item ? item->GetWindowHandle() : nullptr;
}

// Without an edit window the answer is 0, which callers read as nothing to undo or a length of
// zero.
LRESULT OS_EditText_WIN::sendToEdit(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND edit = GetEditWindow();
    return edit ? SendMessageW(edit, message, wParam, lParam) : 0;
}

std::u16string OS_EditText_WIN::GetText() {
    OS_EditTextItem_WIN* item = GetItem();
    return item ? item->GetText() : std::u16string();
}

void OS_EditText_WIN::SetText(const std::u16string& text) {
    // The edit may send EN_CHANGE before WM_SETTEXT returns, so the counter has to be raised
    // around the call.
    ScopedCounter silent(&silentChanges_);
    sendToEdit(WM_SETTEXT, 0, textParam(text));
}

void OS_EditText_WIN::AppendText(const std::u16string& text) {
    ScopedCounter silent(&silentChanges_);
    const LRESULT length = sendToEdit(WM_GETTEXTLENGTH);
    // An empty selection at the end turns the replacement into an insertion there. The caret moves
    // along with it.
    sendToEdit(EM_SETSEL, length, length);
    sendToEdit(EM_REPLACESEL, TRUE, textParam(text));
}

void OS_EditText_WIN::SetFont(const std::u16string& family, float size, const std::u16string* style) {
    if (OS_EditTextItem_WIN* item = GetItem()) item->SetFont(family, size, style);
}

bool OS_EditText_WIN::CanUndo() { return sendToEdit(EM_CANUNDO) != 0; }
void OS_EditText_WIN::Undo() { sendToEdit(EM_UNDO); }

bool OS_EditText_WIN::CanPaste() {
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT);
}

void OS_EditText_WIN::Paste() { sendToEdit(WM_PASTE); }

bool OS_EditText_WIN::CanCopy() {
    const auto [start, end] = GetSelection();
    return start != end;
}

void OS_EditText_WIN::Copy() { sendToEdit(WM_COPY); }
void OS_EditText_WIN::Cut() { sendToEdit(WM_CUT); }
void OS_EditText_WIN::ClearSelection() { sendToEdit(WM_CLEAR); }

void OS_EditText_WIN::SelectAll() {
    if (OS_EditTextItem_WIN* item = GetItem()) item->SelectAll();
}

// Leaves the replacement to the native edit, which can then undo it. Unlike SetText this is not
// silenced, so the resulting change reaches the handlers.
void OS_EditText_WIN::ReplaceSelection(const char16_t* text) {
    const std::u16string inserted = text ? text : u"";
    sendToEdit(EM_REPLACESEL, TRUE, textParam(inserted));
}

void OS_EditText_WIN::SetSelection(int start, int end) { sendToEdit(EM_SETSEL, start, end); }

std::pair<int, int> OS_EditText_WIN::GetSelection() {
    OS_EditTextItem_WIN* item = GetItem();
    return item ? item->GetSelection() : std::pair<int, int>{0, 0};
}

void OS_EditText_WIN::SetColors(const ColorRGBA& text, const ColorRGBA& background) {
    OS_EditText::SetColors(text, background);
    OS_EditTextItem_WIN* item = GetItem();
    if (!item) return;
    if (HWND edit = item->GetWindowHandle()) {
        SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
        SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
    }
    // The repaint makes the edit ask for its colours again, which is when the new ones take
    // effect.
    item->Invalidate(nullptr);
}

void OS_EditText_WIN::SetPasswordChar(bool on, char16_t character) {
    if (OS_EditTextItem_WIN* item = GetItem()) item->SetPasswordChar(on, character);
}

void OS_EditText_WIN::SetReadOnly(bool readOnly) {
    if (OS_EditTextItem_WIN* item = GetItem()) item->SetReadOnly(readOnly);
}

void OS_EditText_WIN::ScrollToEnd() {
    // The line count is at least the distance to the end, and the edit does not scroll past its
    // last line.
    if (OS_EditTextItem_WIN* item = GetItem()) item->ScrollLines(item->GetLineCount());
}

void OS_EditText_WIN::SetMargins(int left, int right) {
    if (OS_EditTextItem_WIN* item = GetItem()) item->SetMargins(left, right);
}

void OS_EditText_WIN::Notify(TextEditAction action) {
    // Focus notifications are dropped here too, not just changes. A counter rather than a flag
    // lets silent sections nest.
    if (silentChanges_ > 0) return;
    OS_EditText::Notify(action);
}

void OS_EditText_WIN::SetIntBounds(const RectL& bounds) {
    requestedBounds_ = zelcore::geom::ToFloatRect(bounds);
    OS_Window::SetIntBounds(bounds);
}

void OS_EditText_WIN::SetBounds(const RectF& bounds) {
    // Kept unrounded, so repeated placement starts from the exact request and rounding errors do
    // not add up.
    requestedBounds_ = bounds;
    OS_Window::SetIntBounds(roundedRect(bounds));
}

void OS_EditText_WIN::SetParentContainer(UI_Container* parent) {
    OS_Window::SetParentContainer(parent);
    SyncParentHWND();
}

void OS_EditText_WIN::SyncParentHWND() {
    ScopedCounter silent(&silentChanges_);
    // Windows expects the child style to be in place before a window is given a parent.
    MakeChildStyle();
    OS_Window::SyncParentHWND();
    // Re-parenting loses the position; the bounds asked for last still hold.
    if (GetEnclosingOSWindow()) OS_Window::SetIntBounds(roundedRect(requestedBounds_));
}

bool OS_EditText_WIN::TakeFocus() {
    OS_EditTextItem_WIN* item = GetItem();
    if (!item) return false;
    CountedRef<OS_EditTextItem_WIN>(item)->TakeFocus();
    // Selected after the focus has moved, so typing replaces the old text.
    item->SelectAll();
    return true;
}

void OS_EditText_WIN::OnResized(const RectF& bounds) {
    OS_EditTextItem_WIN* item = GetItem();
    if (!item) return;
    const RectL size = roundedRect(bounds);
    // The item's position is relative to the container, so it stays at 0, 0 and just the size
    // follows.
    item->SetIntBounds({0, 0, size.width, size.height});
}

LRESULT OS_EditText_WIN::answerColorMessage(HDC deviceContext) {
    HBRUSH brush = CreateSolidBrush(zelui::utility::ColorToCOLORREF(backgroundColor_));
    if (backgroundBrush_) DeleteObject(backgroundBrush_);
    // Windows paints with the brush after this call has returned, so it is kept until the next
    // colour message or the destructor.
    backgroundBrush_ = brush;
    SetTextColor(deviceContext, zelui::utility::ColorToCOLORREF(textColor_));
    SetBkColor(deviceContext, zelui::utility::ColorToCOLORREF(backgroundColor_));
    return reinterpret_cast<LRESULT>(brush);
}

void OS_EditText_WIN::HandleOSEvent(OS_Event& event) {
    switch (event.message) {
    case WM_COMMAND:
        // The message still goes on to the base class after the handlers have been told.
        if (HIWORD(event.wParam) == EN_CHANGE && GetParentNode()) Notify(textEditChanged);
        break;
    case WM_CTLCOLOREDIT:
    // A read-only or disabled edit asks for its colours with this message instead of
    // WM_CTLCOLOREDIT.
    case WM_CTLCOLORSTATIC:
        event.result = answerColorMessage(reinterpret_cast<HDC>(event.wParam));
        return;
    default:
        break;
    }
    OS_Window::HandleOSEvent(event);
}

void OS_EditText_WIN::CollectOSChildRects(std::vector<OSChildRect>& rects) {
    // A detached or hidden edit covers no part of an enclosing window, so it adds no rectangle.
    if (!GetEnclosingOSWindow() || !IsShown()) return;
    rects.push_back({this, zelcore::geom::ToFloatRect(GetVisibleRectInOSWindow())});
}

}  // namespace zelui::ui
