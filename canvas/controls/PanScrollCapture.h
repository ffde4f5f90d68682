#pragma once

#include "canvas_controls/UI_ScrollView.h"
#include "canvas_nodes/InputCapture.h"

namespace zelui::ui {

// Cursors of a view that can be panned, and of one being panned.
constexpr std::int32_t kCursorPanReady = 13;
constexpr std::int32_t kCursorPanning = 14;

void SetResourceCursor(std::int32_t cursorId);

// Dragging a scroll view's content by hand: every move scrolls from where the
// press found it, and a cancel puts it back exactly.
class PanScrollCapture : public InputCapture {
public:
    PanScrollCapture(const MouseEvent& press, UI_ScrollView* view);

    void OnBegin() override;
    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;
    bool AdjustCursor(const PointT<float>&, std::uint8_t) override;

    UI_ScrollView* GetScrollView() const;

private:
    ValueRange horizontal_, vertical_;
    PointT<float> last_;
};

}  // namespace zelui::ui
