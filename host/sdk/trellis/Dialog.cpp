/*
 * Runs a dialog boss as a window of its own. show() has the controller fill the fields, opens a
 * panel window, puts dialogProcedure in front of its procedure, takes a reference on the boss and
 * starts observing the widgets. Buttons, keys and the close box post a request, which
 * dialogProcedure later turns into confirm() or Close(); both end in finish(), which undoes what
 * show() set up. The list of open dialogs is shared by the window and view lookups and by the
 * callback that closes what is left when the host stops.
 */
#include "Dialog.h"

#include "DialogScripts.h"
#include "GuardedCall.h"
#include "PanelWindow.h"
#include "TrellisModule.h"
#include "WidgetEvents.h"
#include "WidgetObservers.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/HostControl.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogController.h"
#include "trellis/IPanelControlData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace trellis {
namespace {

// A request to close, posted so that it runs after the event that made it.
constexpr UINT kRequestMessage = WM_APP + 0x20;
// These properties tie a window to its Dialog and to the procedure it had before; dialogProcedure
// looks both up for each message.
constexpr const wchar_t* kDialogProperty = L"TrellisDialog";
constexpr const wchar_t* kWindowProcedureProperty = L"TrellisDialogWindowProcedure";
constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 200;

// Holds plain pointers: show() adds one after taking its reference on the boss, and finish()
// removes it before giving that reference back.
std::vector<Dialog*>& openDialogs() {
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

// True while closeOpenDialogs is registered, so one registration serves however many dialogs open;
// the callback clears it, and a later show() can register again.
bool closedAtStop = false;

// A dialog still open when the host stops goes as Cancel would have it go.
void closeOpenDialogs() {
    closedAtStop = false;
    // Walks a copy, because Close() reaches finish(), which erases the dialog from the list
    // itself.
    for (Dialog* dialog : std::vector<Dialog*>(openDialogs())) dialog->Close();
}

std::wstring titleOf(ITSUnknown* root) {
    const InterfacePtr<ITextControlData> text(root, ITextControlData::kDefaultIID);
    if (!text) return {};
    // The view holds the title's key; what a stream reads is not taken for one.
    TSString title = text->GetString();
    title.SetTranslatable(kTrue);
    title.Translate();
    return title.GrabTString();
}

SIZE sizeOf(ITSUnknown* root) {
    const InterfacePtr<IControlView> view(root, IControlView::kDefaultIID);
    if (!view) return {kDialogWidth, kDialogHeight};
    const TSRect frame = view->GetFrame();
    const double width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Written as a negated test so that a NaN size, which fails every comparison, also takes the
    // default: a frame 0 wide or 5000 high opens at 300 by 200.
    if (!(width >= 1 && height >= 1 && width <= 4096 && height <= 4096)) return {kDialogWidth, kDialogHeight};
    // Adding a half before the cast rounds to the nearest pixel: 240.4 gives 240 and 240.5 gives
    // 241.
    return {static_cast<LONG>(width + 0.5), static_cast<LONG>(height + 0.5)};
}

}  // namespace

// In front of the panel window's own procedure: closing requests, and the
// title bar's close box as Cancel.
LRESULT CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before anything else, since WM_NCDESTROY removes the properties below while the final
    // call still needs the procedure.
    const auto panelProcedure = reinterpret_cast<WNDPROC>(GetPropW(window, kWindowProcedureProperty));
    auto* dialog = static_cast<Dialog*>(GetPropW(window, kDialogProperty));
    if (message == kRequestMessage && dialog) {
        const auto button = static_cast<WidgetID>(wParam);
        // Any button other than OK counts as Cancel. Either call may let go of the last reference
        // to the dialog, so it is not touched afterwards.
        if (button == kOKButtonWidgetID)
            dialog->confirm();
        else
            dialog->Close();
        return 0;
    }
    if (message == WM_CLOSE && dialog) {
        // Returning without the default handling keeps the window alive until the posted request
        // runs and finish() destroys it.
        dialog->Request(kCancelButtonWidgetID);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemovePropW(window, kDialogProperty);
        RemovePropW(window, kWindowProcedureProperty);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(panelProcedure));
    }
    return CallWindowProcW(panelProcedure, window, message, wParam, lParam);
}

Dialog::Dialog(ITSUnknown* boss) : CTSUnknown(boss) {}

