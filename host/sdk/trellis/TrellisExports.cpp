// Trellis.dll, the host's user interface: its exports for the host and tests.
#include "MenuNameData.h"
#include "PanelLayoutUtils.h"
#include "PanelManager.h"
#include "PanelWidgets.h"
#include "PanelWindow.h"
#include "TrellisModule.h"
#include "WindowPicture.h"
#include "lintel/InterfacePtr.h"
#include "trellis/inspect/Menus.h"
#include "trellis/inspect/PanelWindows.h"

namespace {

using trellis::trellisModule;

// The limit itself is allowed: a side of 4096 opens a window and 4097 does not.
constexpr std::int32_t kLargestPanelSide = 4096;

}  // namespace

HWND TrellisOpenPanelWindow(const wchar_t* title, std::int32_t width, std::int32_t height) {
    // Zero and negative sides are refused as well, and the caller gets null instead of a window.
    if (width <= 0 || height <= 0 || width > kLargestPanelSide || height > kLargestPanelSide) return nullptr;
    return trellis::openPluginWindow(trellisModule(), title ? title : L"", width, height);
}

// Only the host's own panel windows are closed here.
void TrellisClosePanelWindow(HWND panel) {
    wchar_t className[64] = {};
    // GetClassNameW answers 0 on failure, so a window that vanishes between the two calls is left
    // alone.
    if (!IsWindow(panel) || !GetClassNameW(panel, className, 64)) return;
    // The view compares the text, where comparing the array with ==  would compare addresses.
    // DestroyWindow works only on the thread that created the window, so call this from there.
    if (std::wstring_view(className) == kTrellisPanelWindowClass) DestroyWindow(panel);
}

std::int32_t TrellisPanelWindowCount() { return trellis::panelWindowCount(); }

std::int32_t TrellisPanelMessageCount(HWND panel) {
    return static_cast<std::int32_t>(trellis::childMessages(panel).size());
}

const char* TrellisPanelMessageAt(HWND panel, std::int32_t index) {
    const auto& messages = trellis::childMessages(panel);
    // Valid indexes run from 0 to one less than TrellisPanelMessageCount answers for the same
    // panel; others give null.
    if (index < 0 || static_cast<std::size_t>(index) >= messages.size()) return nullptr;
    return messages[static_cast<std::size_t>(index)].c_str();
}

std::int16_t TrellisRenderWindowPNG(HWND window, const wchar_t* path) {
    // A null path is stopped before the renderer is called, and gives 0 just as a failed rendering
    // does.
    return path && trellis::renderWindowPNG(window, path) ? 1 : 0;
}

std::int16_t TrellisRenderWindowAreaPNG(HWND window, const RECT* area, const wchar_t* path) {
    // Here a null area is refused too, rather than taken to mean the whole window.
    return path && area && trellis::renderWindowPNG(window, path, area) ? 1 : 0;
}

HWND TrellisShowPanel(std::uint32_t panelID) { return trellis::showPanel(trellisModule(), panelID); }

void TrellisHidePanel(std::uint32_t panelID) { trellis::hidePanel(panelID); }

std::int16_t TrellisPanelVisible(std::uint32_t panelID) { return trellis::panelVisible(panelID) ? 1 : 0; }

HWND TrellisPanelWindow(std::uint32_t panelID) { return trellis::panelWindow(panelID); }

ITSUnknown* TrellisPanelView(std::uint32_t panelID) { return trellis::panelView(panelID); }

std::uint32_t TrellisShowPanelMenu(std::uint32_t panelID) {
    // The view is held by the pointer for as long as the menu call runs.
    const InterfacePtr<ITSUnknown> view(trellis::panelView(panelID));
    return trellis::showNamedMenu(view.get(), IMenuNameData::kPanelMenuIID, TSPoint{});
}

ITSUnknown* TrellisFindPanelWidget(std::uint32_t panelID, std::int32_t widgetID) {
    return trellis::findPanelWidget(panelID, widgetID);
}

ITSUnknown* TrellisPanelWidgetAt(std::uint32_t panelID, double x, double y) {
    return trellis::panelWidgetAt(panelID, x, y);
}

std::int32_t TrellisLayoutCallCount() { return static_cast<std::int32_t>(trellis::layoutCalls().size()); }

const char* TrellisLayoutCallAt(std::int32_t index) {
    const auto& calls = trellis::layoutCalls();
    // The same rule as for panel messages: a caller can count up from 0 until it gets null.
    if (index < 0 || static_cast<std::size_t>(index) >= calls.size()) return nullptr;
    return calls[static_cast<std::size_t>(index)].c_str();
}
