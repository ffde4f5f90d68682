/*
 * Wraps a Win32 EDIT control as the child window of an OS_Window. The control is subclassed, so
 * its messages come to HandleOSEvent first, are offered to the toolkit and then go to the
 * control's own window procedure unless the toolkit keeps them. Focus changes are passed to the
 * parent edit. If creation fails the object exists without a window, which is why the methods test
 * the handle before using it.
 */
#include "canvas_controls/OS_EditText_WIN.h"
#include "canvas_core/ReportError.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace zelui::ui {

namespace {

// Both limits leave room for the terminating null.
constexpr std::size_t kFaceNameLimit = LF_FACESIZE - 1;
constexpr std::size_t kFullNameLimit = LF_FULLFACESIZE - 1;

void reportUnableToCreate() {
    zelcore::config::report_error("$$$/zel/ui/Error/UnableToCreateTextEdit=Unable to create edit text.",
                                  zelcore::config::kCategoryToolkit, 4, true, {}, {}, {}, {});
}

std::u16string themeFontFamily() {
    const std::wstring& family = ThemeGetString(7);
    return std::u16string(family.begin(), family.end());
}

}  // namespace

// Scroll bars need both the flag and a multi-line edit, while automatic scrolling also depends on
// the kind of edit: a single line scrolls sideways even with no flags. A multi-line edit without
// the horizontal flag gets no sideways scrolling and therefore wraps its lines.
DWORD OS_EditTextItem_WIN::StyleFor(int flags, int alignment) {
    const bool multiLine = (flags & editMultiLine) != 0;
    DWORD style = WS_CHILD | WS_VISIBLE | (multiLine ? ES_MULTILINE : ES_WANTRETURN);
    if ((flags & editHorizontalScroll) && multiLine) style |= WS_HSCROLL;
    if ((flags & editVerticalScroll) && multiLine) style |= WS_VSCROLL;
    if ((flags & editVerticalScroll) || multiLine) style |= ES_AUTOVSCROLL;
    if ((flags & editHorizontalScroll) || !multiLine) style |= ES_AUTOHSCROLL;
    if (alignment == 1) style |= ES_CENTER;
    if (alignment == 2) style |= ES_RIGHT;
    return style;
}

OS_EditTextItem_WIN::OS_EditTextItem_WIN(OS_Window* container, int flags, int alignment) {
    SetName("OS_EditTextItem");
    HWND parent = container ? container->GetWindowHandle() : nullptr;
    if (!parent) {
        reportUnableToCreate();
        return;
    }
    const RectL size = container->GetIntBounds(false);
    // For a child window the menu argument is its identifier, here 1. The size is that of the
    // container at this moment; the container passes on later changes.
    HWND edit =
        CreateWindowExW(0, L"EDIT", nullptr, StyleFor(flags, alignment), 0, 0, size.width, size.height,
                        parent, reinterpret_cast<HMENU>(1), GetModuleHandleW(nullptr), nullptr);
    if (!edit) {
        reportUnableToCreate();
        return;
    }
    // Read before the subclassing, because this is the procedure that HandleOSEvent has to forward
    // to.
    previousWindowProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
    SubclassHWND(edit);
    // SetFont returns at once without a window handle, so it has to follow the subclassing.
    SetFont(themeFontFamily(), 11.0f, nullptr);
}

OS_EditTextItem_WIN::~OS_EditTextItem_WIN() {
    // The window goes first, so it never draws with a deleted font.
    if (HWND edit = DetachHWND()) DestroyWindow(edit);
    if (font_) DeleteObject(font_);
}

std::u16string OS_EditTextItem_WIN::GetText() {
    HWND edit = GetWindowHandle();
    if (!edit) return {};
    const LRESULT length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    std::u16string text(std::size_t(length), u'\0');
    // The length excludes the terminating null, but WM_GETTEXT counts it in the buffer size, hence
    // the extra one. The string's own terminator provides the space.
    const LRESULT copied =
        SendMessageW(edit, WM_GETTEXT, WPARAM(length + 1), reinterpret_cast<LPARAM>(text.data()));
    // The reported length may exceed what is really copied, so the string is cut to the copied
    // count and leaves no trailing nulls.
    text.resize(std::size_t(std::clamp<LRESULT>(copied, 0, length)));
    return text;
}

