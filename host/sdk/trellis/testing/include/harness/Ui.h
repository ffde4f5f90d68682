#pragma once

// Drives the host's panels as a user would, with posted window messages (never
// SendInput): shows panels, finds their widgets, clicks, double-clicks, types
// and presses keys, holds modifiers, reads widgets' states, tips and pictures.
// Each action runs the thread's messages before it returns.
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"
#include "trellis/IControlView.h"
#include "trellis/ICursorProvider.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace harness {

class Ui {
public:
    // The panel's window, shown; null when the panel cannot be shown.
    HWND ShowPanel(std::uint32_t panelID);
    void HidePanel(std::uint32_t panelID);
    // A shown panel's widget; empty when there is none with the ID.
    InterfacePtr<ITSUnknown> FindWidget(std::uint32_t panelID, WidgetID widget) const;

    // At the middle of the widget; nothing when the panel is not shown or has
    // no such widget (answers false then).
    bool Click(std::uint32_t panelID, WidgetID widget);
    bool DoubleClick(std::uint32_t panelID, WidgetID widget);
    // Opens a drop-down's menu and chooses the item at the index in it.
    bool Choose(std::uint32_t panelID, WidgetID dropDown, std::int32_t index);
    // Clicks a list box's row, with the modifiers given held for the click.
    bool ClickRow(std::uint32_t panelID, WidgetID listBox, std::int32_t row, std::uint32_t modifiers = 0);
    bool DoubleClickRow(std::uint32_t panelID, WidgetID listBox, std::int32_t row);
    // Selects exactly these rows as a user would: a click on the first and
    // Control-clicks on the others.
    bool SelectRows(std::uint32_t panelID, WidgetID listBox, std::initializer_list<std::int32_t> rows);
    // At a point of the panel window's client area: a press, then a release
    // (which may be elsewhere, as a drag off a widget is).
    void ClickAt(std::uint32_t panelID, double x, double y);
    // As the system sends one: press, release, the double click, release.
    void DoubleClickAt(std::uint32_t panelID, double x, double y);
    void PressAt(std::uint32_t panelID, double x, double y);
    void ReleaseAt(std::uint32_t panelID, double x, double y);
    // The right button pressed and released, as for a context menu: at the
    // middle of a widget (false when there is none), or at a point.
    bool RightClick(std::uint32_t panelID, WidgetID widget);
    void RightClickAt(std::uint32_t panelID, double x, double y);
    void RightClickAt(HWND window, double x, double y);
    // The mouse moved to a point of the panel window (no button held), and the
    // cursor the widgets chose there.
    void Hover(std::uint32_t panelID, double x, double y);
    // A drag as the system sends it, with the modifiers held throughout: a
    // press at `from`, moves in a few steps to `to` with the button down, and
    // the release there, or Escape instead once half way. The messages are
    // all queued before any runs, as a drag's own loop takes them.
    void Drag(std::uint32_t panelID, const TSPoint& from, const TSPoint& to, std::uint32_t modifiers = 0,
              bool escapeHalfWay = false);
    // A drag along a path: the press at its first point, moves in a few steps
    // to each next point with the button down, the release at the last.
    void DragAlong(std::uint32_t panelID, const std::vector<TSPoint>& path, std::uint32_t modifiers = 0);
    // The same in any window of the host, such as a modeless dialog's; points
    // in its client area.
    void Drag(HWND window, const TSPoint& from, const TSPoint& to, std::uint32_t modifiers = 0,
              bool escapeHalfWay = false);
    void ClickAt(HWND window, double x, double y, std::uint32_t modifiers = 0);
    void PressAt(HWND window, double x, double y);
    void ReleaseAt(HWND window, double x, double y);
    void Hover(HWND window, double x, double y);
    // The mouse wheel turned over a point of the window's client area, by
    // whole notches (above 0 away from the user, which scrolls up).
    void Wheel(std::uint32_t panelID, double x, double y, std::int32_t notches);
    void Wheel(HWND window, double x, double y, std::int32_t notches);
    // Scrolls a list box as little as needed to show the whole row, as its
    // controller does; false for a widget that is no list box.
    static bool ScrollRowIntoView(ITSUnknown* listBox, std::int32_t row);
    static CursorSpec CurrentCursor();
    // Characters to the panel with the focus as WM_CHAR, one per UTF-16 unit.
    void Type(std::uint32_t panelID, const std::wstring& text);
    // A virtual key pressed (WM_KEYDOWN), such as VK_TAB or VK_RETURN.
    void Key(std::uint32_t panelID, UINT virtualKey);
    // Modifiers held from now on (kShiftModifier | kControlModifier | kAltModifier).
    void Hold(std::uint32_t modifiers);

    // States of widgets.
    static bool IsVisible(ITSUnknown* widget);
    static bool IsEnabled(ITSUnknown* widget);
    // The tri-state (0 off, 1 mixed, 2 on); -1 for a widget without one.
    static std::int32_t State(ITSUnknown* widget);
    // The text of a text widget; empty for one without text.
    static std::wstring Text(ITSUnknown* widget);
    // The selected rows of a list box, ascending; the chosen index of a drop-down.
    static std::vector<std::int32_t> SelectedRows(ITSUnknown* listBox);
    static std::int32_t Chosen(ITSUnknown* dropDown);
    // The widget ID of the widget with the focus in the panel; 0 for none.
    WidgetID Focus(std::uint32_t panelID) const;
    // The tip a widget shows for the mouse at its middle.
    TSString TipText(std::uint32_t panelID, WidgetID widget) const;
    // The panel's window painted into a PNG file; false when not written.
    bool Render(std::uint32_t panelID, const std::filesystem::path& file) const;

    // Actions and menus. An entry of a menu: an action with its state and the
    // name its component gives, a separator, or a submenu with its name.
    struct MenuItem {
        enum Kind { Action, Separator, Submenu } kind = Action;
        std::uint32_t action = 0;
        std::int16_t state = 0;
        std::wstring text;
    };
    // The action performed as a shortcut would, when its component enables it.
    static bool InvokeAction(std::uint32_t action);
    // The action's state bits (1 enabled, 2 checked) as its component gives them now.
    static std::int16_t ActionState(std::uint32_t action);
    static std::wstring ActionText(std::uint32_t action);
    // The entries of the menu with that path, by position, separators included.
    static std::vector<MenuItem> MenuItems(const char* menuPath);
    // The next menu shown takes this answer: an action, or 0 to dismiss it.
    static void AnswerMenu(std::uint32_t action);
    // Opens a shown panel's fly-out menu; the action performed, or 0.
    static std::uint32_t OpenPanelMenu(std::uint32_t panelID);
    // The paths of the menus shown since the last call, in order (which it forgets).
    static std::vector<std::string> TakeShownMenus();
    static void HoldAlt(bool held);

    // Handles every message waiting for this thread.
    static void RunMessages();

    ~Ui();

private:
    void post(std::uint32_t panelID, UINT message, WPARAM wParam, LPARAM lParam);
    void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    WPARAM mouseKeys() const;
    bool rowPoint(std::uint32_t panelID, WidgetID listBox, std::int32_t row, double& x, double& y) const;

    std::uint32_t held_ = 0;
};

}  // namespace harness
