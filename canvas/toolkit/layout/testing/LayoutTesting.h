#pragma once

#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/UI_SubView.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <utility>

namespace layout_testing {

using namespace zelui::ui;

// The top of a test tree: a visible view that hands out the test's supplier.
class RootView : public UI_SubView {
public:
    explicit RootView(zelui::drawbot::SupplierInterface* supplier = nullptr) : supplier_(supplier) {}
    zelui::drawbot::SupplierInterface* GetSupplier() override { return supplier_; }

private:
    zelui::drawbot::SupplierInterface* supplier_;
};

// A visible view of a given size that asks for a given ideal size.
class SizedView : public UI_SubView {
public:
    explicit SizedView(std::pair<float, float> ideal = {0, 0}) : ideal_(ideal) {}
    std::pair<float, float> CalcIdealSize(Drawbot&) override { return ideal_; }
    void SetIdeal(std::pair<float, float> ideal) { ideal_ = ideal; }

private:
    std::pair<float, float> ideal_;
};

// A visible root of 800 by 600. Views are shown and sized only once held: a
// view holds itself while it changes, and would go with a count of 0.
inline CountedRef<RootView> makeRoot(zelui::drawbot::SupplierInterface* supplier = nullptr) {
    CountedRef<RootView> root(new RootView(supplier));
    root->SetVisible(true);
    root->SetBounds({0, 0, 800, 600});
    return root;
}

// Adds a new view to the parent, shown and sized; the tree keeps it alive.
template <typename Node, typename... Args>
Node* addNew(UI_Container& parent, Args&&... args) {
    auto* node = new Node(std::forward<Args>(args)...);
    CountedRef<UI_Node> held(node);
    parent.AddChild(node);
    return node;
}

inline SizedView* addSized(UI_Container& parent, RectF bounds, std::pair<float, float> ideal = {0, 0}) {
    auto* node = addNew<SizedView>(parent, ideal);
    node->SetVisible(true);
    node->SetBounds(bounds);
    return node;
}

// GDI+ and a supplier for the cases that measure; every report fails the case.
class MeasuringTest : public ::testing::Test {
protected:
    MeasuringTest() { errors->throwOnReport = false; }
    ~MeasuringTest() override {
        for (const auto& report : errors->reports) ADD_FAILURE() << "reported " << report.messageKey;
    }

    core_testing::ScopedRecordingErrorManager errors;
    drawbot_testing::GdiPlusSession gdiplus;
    zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier = drawbot_testing::makeSupplier();
};

}  // namespace layout_testing
