/*
 * Turns user gestures into posted window messages and reads the results back through the widgets'
 * interfaces. Calls that name a widget or a row work out a point in the panel's window and pass it
 * to the calls that take a point. Single messages go through post, which queues one and handles it
 * before returning, while drags and the window form of ClickAt with modifiers queue the complete
 * gesture first. held_ is shared by them: it gives the key bits of the mouse messages, and Hold
 * passes the same modifiers to the host.
 */
#include "harness/Ui.h"

#include "trellis/IControlData.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/Widgets.h"

#include <cmath>

namespace harness {
namespace {

// Rounds down, not towards zero, so -0.5 becomes -1 and stays outside the client area instead of
// landing on pixel 0. Each coordinate fills a signed 16-bit half.
LPARAM pointParameter(double x, double y) {
    return MAKELPARAM(static_cast<short>(std::floor(x)), static_cast<short>(std::floor(y)));
}

// The middle of the widget in its window, when it has a view.
bool middleOf(ITSUnknown* widget, double& x, double& y) {
    TSRect frame;
    if (!widget || !TrellisWidgetWindowFrame(widget, &frame)) return false;
    x = (frame.left + frame.right) / 2;
    y = (frame.top + frame.bottom) / 2;
    return true;
}

}  // namespace

// Held modifiers and queued menu choices are kept by the host, so they are taken back here lest
// they reach whatever runs next.
Ui::~Ui() {
    if (held_) TrellisSetHeldModifiers(0);
    TrellisClearMenuChoices();
}

HWND Ui::ShowPanel(std::uint32_t panelID) {
    HWND window = TrellisShowPanel(panelID);
    RunMessages();
    return window;
}

void Ui::HidePanel(std::uint32_t panelID) {
    TrellisHidePanel(panelID);
    RunMessages();
}

InterfacePtr<ITSUnknown> Ui::FindWidget(std::uint32_t panelID, WidgetID widget) const {
    return InterfacePtr<ITSUnknown>(TrellisFindPanelWidget(panelID, widget));
}

bool Ui::Click(std::uint32_t panelID, WidgetID widget) {
    double x = 0, y = 0;
    // The frame is in window coordinates, so its middle can go into a mouse message as it is.
    if (!middleOf(FindWidget(panelID, widget).get(), x, y)) return false;
    ClickAt(panelID, x, y);
    return true;
}

// As the system sends a double click: press, release, the double click, release.
bool Ui::DoubleClick(std::uint32_t panelID, WidgetID widget) {
    double x = 0, y = 0;
    if (!middleOf(FindWidget(panelID, widget).get(), x, y)) return false;
    DoubleClickAt(panelID, x, y);
    return true;
}

bool Ui::RightClick(std::uint32_t panelID, WidgetID widget) {
    double x = 0, y = 0;
    if (!middleOf(FindWidget(panelID, widget).get(), x, y)) return false;
    RightClickAt(panelID, x, y);
    return true;
}

void Ui::RightClickAt(std::uint32_t panelID, double x, double y) { RightClickAt(TrellisPanelWindow(panelID), x, y); }

void Ui::RightClickAt(HWND window, double x, double y) {
    // Mouse messages name the buttons down after the event, so a press carries its own button's
    // bit and a release does not.
    post(window, WM_RBUTTONDOWN, mouseKeys() | MK_RBUTTON, pointParameter(x, y));
    post(window, WM_RBUTTONUP, mouseKeys(), pointParameter(x, y));
}

void Ui::DoubleClickAt(std::uint32_t panelID, double x, double y) {
    ClickAt(panelID, x, y);
    // Windows makes double clicks from real input only; posted presses do not combine into one, so
    // the message is posted outright.
    post(panelID, WM_LBUTTONDBLCLK, mouseKeys() | MK_LBUTTON, pointParameter(x, y));
    ReleaseAt(panelID, x, y);
}

bool Ui::Choose(std::uint32_t panelID, WidgetID dropDown, std::int32_t index) {
    if (!FindWidget(panelID, dropDown)) return false;
    // The choice must be queued before the click, because the click runs the messages that open
    // the menu.
    TrellisQueueMenuChoice(index);
    Click(panelID, dropDown);
    return true;
}

// Finds the middle of a row from the list's frame, scroll position and row height. With the
// frame's top at 40, rows 20 high and row 3 scrolled to the top, row 5 is at 40 + (5 - 3 + 0.5) *
// 20 = 90, and row 1 is at 10, above the list.
bool Ui::rowPoint(std::uint32_t panelID, WidgetID listBox, std::int32_t row, double& x, double& y) const {
    const InterfacePtr<ITSUnknown> found = FindWidget(panelID, listBox);
    const InterfacePtr<IListBoxController> list(found.get(), IListBoxController::kDefaultIID);
    TSRect frame;
    if (!list || !TrellisWidgetWindowFrame(found.get(), &frame)) return false;
    x = (frame.left + frame.right) / 2;
    // Where the row is now: a row scrolled out of sight is clicked there.
    y = frame.top + (row - list->GetScrollRow() + 0.5) * list->GetRowHeight();
    return true;
}

bool Ui::ClickRow(std::uint32_t panelID, WidgetID listBox, std::int32_t row, std::uint32_t modifiers) {
    double x = 0, y = 0;
    if (!rowPoint(panelID, listBox, row, x, y)) return false;
    // Hold replaces the modifiers and does not add to them, so a Shift held earlier is off during
    // a click with 0 and comes back afterwards.
    const std::uint32_t before = held_;
    Hold(modifiers);
    ClickAt(panelID, x, y);
    Hold(before);
    return true;
}

bool Ui::DoubleClickRow(std::uint32_t panelID, WidgetID listBox, std::int32_t row) {
    double x = 0, y = 0;
    if (!rowPoint(panelID, listBox, row, x, y)) return false;
    DoubleClickAt(panelID, x, y);
    return true;
}

// A row that cannot be clicked ends the call at once, and the clicks already made stay in effect.
bool Ui::SelectRows(std::uint32_t panelID, WidgetID listBox, std::initializer_list<std::int32_t> rows) {
    bool first = true;
    for (const std::int32_t row : rows) {
        if (!ClickRow(panelID, listBox, row, first ? 0 : kControlModifier)) return false;
        first = false;
    }
    return true;
}

void Ui::ClickAt(std::uint32_t panelID, double x, double y) {
    PressAt(panelID, x, y);
    ReleaseAt(panelID, x, y);
}

void Ui::PressAt(std::uint32_t panelID, double x, double y) { PressAt(TrellisPanelWindow(panelID), x, y); }

void Ui::ReleaseAt(std::uint32_t panelID, double x, double y) { ReleaseAt(TrellisPanelWindow(panelID), x, y); }

void Ui::Hover(std::uint32_t panelID, double x, double y) { Hover(TrellisPanelWindow(panelID), x, y); }

void Ui::PressAt(HWND window, double x, double y) {
    post(window, WM_LBUTTONDOWN, mouseKeys() | MK_LBUTTON, pointParameter(x, y));
}

void Ui::ReleaseAt(HWND window, double x, double y) {
    post(window, WM_LBUTTONUP, mouseKeys(), pointParameter(x, y));
}

void Ui::Hover(HWND window, double x, double y) { post(window, WM_MOUSEMOVE, mouseKeys(), pointParameter(x, y)); }

void Ui::Wheel(std::uint32_t panelID, double x, double y, std::int32_t notches) {
    Wheel(TrellisPanelWindow(panelID), x, y, notches);
}

// The system gives the wheel's point on the screen.
void Ui::Wheel(HWND window, double x, double y, std::int32_t notches) {
    // Checked here as well as in post, since the conversion to screen coordinates needs a window.
    if (!window) return;
    POINT onScreen{static_cast<LONG>(x), static_cast<LONG>(y)};
    ClientToScreen(window, &onScreen);
    // The high word is the signed turn, WHEEL_DELTA (120) for each notch: 2 notches give 240 and
    // -1 gives -120. Sixteen bits hold up to 273 notches either way.
    const WPARAM turn =
        MAKEWPARAM(static_cast<WORD>(mouseKeys()), static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA)));
    post(window, WM_MOUSEWHEEL, turn, pointParameter(onScreen.x, onScreen.y));
}

