#pragma once

// Host-only: the host's panel windows (window class BrivaneHostPanel), one real
// top-level window per shown panel, and their pictures.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"
#include "trellis/TrellisAPI.h"

#include <windows.h>

#include <cstdint>

extern "C" {

// The window class of the host's panels.
inline constexpr const wchar_t* kTrellisPanelWindowClass = L"BrivaneHostPanel";

// Makes and shows a panel window with the title and client size given, in
// which a plug-in shows its content; null when the size is 0 or below, or above
// 4096 on a side. The running host's session owns it: it is closed before the
// host stops.
TRELLIS_API HWND TrellisOpenPanelWindow(const wchar_t* title, std::int32_t width, std::int32_t height);
TRELLIS_API void TrellisClosePanelWindow(HWND panel);
// How many panel windows are open.
TRELLIS_API std::int32_t TrellisPanelWindowCount();
// What the panel window's child windows sent it, one line per message in order:
// "command <child ID> <notice code>" for WM_COMMAND, "notify <child ID> <code>"
// for WM_NOTIFY; "mouse <message> <x> <y>" for a mouse-button message, such as
// a click a child window leaves to the panel, at the panel's client coordinates.
// The log goes with the window; null past its end.
TRELLIS_API std::int32_t TrellisPanelMessageCount(HWND panel);
TRELLIS_API const char* TrellisPanelMessageAt(HWND panel, std::int32_t index);
// Paints the window's client area into a bitmap, as the window would paint
// itself, and writes it as a PNG file through GDI+; 1 when written. The file is
// written beside under another name first, so a failure leaves no picture.
TRELLIS_API std::int16_t TrellisRenderWindowPNG(HWND window, const wchar_t* path);
// The same picture cut to the part of the client area inside `area` (client
// coordinates), such as one widget's frame; 0, writing nothing, when no part
// of the area lies in the client area.
TRELLIS_API std::int16_t TrellisRenderWindowAreaPNG(HWND window, const RECT* area, const wchar_t* path);

// The panel manager: a panel a loaded plug-in's panel list registered, shown by
// its ID in a panel window titled for the session and filled by its view (built
// from the view resource the list names). Null when the panel is unknown or its
// view cannot be built; a shown panel is shown again, not opened twice. Shown
// panels close when the host stops.
TRELLIS_API HWND TrellisShowPanel(std::uint32_t panelID);
TRELLIS_API void TrellisHidePanel(std::uint32_t panelID);
TRELLIS_API std::int16_t TrellisPanelVisible(std::uint32_t panelID);
TRELLIS_API HWND TrellisPanelWindow(std::uint32_t panelID);
// The shown panel's view, counted; null when the panel is not shown.
TRELLIS_API ITSUnknown* TrellisPanelView(std::uint32_t panelID);
// A shown panel's widget with the widget ID given, counted; null when the panel
// is not shown or has no widget with the ID.
TRELLIS_API ITSUnknown* TrellisFindPanelWidget(std::uint32_t panelID, std::int32_t widgetID);
// The deepest shown, enabled widget of a shown panel under the point in its
// window's client coordinates, counted; null when there is none.
TRELLIS_API ITSUnknown* TrellisPanelWidgetAt(std::uint32_t panelID, double x, double y);
// The tip a widget shows for the mouse at (x, y) in its coordinates: its own
// ITip's text when it has one and it is not empty, otherwise its widget ID's
// tip from the tips resources, otherwise empty.
TRELLIS_API TSString TrellisTipText(ITSUnknown* widget, double x, double y);
}

extern "C" {
// What the layout utilities (0x17E02) were asked since the host started, one
// line per call: "fit <widget ID of the view> resized <W> x <H>", "... unchanged"
// or "... no panel". Null past the end.
TRELLIS_API std::int32_t TrellisLayoutCallCount();
TRELLIS_API const char* TrellisLayoutCallAt(std::int32_t index);
}
