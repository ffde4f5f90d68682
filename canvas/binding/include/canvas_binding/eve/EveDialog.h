#pragma once

#include "canvas_controls/UI_Dialog.h"
#include "canvas_windows/OS_ViewContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace zeladameve {

// The window of a dialog layout.
class UI_EveDialog : public zelui::ui::UI_Dialog {
public:
    using SizeChanged = std::function<void(const zelui::ui::PointT<float>& contentSize)>;
    using DefaultAction = std::function<void()>;
    using ResponseFunction = std::function<bool(Response)>;

    UI_EveDialog(zelui::drawbot::SupplierInterface* supplier, const std::u16string& title,
                 zelui::ui::PointT<float> size, bool resizable);
    UI_EveDialog(const UI_EveDialog&) = delete;
    UI_EveDialog& operator=(const UI_EveDialog&) = delete;
    ~UI_EveDialog() override;

    void OnResized(const zelui::ui::RectF& bounds) override;
    void AcceptDefault() override;
    // Offers key-downs and key-ups to the key handlers of the dialog's views first.
    bool OnKeyEvent(zelui::ui::UI_Node* target, zelui::ui::KeyboardEvent& event) override;
    void HandleOSEvent(zelui::ui::OS_Event& event) override;

    // The smallest window size the user may drag the dialog to.
    void SetMinimumTrackingSize(long width, long height);
    zelui::ui::PointT<long> GetMinimumTrackingSize() const { return minimumTracking_; }

    bool grow = false;
    std::shared_ptr<SizeChanged> size_changed;
    std::shared_ptr<DefaultAction> default_action;
    std::shared_ptr<ResponseFunction> response_function;

private:
    bool respond(Response response);

    zelui::ui::PointT<long> minimumTracking_{0, 0};
};

// The windowless-looking container of a subview layout: a child window drawn
// by the toolkit, filled and framed.
class UI_EveSubView : public zelui::ui::OS_ViewContainer {
public:
    explicit UI_EveSubView(zelui::drawbot::SupplierInterface* supplier);

    void Draw(zelui::ui::Drawbot& drawbot) override;
    zelui::drawbot::SupplierInterface* GetSupplier() override { return supplier_; }
    bool AcceptsFocus() override { return accepts_focus; }

    bool accepts_focus = true;

private:
    zelui::drawbot::SupplierInterface* supplier_;
};

}  // namespace zeladameve