// Asks the list's controller directly, with no wheel or scroll bar message, then lets the
// resulting messages run.
bool Ui::ScrollRowIntoView(ITSUnknown* listBox, std::int32_t row) {
    const InterfacePtr<IListBoxController> list(listBox, IListBoxController::kDefaultIID);
    if (!list) return false;
    list->ScrollRowIntoView(row);
    RunMessages();
    return true;
}

void Ui::Drag(std::uint32_t panelID, const TSPoint& from, const TSPoint& to, std::uint32_t modifiers,
              bool escapeHalfWay) {
    Drag(TrellisPanelWindow(panelID), from, to, modifiers, escapeHalfWay);
}

// Unlike the panel form, this queues press and release together, so a handler that starts its own
// message loop on the press finds the release waiting.
void Ui::ClickAt(HWND window, double x, double y, std::uint32_t modifiers) {
    if (!window) return;
    const std::uint32_t before = held_;
    Hold(modifiers);
    PostMessageW(window, WM_LBUTTONDOWN, mouseKeys() | MK_LBUTTON, pointParameter(x, y));
    PostMessageW(window, WM_LBUTTONUP, mouseKeys(), pointParameter(x, y));
    RunMessages();
    // Restored only after the messages have run: Hold acts at once, while posted messages are
    // handled later and must still find the gesture's modifiers.
    Hold(before);
}