// An open dialog holds its boss, so the window never outlives it.
Dialog::~Dialog() = default;

void Dialog::Configure(const RsrcSpec& spec, bool16 closeOnEnter, bool16 closeOnEscape) {
    spec_ = spec;
    closeOnEnter_ = closeOnEnter;
    closeOnEscape_ = closeOnEscape;
}

void Dialog::Open(std::int32_t) { show(); }

// Every window runs on the one user-interface thread: a modal dialog differs
// only in that WaitForDialog runs its loop.
void Dialog::OpenModal(std::int32_t) { show(); }

void Dialog::Activate(std::int32_t) {
    if (window_) SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void Dialog::Show(std::int32_t windowState, bool16 activate) {
    if (!window_) return;
    if (windowState == SW_HIDE) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    // Without activation the requested state is dropped: a maximized state, for instance, is shown
    // as SW_SHOWNOACTIVATE.
    ShowWindow(window_, activate ? windowState : SW_SHOWNOACTIVATE);
}

bool16 Dialog::IsShown() const { return window_ && IsWindowVisible(window_) ? kTrue : kFalse; }

// Cancels without validating: the controller hears of it while the window is still there, and its
// result is not looked at.
void Dialog::Close() {
    if (!window_) return;
    const InterfacePtr<IDialogController> controller(Boss(), IDialogController::kDefaultIID);
    if (controller) guardedCall("UserCancelled", 0, [&] { return controller->UserCancelled(), 0; });
    finish(kCancelButtonWidgetID);
}

void Dialog::show() {
    // A dialog already open only comes to the front; its fields are not initialized again and no
    // second reference is taken.
    if (window_) {
        Activate(0);
        return;
    }
    closedBy_ = kInvalidWidgetID;
    const InterfacePtr<IDialogController> controller(Boss(), IDialogController::kDefaultIID);
    if (controller)
        guardedCall("InitializeDialogFields", 0,
                    [&] { return controller->InitializeDialogFields(GetExecutionContextSession()), 0; });
    // Size and title are read after the controller has run, so what it changed in them counts.
    const SIZE size = sizeOf(Boss());
    HWND window = openPanelWindow(trellisModule(), titleOf(Boss()), size.cx, size.cy);
    if (!window) return;
    // Both properties must be set before the procedure is swapped, as dialogProcedure passes
    // messages on through the stored one.
    SetPropW(window, kDialogProperty, this);
    SetPropW(window, kWindowProcedureProperty,
             reinterpret_cast<HANDLE>(GetWindowLongPtrW(window, GWLP_WNDPROC)));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogProcedure));
    window_ = window;
    // The host keeps an open dialog, whoever made it, until it closes.
    Boss()->AddRef();
    openDialogs().push_back(this);
    if (!closedAtStop && LintelHostRunning()) {
        LintelCallBeforeStop(closeOpenDialogs);
        closedAtStop = true;
    }
    routeWidgetEvents(window);
    attachButtons(true);
    attachWidgetObservers(Boss());
    // Observers set up what depends on the moment of opening (a movie's
    // address, say) once every widget is in place and watched.
    if (const InterfacePtr<ISubject> subject(Boss(), ISubject::kDefaultIID); subject)
        subject->Change(kDialogOpenedMessage, kDialogProtocol, nullptr);
}

// Attaching and detaching must pair up, because the subjects are given the address of buttons_,
// which lives in this dialog. A dialog may lack either button.
void Dialog::attachButtons(bool attach) {
    const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
    if (!children) return;
    for (const WidgetID button : {kOKButtonWidgetID, kCancelButtonWidgetID}) {
        const InterfacePtr<ISubject> subject(children->FindWidget(button), ISubject::kDefaultIID);
        if (!subject) continue;
        if (attach)
            subject->AttachObserver(&buttons_, kButtonProtocol);
        else
            subject->DetachObserver(&buttons_, kButtonProtocol);
    }
}

void Dialog::ButtonObserver::Update(MessageID change, ISubject* subject, TSIID protocol, void*) {
    // This is the broadcast CButtonEventHandler makes for a completed click; the generic button's
    // comes under another protocol and closes nothing.
    if (change != kTurnedOnMessage || protocol != kButtonProtocol || !subject) return;
    const InterfacePtr<IControlView> view(subject, IControlView::kDefaultIID);
    if (view) dialog_.Request(view->GetWidgetID());
}

