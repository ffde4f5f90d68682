/*
 * Shows a tool tip through the tool-tip window of the common controls. The constructor makes the
 * control, adds one tool with the text and turns tracking on; the destructor destroys the window.
 * When a step fails, the error is reported and window_ is left null.
 */
#include "canvas_windows/OS_ToolTip_WIN.h"

#include "canvas_core/ReportError.h"
#include "canvas_windows/OS_Window.h"

#include <commctrl.h>

#include <cstddef>

namespace zelui::ui {

namespace {

// The tool record as the tool-tip control of every Windows version takes it: the
// fields up to the parameter, without the reserved field added later.
constexpr UINT kToolInfoSize = 44;
// With 4-byte handles and pointers lParam starts at byte 40 and ends at 44; any other layout stops
// the build.
static_assert(offsetof(TOOLINFOW, lParam) + sizeof(LPARAM) == kToolInfoSize);

void ensureToolTipClass() {
    // The initialiser of a static runs once, so later tool tips skip the registration.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
}

void reportToolTipError() {
    zelcore::config::report_error("$$$/zelui/ui/Error/UnknownToolTipError=Unknown tool tip error.",
                                  zelcore::config::kCategoryToolkit, 6, true);
}

}  // namespace

OS_ToolTip_WIN::OS_ToolTip_WIN(const std::u16string& text, UI_Node* node) : UI_ToolTip(text, node) {
    OS_Window* ownerNode = OS_Window::WindowNodeOf(node);
    HWND owner = ownerNode ? ownerNode->GetWindowHandle() : nullptr;
    ensureToolTipClass();
    window_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
    if (!window_) {
        reportToolTipError();
        return;
    }
    // The record wants a writable text, and this copy lives until the last message below is done.
    std::u16string shown = GetText();
    TOOLINFOW tool{};
    tool.cbSize = kToolInfoSize;
    tool.uFlags = TTF_TRANSPARENT;
    tool.hwnd = owner;
    tool.uId = 0;
    tool.lpszText = reinterpret_cast<LPWSTR>(shown.data());
    if (!SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        DestroyWindow(window_);
        window_ = nullptr;
        reportToolTipError();
        return;
    }
    // A tracking tool tip is shown by this message, not by the mouse resting on a tool.
    SendMessageW(window_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

OS_ToolTip_WIN::~OS_ToolTip_WIN() {
    if (window_) DestroyWindow(window_);
}

UI_ToolTip* MakeToolTip(const std::u16string& text, UI_Node* node) { return new OS_ToolTip_WIN(text, node); }

}  // namespace zelui::ui