void Ui::Drag(HWND window, const TSPoint& from, const TSPoint& to, std::uint32_t modifiers,
              bool escapeHalfWay) {
    if (!window) return;
    const std::uint32_t before = held_;
    Hold(modifiers);
    PostMessageW(window, WM_LBUTTONDOWN, mouseKeys() | MK_LBUTTON, pointParameter(from.x, from.y));
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        // Escape takes the place of the fourth of six moves. Dragging x from 0 to 60 moves to 10,
        // 20 and 30, then sends Escape; the release at the end point is still posted after it.
        if (escapeHalfWay && step == kSteps / 2 + 1) {
            PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
            break;
        }
        // Each position is computed from the start, not added to the last one, so rounding does
        // not build up and step 6 lands on the end point.
        const double x = from.x + (to.x - from.x) * step / kSteps;
        const double y = from.y + (to.y - from.y) * step / kSteps;
        PostMessageW(window, WM_MOUSEMOVE, mouseKeys() | MK_LBUTTON, pointParameter(x, y));
    }
    PostMessageW(window, WM_LBUTTONUP, mouseKeys(), pointParameter(to.x, to.y));
    RunMessages();
    Hold(before);
}

// Each leg begins where the one before ended. Three points give two legs and so 12 moves; a single
// point gives a press and a release with no move between them.
void Ui::DragAlong(std::uint32_t panelID, const std::vector<TSPoint>& path, std::uint32_t modifiers) {
    HWND window = TrellisPanelWindow(panelID);
    if (!window || path.empty()) return;
    const std::uint32_t before = held_;
    Hold(modifiers);
    PostMessageW(window, WM_LBUTTONDOWN, mouseKeys() | MK_LBUTTON, pointParameter(path.front().x, path.front().y));
    constexpr int kSteps = 6;
    for (std::size_t leg = 1; leg < path.size(); ++leg) {
        const TSPoint from = path[leg - 1], to = path[leg];
        for (int step = 1; step <= kSteps; ++step) {
            const double x = from.x + (to.x - from.x) * step / kSteps;
            const double y = from.y + (to.y - from.y) * step / kSteps;
            PostMessageW(window, WM_MOUSEMOVE, mouseKeys() | MK_LBUTTON, pointParameter(x, y));
        }
    }
    PostMessageW(window, WM_LBUTTONUP, mouseKeys(), pointParameter(path.back().x, path.back().y));
    RunMessages();
    Hold(before);
}

CursorSpec Ui::CurrentCursor() {
    CursorSpec cursor;
    TrellisCurrentCursor(&cursor);
    return cursor;
}

