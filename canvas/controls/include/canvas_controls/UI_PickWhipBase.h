#pragma once

#include "canvas_controls/WhipPainter.h"
#include "canvas_nodes/PointT.h"

#include <functional>

namespace zelui::ui {

// The rubber band from an anchor to the cursor while a pick whip is dragged.
class UI_PickWhipBase {
public:
    virtual ~UI_PickWhipBase() = default;

    // Erases the line and gives the cursor back when this whip hid it.
    virtual void EndWhip();
    // Draws the line and hides the cursor when not yet active.
    virtual void BeginWhip();
    // The anchor in screen coordinates.
    virtual zelcore::geom::PointT<float> GetAnchor() = 0;
    virtual void ResetLine();
    // Moves the line's far end to the cursor.
    virtual void UpdateWhip();
    virtual void WhipFinished() {}

    // Null paints on the desktop window.
    void SetPainter(WhipPainter* painter) { painter_ = painter; }
    bool IsActive() const { return active_; }
    bool IsLineShown() const { return lineShown_; }
    void SetActive(bool active) { active_ = active; }

protected:
    virtual zelcore::geom::PointT<float> CursorPosition();
    void DrawWhipLine(const zelcore::geom::PointT<float>& from, const zelcore::geom::PointT<float>& to);
    // Retracts a curve from the cursor to the anchor, slowed when `slow`; each
    // step is shown for its time and erased.
    void SnapBack(bool slow);

private:
    // Runs `paint` on the installed painter, or on one over the desktop window.
    void WithPainter(const std::function<void(WhipPainter&)>& paint);

    bool active_ = false;
    bool lineShown_ = false;
    bool cursorHidden_ = false;
    // A line of no length still leaves the pen's dot, so what was drawn is erased
    // whatever its ends.
    bool lineDrawn_ = false;
    zelcore::geom::PointT<float> lineStart_{0, 0};
    zelcore::geom::PointT<float> lineEnd_{0, 0};
    WhipPainter* painter_ = nullptr;
};

}  // namespace zelui::ui
