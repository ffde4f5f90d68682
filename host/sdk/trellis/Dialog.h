#pragma once

// The host's dialog (IDialog on the root boss of a dialog's view): a real
// top-level window of the panel kind showing the view's widgets; OK asks the
// controller to validate and apply, Cancel tells it the user cancelled.
#include "lintel/CTSUnknown.h"
#include "lintel/ISubject.h"
#include "trellis/CDialogEventHandler.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IEventHandler.h"

#include <windows.h>

namespace trellis {

class Dialog final : public CTSUnknown<IDialog> {
public:
    explicit Dialog(ITSUnknown* boss);
    ~Dialog() override;

    void Close() override;
    void Open(std::int32_t page) override;
    void OpenModal(std::int32_t page) override;
    bool16 IsOpen() const override { return window_ != nullptr; }
    void Activate(std::int32_t page) override;
    WidgetID WaitForDialog(std::int32_t page) override;
    WidgetID ClosedBy() const override { return closedBy_; }
    void Show(std::int32_t windowState, bool16 activate) override;
    bool16 IsShown() const override;

    // What the dialog manager made it from.
    void Configure(const RsrcSpec& spec, bool16 closeOnEnter, bool16 closeOnEscape);
    HWND Window() const { return window_; }
    // A button that closes the dialog was used: OK validates and applies,
    // Cancel cancels. Done after the event that asked for it.
    void Request(WidgetID button);
    // Enter and Escape, when the dialog lets them close it.
    bool16 HandleKey(std::uint32_t key);

private:
    class ButtonObserver final : public IObserver {
    public:
        explicit ButtonObserver(Dialog& dialog) : dialog_(dialog) {}
        ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
        void AddRef() override {}
        void Release() override {}
        void Update(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) override;

    private:
        Dialog& dialog_;
    };

    void show();
    void attachButtons(bool attach);
    void finish(WidgetID button);
    void confirm();

    RsrcSpec spec_;
    bool16 closeOnEnter_ = kTrue;
    bool16 closeOnEscape_ = kTrue;
    HWND window_ = nullptr;
    WidgetID closedBy_ = kInvalidWidgetID;
    ButtonObserver buttons_{*this};
    friend LRESULT CALLBACK dialogProcedure(HWND, UINT, WPARAM, LPARAM);
};

// The root of a dialog's view: takes Enter and Escape that no widget took.
using DialogEventHandler = CDialogEventHandler;

// The view of the open dialog in the window, counted; null for another window.
ITSUnknown* dialogViewOfWindow(HWND window);
// The window of the open dialog whose view is the widget's boss; null for none.
HWND dialogWindowOfView(ITSUnknown* view);
std::int32_t openDialogCount();

}  // namespace trellis