void Ui::Type(std::uint32_t panelID, const std::wstring& text) {
    // Each unit is handled before the next is posted, so a character outside the basic plane
    // arrives as two messages, one for each surrogate. The 1 is the repeat count.
    for (const wchar_t unit : text) post(panelID, WM_CHAR, unit, 1);
}

void Ui::Key(std::uint32_t panelID, UINT virtualKey) { post(panelID, WM_KEYDOWN, virtualKey, 1); }

// Replaces the modifiers in both places that need them: held_ for the bits in mouse messages, and
// the host for code that asks which keys are down.
void Ui::Hold(std::uint32_t modifiers) {
    held_ = modifiers;
    TrellisSetHeldModifiers(modifiers);
}

// A widget without a control view counts as not visible, so false does not prove that the view is
// hidden.
bool Ui::IsVisible(ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    return view && view->IsVisible();
}

bool Ui::IsEnabled(ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    return view && view->IsEnabled();
}

std::int32_t Ui::State(ITSUnknown* widget) {
    const InterfacePtr<ITriStateControlData> state(widget, ITriStateControlData::kDefaultIID);
    return state ? state->GetState() : -1;
}

std::wstring Ui::Text(ITSUnknown* widget) {
    const InterfacePtr<ITextControlData> text(widget, ITextControlData::kDefaultIID);
    return text ? std::wstring(text->GetString().GrabTString()) : std::wstring();
}

std::vector<std::int32_t> Ui::SelectedRows(ITSUnknown* listBox) {
    const InterfacePtr<IListBoxController> list(listBox, IListBoxController::kDefaultIID);
    if (!list) return {};
    // The first call, with no buffer, only asks for the count; the second fills a vector of that
    // size.
    std::vector<std::int32_t> rows(static_cast<std::size_t>(list->GetSelected(nullptr, 0)));
    list->GetSelected(rows.data(), static_cast<std::int32_t>(rows.size()));
    return rows;
}

std::int32_t Ui::Chosen(ITSUnknown* dropDown) {
    const InterfacePtr<IDropDownListController> list(dropDown, IDropDownListController::kDefaultIID);
    return list ? list->GetSelected() : -1;
}

WidgetID Ui::Focus(std::uint32_t panelID) const {
    const InterfacePtr<ITSUnknown> focused(TrellisFocusedWidget(TrellisPanelWindow(panelID)));
    const InterfacePtr<IControlView> view(focused.get(), IControlView::kDefaultIID);
    return view ? view->GetWidgetID() : kInvalidWidgetID;
}

TSString Ui::TipText(std::uint32_t panelID, WidgetID widget) const {
    const InterfacePtr<ITSUnknown> found = FindWidget(panelID, widget);
    TSRect frame;
    if (!found || !TrellisWidgetWindowFrame(found.get(), &frame)) return TSString();
    // The tip's point is measured from the widget's own corner, not the window's: a frame from 20
    // to 120 across gives 50, where a click would use 70.
    return TrellisTipText(found.get(), (frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2);
}

bool Ui::Render(std::uint32_t panelID, const std::filesystem::path& file) const {
    return TrellisRenderWindowPNG(TrellisPanelWindow(panelID), file.c_str()) == 1;
}

// Takes messages for all windows of the thread until the queue is empty, including those posted by
// handlers on the way.
void Ui::RunMessages() {
    MSG message;
    // Not translated: characters are posted as the test types them, so a key
    // never types one of its own.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void Ui::post(std::uint32_t panelID, UINT message, WPARAM wParam, LPARAM lParam) {
    post(TrellisPanelWindow(panelID), message, wParam, lParam);
}

void Ui::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Posting to a null window would put the message on the thread's own queue, so it is dropped
    // here.
    if (!window) return;
    PostMessageW(window, message, wParam, lParam);
    RunMessages();
}

// Mouse messages have bits for Shift and Control but none for Alt, so a held Alt reaches handlers
// only through the host.
WPARAM Ui::mouseKeys() const {
    WPARAM keys = 0;
    if (held_ & kShiftModifier) keys |= MK_SHIFT;
    if (held_ & kControlModifier) keys |= MK_CONTROL;
    return keys;
}

}  // namespace harness
