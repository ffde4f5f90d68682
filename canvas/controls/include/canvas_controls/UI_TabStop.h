#pragma once

#include "canvas_controls/UI_ControlView.h"
#include "canvas_nodes/InputCapture.h"

#include <utility>

namespace zelui::drawbot {
class PathInterface;
}

namespace zelui::ui {

class UI_JustifySelectionPopup;

// The tab stops of a paragraph as a ruler edits them. Kinds: 0 left, 1 centre,
// 2 right. Setting index = count appends a stop.
class TabStopModel : public zelcore::utility::RefCountedObject {
public:
    virtual std::pair<int, float> GetTabStop(int index) = 0;
    virtual void SetTabStop(int index, int kind, float position) = 0;
    virtual void RemoveTabStop(int index) = 0;
    virtual int GetTabStopCount() = 0;
    // Control units per model unit; 0 or less leaves positions unscaled.
    virtual float GetScale() = 0;
};

// A text ruler: stop markers along its top, numbered ticks below. A click on the
// marker strip adds a stop, a drag moves it, and a drag off the ruler removes it.
class UI_TabStop : public UI_ControlView {
public:
    static constexpr float kMarkerStripHeight = 12;
    static constexpr float kNearDistance = 8;
    // How far right of its x a stop's marker reaches.
    static constexpr float kMarkerWidth = 6;

    static constexpr std::intptr_t kHoverTimer = 17;

    explicit UI_TabStop(TabStopModel* model);
    ~UI_TabStop() override;

    RectF MarkerStripRect();
    int NearestTabStop(float position);
    static bool IsNearStop(float a, float b) { return std::abs(a - b) < kNearDistance; }
    void AddStopAt(float position, int kind);
    float ToModel(float x);
    float ToControl(float position);

    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnTimer(std::intptr_t argument) override;
    void Draw(Drawbot& drawbot) override;

    // The alignment pop-up over the hovered stop; false when it does not open.
    bool ShowJustifyPopup();
    void HideJustifyPopup();
    UI_JustifySelectionPopup* GetJustifyPopup() { return justifyPopup_.get(); }
    // The pop-up's choice for the hovered stop.
    void SetHoveredStopKind(int kind);

    // The steps of a gesture, from the capture or the ruler's own events.
    void OnDrag(const PointT<float>& point);
    void OnRelease(const PointT<float>& point);

    int GetDraggedIndex() const { return draggedIndex_; }
    int GetHoverIndex() const { return hoverIndex_; }
    bool IsDraggedOff() const { return draggedOff_; }
    int defaultKind = 0;

private:
    void onHover(const PointT<float>& point);
    void drawTicks(Drawbot& drawbot, const RectF& bounds);
    void drawStops(Drawbot& drawbot, const RectF& bounds);

    CountedRef<TabStopModel> model_;
    bool draggedOff_ = false;
    int removedKind_ = 0;
    bool pressing_ = false;
    float pressX_ = 0;
    float pressY_ = 0;
    bool moved_ = false;
    int draggedIndex_ = -1;
    int hoverIndex_ = -1;
    CountedRef<UI_JustifySelectionPopup> justifyPopup_;
};

// Follows the pointer from a press on the ruler until the release.
class TabInputCapture : public InputCapture {
public:
    TabInputCapture(const MouseEvent& press, UI_TabStop* ruler);
    bool OnMouseEvent(const MouseEvent& event) override;
    void OnEnd() override;

private:
    bool released_ = false;
};

// One stop marker: a stem with an arrow head, with a bar for left and right stops,
// 1-unit lines within UI_TabStop::kMarkerWidth right of x; black, or white when
// highlighted.
void DrawTabStopMarker(Drawbot& drawbot, int kind, float x, float y, bool highlighted);
// The marker's lines, added to a path.
void AddTabStopMarker(zelui::drawbot::PathInterface& path, int kind, float x, float y);

// The ruler's tick spacing: 1 / scale in whole steps, at least 1; a scale that is
// not above 0 or not finite counts as 1.
long long TickStride(float scale);

}  // namespace zelui::ui
