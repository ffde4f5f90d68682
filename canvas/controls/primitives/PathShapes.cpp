/*
 * Supplies the path building, filling and stroking helpers that the other primitives draw with.
 * The path functions add figures to a path the caller owns, while the fill and stroke functions
 * build a path and a brush or pen and draw at once. Code that changes the clip or transform does
 * so under a SurfaceStateScope, which pairs a save with a restore.
 */
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

using zelui::drawbot::BrushP;
using zelui::drawbot::FillType;
using zelui::drawbot::PathInterface;
using zelui::drawbot::PathP;
using zelui::drawbot::PenP;

SurfaceStateScope::SurfaceStateScope(Drawbot& drawbot) : drawbot_(drawbot) {
    drawbot_.GetSurface()->SaveState();
}

// Restoring in the destructor covers early returns too, and nested scopes unwind in reverse order,
// as a stack of saved states needs.
SurfaceStateScope::~SurfaceStateScope() { drawbot_.GetSurface()->RestoreState(); }

// A null map or a missing entry gives the id back unchanged. The lookup is a single step: with 5
// mapped to 7 and 7 to 9, asking for 5 gives 7.
ColorID LookupColorOverride(const ColorOverrideMap* overrides, ColorID id) {
    if (!overrides) return id;
    const auto entry = overrides->find(id);
    return entry == overrides->end() ? id : entry->second;
}

void AddRectToPath(PathInterface& path, const RectF& rect) {
    path.MoveTo(PointT<float>{rect.x, rect.y});
    path.LineTo(PointT<float>{rect.x + rect.width, rect.y});
    path.LineTo(PointT<float>{rect.x + rect.width, rect.y + rect.height});
    path.LineTo(PointT<float>{rect.x, rect.y + rect.height});
    path.ClosePath();
}

// A corner is rounded when both sides meeting there are set. The radius is not limited here, so
// callers must keep it within half the width and height, as DrawOutlineBox does.
void AddRoundedRectToPath(const RectF& rect, const SideFlags& sides, PathInterface& path, float r) {
    if (r < 1.1920929e-7f) return AddRectToPath(path, rect);
    const float x = rect.x, y = rect.y, right = x + rect.width, bottom = y + rect.height;
    const bool topLeft = sides.top && sides.left, topRight = sides.top && sides.right;
    const bool bottomRight = sides.bottom && sides.right, bottomLeft = sides.bottom && sides.left;
    // The path starts where the bottom-left arc will end, so closing it adds no stray edge across
    // that corner.
    path.MoveTo(PointT<float>{x, bottomLeft ? bottom - r : bottom});
    if (topLeft) {
        path.LineTo(PointT<float>{x, y + r});
        // Angles run clockwise from the right. With x and y at 0 and r at 4, this arc goes from 0,
        // 4 to 4, 0 around 4, 4.
        path.AddArc({x + r, y + r}, r, 180, 90);
    } else {
        path.LineTo(PointT<float>{x, y});
    }
    if (topRight) {
        path.LineTo(PointT<float>{right - r, y});
        path.AddArc({right - r, y + r}, r, 270, 90);
    } else {
        path.LineTo(PointT<float>{right, y});
    }
    if (bottomRight) {
        path.LineTo(PointT<float>{right, bottom - r});
        path.AddArc({right - r, bottom - r}, r, 0, 90);
    } else {
        path.LineTo(PointT<float>{right, bottom});
    }
    if (bottomLeft) {
        path.LineTo(PointT<float>{x + r, bottom});
        path.AddArc({x + r, bottom - r}, r, 90, 90);
    } else {
        path.LineTo(PointT<float>{x, bottom});
    }
    path.ClosePath();
}

void FillRectColor(const RectF& rect, Drawbot& drawbot, const ColorRGBA& color) {
    PathP path(*drawbot.GetSupplier());
    AddRectToPath(*path, rect);
    BrushP brush(*drawbot.GetSupplier(), color);
    drawbot.GetSurface()->FillPath(*brush, *path, FillType::Winding);
}