void OS_EditTextItem_WIN::SetFont(const std::u16string& family, float size, const std::u16string* style) {
    HWND edit = GetWindowHandle();
    if (!edit) return;
    // Style names have to match exactly. Null or another name gives the regular weight, upright.
    const bool bold = style && (*style == u"Bold" || *style == u"Bold Italic");
    const bool italic = style && (*style == u"Italic" || *style == u"Bold Italic");
    // Zeroed, so the names copied in below without a terminator still end in a null.
    ENUMLOGFONTEXDVW description{};
    LOGFONTW& logical = description.elfEnumLogfontEx.elfLogFont;
    // A negative height asks for the height of the characters rather than of the line cell. Sizes
    // round to whole units, so 11 gives -11 and 11.5 gives -12.
    logical.lfHeight = -LONG(std::floor(size + 0.5f));
    logical.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = italic;
    logical.lfCharSet = DEFAULT_CHARSET;
    logical.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logical.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logical.lfQuality = PROOF_QUALITY;
    logical.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A name too long for a field leaves it empty rather than cut, so no other face
    // is chosen by a truncated name.
    if (family.size() <= kFaceNameLimit) std::copy(family.begin(), family.end(), logical.lfFaceName);
    if (family.size() <= kFullNameLimit)
        std::copy(family.begin(), family.end(), description.elfEnumLogfontEx.elfFullName);
    HFONT font = CreateFontIndirectExW(&description);
    // On failure the edit keeps its previous font.
    if (!font) return;
    // The edit is given the new font before the old one is deleted, so it never holds a deleted
    // font handle.
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (font_) DeleteObject(font_);
    font_ = font;
    ApplyMargins();
}

void OS_EditTextItem_WIN::SelectAll() {
    if (HWND edit = GetWindowHandle()) SendMessageW(edit, EM_SETSEL, 0, -1);
}

std::pair<int, int> OS_EditTextItem_WIN::GetSelection() {
    DWORD start = 0;
    DWORD end = 0;
    HWND edit = GetWindowHandle();
    if (!edit ||
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)) == -1)
        return {0, 0};
    return {int(start), int(end)};
}

// The margins are remembered because SetFont applies them again after a font change.
void OS_EditTextItem_WIN::SetMargins(int left, int right) {
    leftMargin_ = left;
    rightMargin_ = right;
    ApplyMargins();
}

void OS_EditTextItem_WIN::ApplyMargins() {
    if (HWND edit = GetWindowHandle())
        SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(leftMargin_, rightMargin_));
}

void OS_EditTextItem_WIN::SetPasswordChar(bool on, char16_t character) {
    // A zero character turns the masking off.
    if (HWND edit = GetWindowHandle()) SendMessageW(edit, EM_SETPASSWORDCHAR, on ? character : 0, 0);
}

void OS_EditTextItem_WIN::SetReadOnly(bool readOnly) {
    if (HWND edit = GetWindowHandle()) SendMessageW(edit, EM_SETREADONLY, readOnly, 0);
}

int OS_EditTextItem_WIN::GetLineCount() {
    HWND edit = GetWindowHandle();
    // An empty edit still counts one line, so 0 means that there is no window.
    return edit ? int(SendMessageW(edit, EM_GETLINECOUNT, 0, 0)) : 0;
}

void OS_EditTextItem_WIN::ScrollLines(int count) {
    if (HWND edit = GetWindowHandle()) SendMessageW(edit, EM_LINESCROLL, 0, count);
}

void OS_EditTextItem_WIN::HandleOSEvent(OS_Event& event) {
    // The system focus may stay in the edit after the toolkit focus left it: a click
    // into it starts editing again.
    if (event.message == WM_LBUTTONDOWN && !HasFocus(true) && !IsDisabled())
        CountedRef<OS_EditTextItem_WIN>(this)->TakeFocus();
    // A false answer ends the handling here: the native control never sees the message, and the
    // result already in the event stands.
    if (!ProcessOSEvent(event)) return;
    // A character typed while the focus already moved elsewhere is late input.
    if (event.message == WM_CHAR && !HasFocus(true)) {
        event.result = 0;
        return;
    }
    // The control's own procedure does the real editing and drawing, so a message that is not
    // forwarded has no native effect.
    event.result =
        previousWindowProc_
            ? CallWindowProcW(previousWindowProc_, event.window, event.message, event.wParam, event.lParam)
            : DefWindowProcW(event.window, event.message, event.wParam, event.lParam);
}

void OS_EditTextItem_WIN::OnFocusChanged() {
    const bool focused = HasFocus(true);
    UI_Node* parent = GetParentNode();
    if (!parent) return;
    // A parent of another type is not told. The reference keeps the edit alive while its handlers
    // run; on focus-in, Notify also saves the text for Escape.
    if (auto* edit = CheckedNodeCast<OS_EditText_WIN>(parent))
        CountedRef<OS_EditText_WIN>(edit)->Notify(focused ? textEditFocusIn : textEditFocusOut);
}

}  // namespace zelui::ui
