#pragma once

#include "canvas_windows/OS_DialogViewContainer.h"

#include <string>
#include <vector>

namespace zelui::ui {

// A top-level dialog window made from a template built in memory, with a modal loop
// of its own that disables the owner and the owner's other windows while it runs.
// Its nodes live in one content container.
class OS_Dialog : public OS_Window {
public:
    OS_Dialog(const std::u16string& title, int x, int y, PointT<float> size, bool resizable, UI_Node* parent);
    ~OS_Dialog() override;

    virtual void RunModal();
    virtual void BeginModal();
    // Dispatches what is queued, until the queue is empty or the dialog is dismissed.
    virtual void PumpMessages();
    virtual void EndModal();
    virtual void AcceptDefault() {}
    virtual void Cancel() {}
    virtual void OnClose() {}
    virtual void Dismiss() { done_ = true; }
    virtual void ModalLoop();

    void HandleOSEvent(OS_Event& event) override;

    // On the parent's window unless it is minimized, else on the first monitor.
    void Center();

    OS_DialogViewContainer* GetContent() const { return content_.get(); }
    UI_Node* GetParentNodeGiven() const { return parent_; }
    bool IsModal() const { return modal_; }
    bool IsDone() const { return done_; }

private:
    struct DisabledWindow {
        HWND window;
        bool wasEnabled;
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UI_Node* parent_;
    bool done_ = false;
    CountedRef<OS_DialogViewContainer> content_;
    std::vector<DisabledWindow> disabledWindows_;
    bool modal_ = false;
    HWND previousActive_ = nullptr;
    int minTrackWidth_, minTrackHeight_, maxTrackWidth_, maxTrackHeight_;
    bool onModalStack_ = false;
};

}  // namespace zelui::ui