void Dialog::Request(WidgetID button) {
    // Posting lets the button or key handler that asked return before the dialog under it goes.
    if (window_) PostMessageW(window_, kRequestMessage, static_cast<WPARAM>(button), 0);
}

bool16 Dialog::HandleKey(std::uint32_t key) {
    if (!window_) return kFalse;
    if (key == VK_RETURN && closeOnEnter_) {
        Request(kOKButtonWidgetID);
        return kTrue;
    }
    if (key == VK_ESCAPE && closeOnEscape_) {
        Request(kCancelButtonWidgetID);
        return kTrue;
    }
    return kFalse;
}

// A value the controller refuses keeps the dialog open for the user to mend.
void Dialog::confirm() {
    if (!window_) return;
    const InterfacePtr<IDialogController> controller(Boss(), IDialogController::kDefaultIID);
    if (controller) {
        ITSUnknown* context = GetExecutionContextSession();
        const WidgetID refused = guardedCall("ValidateDialogFields", kOKButtonWidgetID,
                                             [&] { return controller->ValidateDialogFields(context); });
        // kInvalidWidgetID means that every field was accepted; any other ID stops here, before
        // anything is applied.
        if (refused != kInvalidWidgetID) return;
        guardedCall("ApplyDialogFields", 0,
                    [&] { return controller->ApplyDialogFields(context, kOKButtonWidgetID), 0; });
    }
    finish(kOKButtonWidgetID);
}

// The last thing the dialog does: the boss it lets go may be its last reference.
void Dialog::finish(WidgetID button) {
    // Keeps the Release() below to one for each show().
    if (!window_) return;
    closedBy_ = button;
    detachWidgetObservers(Boss());
    attachButtons(false);
    // Cleared before the window is destroyed, so messages sent during destruction find the dialog
    // closed and Request() or Close() does nothing.
    HWND window = std::exchange(window_, nullptr);
    std::erase(openDialogs(), this);
    if (IsWindow(window)) DestroyWindow(window);
    Boss()->Release();
}

WidgetID Dialog::WaitForDialog(std::int32_t) {
    if (!window_) OpenModal(0);
    // A dialog that could not open answers as Cancel.
    if (!window_) return kCancelButtonWidgetID;
    const bool scripted = runDialogScript(*this, spec_.plugin, spec_.id);
    runThreadMessages();
    if (!window_) return closedBy_;
    // Reads, for example, "modal dialog 77/1200 ran without a script: cancelled". Cancelling here
    // gives the caller an answer and leaves no modal dialog open behind it.
    const std::string what =
        "modal dialog " + std::to_string(spec_.plugin.Get()) + "/" + std::to_string(spec_.id) +
        (scripted ? " left open by its script" : " ran without a script") + ": cancelled";
    LintelReportViolation(what.c_str());
    Close();
    return closedBy_;  // the caller's reference keeps the dialog
}


ITSUnknown* dialogViewOfWindow(HWND window) {
    for (Dialog* dialog : openDialogs())
        if (dialog->Window() == window) return dialog->QueryInterface(kBossIID);
    return nullptr;
}

HWND dialogWindowOfView(ITSUnknown* view) {
    // Both sides are compared by their kBossIID pointer, so any interface of the dialog's boss
    // will do as the view; a null view matches nothing.
    const InterfacePtr<ITSUnknown> boss(view, kBossIID);
    for (Dialog* dialog : openDialogs()) {
        const InterfacePtr<ITSUnknown> own(dialog->QueryInterface(kBossIID));
        if (boss && own.get() == boss.get()) return dialog->Window();
    }
    return nullptr;
}

// Hidden dialogs count too, since Show(SW_HIDE) leaves them in the list.
std::int32_t openDialogCount() { return static_cast<std::int32_t>(openDialogs().size()); }

}  // namespace trellis

bool16 CDialogEventHandler::HandleEvent(const WidgetEvent& event) {
    if (event.kind != WidgetEventKind::KeyDown) return kFalse;
    const InterfacePtr<IDialog> dialog(Boss(), IDialog::kDefaultIID);
    // The cast is unchecked: a boss with this handler must have a trellis::Dialog as its IDialog.
    return dialog ? static_cast<trellis::Dialog*>(dialog.get())->HandleKey(event.key) : kFalse;
}