void FillRoundedRect(const SideFlags& sides, Drawbot& drawbot, const RectF& rect, const ColorRGBA& color,
                     float radius) {
    PathP path(*drawbot.GetSupplier());
    AddRoundedRectToPath(rect, sides, *path, radius);
    BrushP brush(*drawbot.GetSupplier(), color);
    drawbot.GetSurface()->FillPath(*brush, *path, FillType::Winding);
}

void StrokeRoundedRect(const SideFlags& sides, Drawbot& drawbot, const RectF& rect, const ColorRGBA& color,
                       float radius, float width) {
    // A pen straddles its path, so moving the path in by half the width keeps the stroke inside
    // rect: width 1 on a 10-wide box at 0 runs the path from 0.5 to 9.5. The radius therefore
    // applies to the middle of the stroke, not its outer edge.
    RectF inset = rect;
    inset.x += width * 0.5f;
    inset.y += width * 0.5f;
    inset.width -= width;
    inset.height -= width;
    PathP path(*drawbot.GetSupplier());
    AddRoundedRectToPath(inset, sides, *path, radius);
    PenP pen(*drawbot.GetSupplier(), color, width);
    drawbot.GetSurface()->StrokePath(*pen, *path);
}

void DrawBandLine(const RectF& rect, Drawbot& drawbot, const ColorRGBA& color) {
    PathP path(*drawbot.GetSupplier());
    // The pen is as thick as the rectangle is high, so a line through the middle covers the band
    // from top to bottom.
    path->MoveTo(PointT<float>{rect.x, rect.y + rect.height / 2});
    path->LineTo(PointT<float>{rect.x + rect.width, rect.y + rect.height / 2});
    PenP pen(*drawbot.GetSupplier(), color, rect.height);
    drawbot.GetSurface()->StrokePath(*pen, *path);
}

// Before the transform, the band is r wide and runs down the right side of a box 2r wide and
// length high with its top-left corner at p, curling towards p.x at both ends. Turned and
// mirrored, it extends left from p along the top of the box; with vertical and mirrored set, it
// lies on the left side.
void FillEdgeBand(Drawbot& drawbot, const PointT<float>& p, float r, float length, bool vertical,
                  bool mirrored, const ColorRGBA& color) {
    SurfaceStateScope state(drawbot);
    zelcore::geom::Matrix3x3 transform;
    const float e = vertical ? -1.0f : 1.0f;
    if (!vertical) transform.RotateAbout(90, p.x, p.y);
    if (mirrored) transform.ScaleAbout(e, -e, p.x, p.y);
    drawbot.GetSurface()->ConcatTransform(transform);
    // The straight part between the two end curves; length must be at least 2 * r for it not to
    // turn negative.
    const float f = length - 2 * r;
    PathP path(*drawbot.GetSupplier());
    path->MoveTo(p);
    path->LineTo(PointT<float>{p.x + r, p.y});
    path->AddArc({p.x + r, p.y + r}, r, 270, 90);
    path->LineTo(PointT<float>{p.x + 2 * r, p.y + r + f});
    path->AddArc({p.x + r, p.y + r + f}, r, 0, 90);
    path->LineTo(PointT<float>{p.x, p.y + 2 * r + f});
    path->AddArc({p.x, p.y + r + f}, r, 90, -90);
    // This second figure runs the opposite way round to the first, so under Winding it cancels the
    // area between the first figure's closing line and the inner edge.
    path->MoveTo(PointT<float>{p.x + r, p.y + r + f});
    path->LineTo(PointT<float>{p.x + r, p.y + r});
    path->AddArc({p.x, p.y + r}, r, 0, -90);
    path->ClosePath();
    BrushP brush(*drawbot.GetSupplier(), color);
    drawbot.GetSurface()->FillPath(*brush, *path, FillType::Winding);
}

}  // namespace zelui::ui
