#pragma once

#include "canvas_controls/UI_Button.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"
#include "canvas_windows/OS_Dialog.h"

#include <functional>
#include <memory>
#include <string>

namespace zelui::ui {

// A form's dialog: Enter presses the default button, Escape and the close button
// cancel, the result tells which, and a response callback may keep it open.
class UI_Dialog : public OS_Dialog {
public:
    enum Response : int { kResponseCancel = 0, kResponseOK = 1 };
    // Answers true to keep the dialog open.
    using ResponseFunction = std::function<bool(Response)>;

    UI_Dialog(zelui::drawbot::SupplierInterface* supplier, const std::u16string& title, int x, int y,
              PointT<float> size, bool resizable, UI_Node* parent);
    ~UI_Dialog() override;

    virtual void SetResult(int result) { result_ = result; }
    virtual void OnOK();
    virtual void OnCancel();

    bool IsToolkitPainted() override { return true; }
    zelui::drawbot::SupplierInterface* GetSupplier() override { return supplier_; }
    bool AcceptsFocus() override { return true; }
    bool FilterKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    void AcceptDefault() override;
    void Cancel() override;
    void OnClose() override { OnCancel(); }

    void SetDefaultButton(UI_Button* button);
    void SetCancelButton(UI_Button* button);
    void SetResponse(ResponseFunction response) { response_ = std::move(response); }
    int GetResult() const { return result_; }
    // Centred, then moved into the work area of its monitor.
    void RestoreWindowPlacement();

private:
    void respond(Response response);
    void connectButton(CountedRef<UI_Button>& slot, UI_Button* button, void (UI_Dialog::*action)());
    UI_Button* findShownDefaultButton(UI_Node* node);

    std::string defaultName_ = "UI_Dialog";
    zelui::drawbot::SupplierInterface* supplier_;
    CountedRef<UI_Button> defaultButton_;
    CountedRef<UI_Button> cancelButton_;
    int result_ = 0;
    Theme::ChangeListeners::Handler themeListener_;
    ResponseFunction response_;
    std::unique_ptr<UI_NodeManager::AddAndRemoveKeyEventFilterNode> keyFilterEntry_;
    std::vector<ControlChangedHandlers::Handler> buttonHandlers_;
};

}  // namespace zelui::ui
