/*
 * Keeps one record per shown panel, tying the panel ID to its window and to the counted view built
 * from its registration. Showing builds the view, restores its detail level, sizes it and opens a
 * window of that size; hiding keeps the level, detaches the observers, destroys the window and
 * releases the view. Lookups by ID, window or view scan the same list, and panelViewOfWindow and
 * windowOfView turn to the open dialogs when no panel matches.
 */
#include "PanelManager.h"

#include "Dialog.h"
#include "PanelStates.h"
#include "PanelWindow.h"
#include "WidgetEvents.h"
#include "WidgetObservers.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Panels.h"
#include "lintel/ViewResources.h"
#include "lintel/inspect/HostControl.h"
#include "trellis/IControlView.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace trellis {
namespace {

// A panel whose view has no widget view, or an empty frame, opens at this size.
constexpr int kPanelWidth = 200;
constexpr int kPanelHeight = 120;
constexpr double kLargestPanelSide = 4096;

// The view's frame size as the view constrains it, whole pixels; the view
// takes that size, as it fills the window it opens in.
SIZE panelSize(ITSUnknown* view) {
    const InterfacePtr<IControlView> control(view, IControlView::kDefaultIID);
    if (!control) return {kPanelWidth, kPanelHeight};
    const TSRect frame = control->GetFrame();
    const TSPoint size = control->ConstrainDimensions({frame.right - frame.left, frame.bottom - frame.top});
    // Written as a negated conjunction so that a NaN side also fails and takes the default size. A
    // side of 4096 still passes; 4097 does not.
    if (!(size.x >= 1 && size.y >= 1 && size.x <= kLargestPanelSide && size.y <= kLargestPanelSide))
        return {kPanelWidth, kPanelHeight};
    // Adding a half before the cast rounds to the nearest pixel: 150.6 becomes 151, 150.4 becomes
    // 150.
    const SIZE opened{static_cast<LONG>(size.x + 0.5), static_cast<LONG>(size.y + 0.5)};
    // The view fills the window it opens in: its widgets lay out in that size.
    control->SetFrame({frame.left, frame.top, frame.left + opened.cx, frame.top + opened.cy});
    return opened;
}

struct ShownPanel {
    std::uint32_t id = 0;
    HWND window = nullptr;
    ITSUnknown* view = nullptr;
};

std::vector<ShownPanel>& shown() {
    static std::vector<ShownPanel> panels;
    return panels;
}

// The level is read and the observers are detached while the window and view still exist; the
// list's reference to the view goes last. The window may already be gone, hence the IsWindow test.
void close(const ShownPanel& panel) {
    keepPanelState(panel.id, panel.view);
    detachWidgetObservers(panel.view);
    if (IsWindow(panel.window)) DestroyWindow(panel.window);
    panel.view->Release();
}

void closeAll() {
    // The list is emptied before the first close, so code reached from close finds no panel shown
    // and cannot change the vector being walked.
    for (const ShownPanel& panel : std::exchange(shown(), {})) close(panel);
}

std::vector<ShownPanel>::iterator find(std::uint32_t panelID) {
    return std::find_if(shown().begin(), shown().end(), [&](const ShownPanel& p) { return p.id == panelID; });
}

}  // namespace

HWND showPanel(HINSTANCE module, std::uint32_t panelID) {
    // A panel already in the list keeps its window and view: nothing is rebuilt, and showing it
    // does not activate it.
    if (const auto open = find(panelID); open != shown().end()) {
        ShowWindow(open->window, SW_SHOWNOACTIVATE);
        return open->window;
    }
    PanelRegistration registration;
    if (!FindPanelRegistration(panelID, &registration)) return nullptr;
    ITSUnknown* view = CreateViewFromResource(registration.viewPlugin, registration.view, kBossIID);
    if (!view) return nullptr;
    // Comes before the sizing, so that the size is taken from a view already at its kept level.
    restorePanelState(panelID, view);
    const TSString title = PanelTitle(panelID);
    const SIZE size = panelSize(view);
    HWND window = openPanelWindow(module, title.GrabTString(), size.cx, size.cy);
    if (!window) {
        // No record holds the view yet, so its reference has to be dropped here.
        view->Release();
        return nullptr;
    }
    routeWidgetEvents(window);
    // Asked for each time the list goes from empty to one panel. A run of closeAll on an empty
    // list does nothing.
    if (shown().empty()) LintelCallBeforeStop(closeAll);
    shown().push_back({panelID, window, view});
    attachWidgetObservers(view);
    return window;
}

void hidePanel(std::uint32_t panelID) {
    const auto open = find(panelID);
    if (open == shown().end()) return;
    // Copied out because the erase invalidates the iterator. The panel has left the list before
    // close runs.
    const ShownPanel panel = *open;
    shown().erase(open);
    close(panel);
}

bool panelVisible(std::uint32_t panelID) {
    const auto open = find(panelID);
    return open != shown().end() && IsWindowVisible(open->window);
}

HWND panelWindow(std::uint32_t panelID) {
    const auto open = find(panelID);
    return open == shown().end() ? nullptr : open->window;
}

ITSUnknown* panelView(std::uint32_t panelID) {
    const auto open = find(panelID);
    if (open == shown().end()) return nullptr;
    open->view->AddRef();
    return open->view;
}

std::vector<std::uint32_t> shownPanelIDs() {
    std::vector<std::uint32_t> ids;
    for (const ShownPanel& panel : shown()) ids.push_back(panel.id);
    return ids;
}

ITSUnknown* panelViewOfWindow(HWND window) {
    const auto open =
        std::find_if(shown().begin(), shown().end(), [&](const ShownPanel& p) { return p.window == window; });
    if (open == shown().end()) return dialogViewOfWindow(window);
    open->view->AddRef();
    return open->view;
}

HWND panelWindowOfView(ITSUnknown* view) {
    // Two interface pointers to one object may differ, so both sides are asked for kBossIID and
    // those pointers are compared.
    const InterfacePtr<ITSUnknown> boss(view, kBossIID);
    if (!boss) return nullptr;
    for (const ShownPanel& panel : shown())
        if (InterfacePtr<ITSUnknown>(panel.view, kBossIID).get() == boss.get()) return panel.window;
    return nullptr;
}

HWND windowOfView(ITSUnknown* view) {
    HWND window = panelWindowOfView(view);
    return window ? window : dialogWindowOfView(view);
}

}  // namespace trellis
