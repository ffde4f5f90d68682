#pragma once

// Host-only: modal scripts, and the dialogs open. Nothing modal waits for a
// person: a test queues, per dialog (the plug-in and the view ID it is made
// from), the actions a user would take; they run, in order, when that dialog's
// modal loop starts. A run with no script, or one its script leaves open, ends
// as Cancel would and is logged as a protocol violation, which fails the test
// at Stop().
#include "lintel/ITSUnknown.h"
#include "trellis/TrellisAPI.h"

#include <windows.h>

#include <cstdint>

extern "C" {

enum TrellisDialogActionKind : std::int32_t {
    kTrellisDialogSetText = 1,  // the widget's text, as typed and confirmed
    kTrellisDialogClick,        // a click at the widget's middle
    kTrellisDialogChoose,       // a drop-down's item `value` chosen from its menu
    kTrellisDialogSelectRows,   // a list box's rows: `value` alone, or added with `text` "add"
    kTrellisDialogKey,          // the virtual key `value` pressed
    kTrellisDialogOK,           // the OK button clicked
    kTrellisDialogCancel,       // the Cancel button clicked
    kTrellisDialogExpectOpen,   // a violation unless the dialog is still open here
};

struct TrellisDialogAction {
    std::int32_t kind = 0;
    std::int32_t widget = 0;
    std::int32_t value = 0;
    const wchar_t* text = nullptr;  // copied when queued
};

// Queues a script for the next modal run of the dialog made from the view.
TRELLIS_API void TrellisQueueDialogScript(std::uint32_t plugin, std::uint32_t viewID,
                                          const TrellisDialogAction* actions, std::int32_t count);
TRELLIS_API std::int32_t TrellisPendingDialogScripts();
TRELLIS_API void TrellisClearDialogScripts();
// The dialogs open now, modeless or modal.
TRELLIS_API std::int32_t TrellisOpenDialogCount();
// The view (the root boss) of the dialog open in the window, counted; null
// for a window that shows no open dialog.
TRELLIS_API ITSUnknown* TrellisDialogOfWindow(HWND window);
}
