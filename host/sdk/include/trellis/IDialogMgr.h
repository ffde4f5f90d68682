#pragma once

// Dialogs: the dialog manager (interface 0x11C, on the session) makes a dialog
// from a plug-in's view resource; the dialog (IDialog, on the view's root
// boss) opens its window modeless or runs it modally until OK or Cancel
// closes it.
#include "lintel/ITSUnknown.h"
#include "trellis/IControlView.h"
#include "trellis/RsrcSpec.h"

#include <cstdint>

// The buttons that close a dialog: OK confirms (Enter too), Cancel cancels
// (Escape too).
inline constexpr WidgetID kOKButtonWidgetID = 0x602;
inline constexpr WidgetID kCancelButtonWidgetID = 0x603;

// What a dialog's own subject tells when its window opens, after its widgets'
// observers attached: kDialogOpenedMessage on kDialogProtocol, nothing passed.
inline constexpr TSIID kDialogProtocol{0x112};
inline constexpr MessageID kDialogOpenedMessage{0x793};

class IDialog : public ITSUnknown {
public:
    // The stand-in's own choice: no plug-in names the interface by number.
    static constexpr TSIID kDefaultIID{0xFF0620};

    // Closes the window as Cancel would, without asking the controller.
    virtual void Close() = 0;
    // Shows the window modeless.
    virtual void Open(std::int32_t page) = 0;
    // Shows the window as the one modal window: Wait runs it.
    virtual void OpenModal(std::int32_t page) = 0;
    virtual bool16 IsOpen() const = 0;
    // Brings the window to the front.
    virtual void Activate(std::int32_t page) = 0;
    // Runs the modal loop until the dialog closes; answers the widget ID of
    // the button that closed it (kOKButtonWidgetID or kCancelButtonWidgetID).
    virtual WidgetID WaitForDialog(std::int32_t page) = 0;
    // The widget that closed the dialog last; kInvalidWidgetID while open.
    virtual WidgetID ClosedBy() const = 0;
    // Shows an open dialog's window (a window state such as 5, SW_SHOW) or
    // hides it (0) and keeps it open; nothing for a closed dialog.
    virtual void Show(std::int32_t windowState, bool16 activate) = 0;
    // Open and not hidden.
    virtual bool16 IsShown() const = 0;

protected:
    ~IDialog() = default;
};

class IDialogMgr : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x11C};

    // A dialog of the kind given (1: a plain dialog) built from the view the
    // specification names, counted; null when the view cannot be built or has
    // no dialog at its root. `closeOnEnter` and `closeOnEscape` let Enter and
    // Escape stand for OK and Cancel.
    virtual IDialog* CreateNewDialog(const RsrcSpec& spec, std::int32_t dialogType, bool16 closeOnEnter,
                                     bool16 closeOnEscape) = 0;

protected:
    ~IDialogMgr() = default;
};
