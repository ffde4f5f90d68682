/*
 * Draws slider thumbs as stacks of filled polygons. DrawSliderThumb settles the direction, clips
 * to the thumb and takes the working area from SliderGroove, then hands over to a drawing function
 * for that kind of pointer. Those functions ask the outline functions for points and fill them
 * from back to front: shadow, rim or focus outline, outer face, inner face, highlight. A small
 * part number says which layer is being filled and, with the state bits, selects its theme
 * colours. Right pointers are left pointers mirrored, and left pointers are upright houses turned
 * on their side.
 */
#include "canvas_controls/SliderPrimitives.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_SliderT.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/Matrix3x3.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_theme/Theme.h"

#include <cmath>
#include <vector>

namespace zelui::ui {

using zelcore::geom::Matrix3x3;
using zelui::drawbot::AntiAliasPolicy;
using zelui::drawbot::BrushP;
using zelui::drawbot::FillType;
using zelui::drawbot::PathInterface;
using zelui::drawbot::PathP;

namespace {

// The offset unit and the width of a pointer's tip.
constexpr float u = 1.0f;
constexpr float s = 1.0f;

using Points = std::vector<PointT<float>>;

// The named coordinates of a rectangle the shapes are built from.
struct Frame {
    explicit Frame(const RectF& r)
        : x(r.x),
          y(r.y),
          w(r.width),
          h(r.height),
          X(r.x + r.width),
          Y(r.y + r.height),
          cx(r.x + r.width / 2),
          cy(r.y + r.height / 2) {}
    // Capital X and Y are the far edges, x and y the near ones, and cx and cy the centre.
    float x, y, w, h, X, Y, cx, cy;
};

// A negative n shrinks the rectangle: 0, 0, 10, 10 with -1 gives 1, 1, 8, 8. The result is not
// clamped, so a side under 2 would turn negative.
RectF grown(const RectF& r, float n) { return {r.x - n, r.y - n, r.width + 2 * n, r.height + 2 * n}; }

Points rectangle(const RectF& r) {
    const Frame f(r);
    return {{f.x, f.y}, {f.X, f.y}, {f.X, f.Y}, {f.x, f.Y}};
}

// One shape and its bands.
struct PointerShape {
    // The drawing code calls outline at several sizes: on the area for the outer face, on the area
    // shrunk by u for the inner face and on the area grown by u for the focus outline.
    Points (*outline)(const RectF&);
    // Called on the shrunken area, so the band lies on the inner face.
    Points (*highlight)(const RectF&);
    // This and lowerShadow are called on the area itself and reach beyond its lower edge.
    Points (*lowerRim)(const RectF&);
    Points (*lowerShadow)(const RectF&);
    // What lies under the focus outline.
    Points (*focusShadow)(const RectF&);
};

// Points up and down, with tips s wide and straight sides in the middle third. A 12 by 18
// rectangle at 0, 0 has tips from 5.5 to 6.5 and side corners at y 6 and 12.
Points octagon(const RectF& r) {
    const Frame f(r);
    return {{f.cx - s / 2, f.Y}, {f.cx + s / 2, f.Y}, {f.X, f.y + 2 * f.h / 3}, {f.X, f.y + f.h / 3},
            {f.cx + s / 2, f.y}, {f.cx - s / 2, f.y}, {f.x, f.y + f.h / 3},     {f.x, f.y + 2 * f.h / 3}};
}

// Follows the two upper slopes: the outer edge is the octagon's own top, and the inner edge is
// drawn in by u and meets in a single point below the tip.
Points octagonHighlight(const RectF& r) {
    const Frame f(r);
    return {{f.x, f.y + f.h / 3}, {f.x + u, f.y + f.h / 3}, {f.cx, f.y + u},    {f.X - u, f.y + f.h / 3},
            {f.X, f.y + f.h / 3}, {f.cx + s / 2, f.y},      {f.cx - s / 2, f.y}};
}

// The strip between the octagon's lower edge and the same edge dropped by u.
Points octagonLowerRim(const RectF& r) {
    const Frame f(r);
    const float low = f.y + 2 * f.h / 3;
    return {{f.x, low},     {f.x, low + u}, {f.cx - s / 2, f.Y + u}, {f.cx + s / 2, f.Y + u},
            {f.X, low + u}, {f.X, low},     {f.cx + s / 2, f.Y},     {f.cx - s / 2, f.Y}};
}

// Reaches u out at the sides and 2 * u down at the tip. The rim painted after it covers the part
// nearest the octagon, so a thinner line remains visible.
Points octagonLowerShadow(const RectF& r) {
    const Frame f(r);
    const float high = f.y + f.h / 3, low = f.y + 2 * f.h / 3;
    return {{f.x, high + u},
            {f.x - u, high + u},
            {f.x - u, low + u},
            {f.cx - s / 2, f.Y + 2 * u},
            {f.cx + s / 2, f.Y + 2 * u},
            {f.X + u, low + u},
            {f.X + u, high + u},
            {f.X, high + u},
            {f.X, low},
            {f.cx + s / 2, f.Y},
            {f.cx - s / 2, f.Y},
            {f.x, low}};
}

// A solid shape rather than a band, as the focus outline painted over it hides everything but the
// part dropped below. The flat top at the first third is hidden the same way.
Points octagonSilhouette(const RectF& r) {
    const Frame f(r);
    // Rounding puts the lower side corners on whole coordinates.
    const float low = RoundHalfUp(f.y + 2 * f.h / 3 + u);
    return {{f.x, f.y + f.h / 3},    {f.x, low}, {f.cx - s / 2, f.Y + u},
            {f.cx + s / 2, f.Y + u}, {f.X, low}, {f.X, f.y + f.h / 3}};
}

Points lyingOctagon(const RectF& r) {
    const Frame f(r);
    return {{f.x, f.cy + s / 2}, {f.x, f.cy - s / 2}, {f.x + f.w / 3, f.y}, {f.X - f.w / 3, f.y},
            {f.X, f.cy - s / 2}, {f.X, f.cy + s / 2}, {f.X - f.w / 3, f.Y}, {f.x + f.w / 3, f.Y}};
}

// A ring open at the bottom edge.
Points lyingOctagonHighlight(const RectF& r) {
    const Frame f(r);
    // The first seven points go over the top from the left tip to the lower right, and the others
    // come back u further in. The stretch between the two lower corners is left without a band.
    return {{f.x, f.cy + s / 2},      {f.x, f.cy - s / 2},      {f.x + f.w / 3, f.y},
            {f.X - f.w / 3, f.y},     {f.X, f.cy - s / 2},      {f.X, f.cy + s / 2},
            {f.X - f.w / 3, f.Y},     {f.X - f.w / 3, f.Y - u}, {f.X - u, f.cy},
            {f.X - f.w / 3, f.y + u}, {f.x + f.w / 3, f.y + u}, {f.x + u, f.cy},
            {f.x + f.w / 3, f.Y - u}, {f.x + f.w / 3, f.Y}};
}

// A band u thick along the lower outline, lowered by down. The rim uses 0 and the shadow u, so
// they stack without overlapping: with the bottom edge at 20, the rim covers 20 to 21 and the
// shadow 21 to 22 there.
Points lyingOctagonRimAt(const RectF& r, float down) {
    const Frame f(r);
    const float edge = f.cy + s / 2 + down;
    return {
        {f.x, edge},     {f.x + f.w / 3, f.Y + down},     {f.X - f.w / 3, f.Y + down},     {f.X, edge},
        {f.X, edge + u}, {f.X - f.w / 3, f.Y + down + u}, {f.x + f.w / 3, f.Y + down + u}, {f.x, edge + u}};
}

Points lyingOctagonLowerRim(const RectF& r) { return lyingOctagonRimAt(r, 0); }
Points lyingOctagonLowerShadow(const RectF& r) { return lyingOctagonRimAt(r, u); }

Points downPointer(const RectF& r) {
    const Frame f(r);
    // Rounding up puts the shoulders, where the sides start to taper, on a whole coordinate: y 1
    // and height 15 give a centre of 8.5 and shoulders at 9.
    const float k = std::ceil(f.cy);
    return {{f.x, f.y}, {f.X, f.y}, {f.X, k}, {f.cx + s / 2, f.Y}, {f.cx - s / 2, f.Y}, {f.x, k}};
}

Points downPointerHighlight(const RectF& r) { return rectangle({r.x, r.y, r.width, u}); }

// Unlike the octagon's rim this is the full silhouette with its lower part dropped by u, so it
// must be painted before the face that covers most of it.
Points downPointerLowerRim(const RectF& r) {
    const Frame f(r);
    const float k = std::ceil(f.cy);
    return {{f.x, f.y},  {f.X, f.y}, {f.X, k + u}, {f.cx + s / 2, f.Y + u}, {f.cx - s / 2, f.Y + u},
            {f.x, k + u}};
}

// Starts 2 * u below the top, so no shadow shows beside the upper edge, then runs u wider on both
// sides and 2 * u lower.
Points downPointerLowerShadow(const RectF& r) {
    const Frame f(r);
    const float k = std::ceil(f.cy);
    return {{f.x - u, f.y + 2 * u},      {f.X + u, f.y + 2 * u},      {f.X + u, k + u},
            {f.cx + s / 2, f.Y + 2 * u}, {f.cx - s / 2, f.Y + 2 * u}, {f.x - u, k + u}};
}

// Points up, its walls rising from the base by half the height rounded up: a height of 15 gives
// walls of 8. Being taken from the height alone, the wall length does not depend on where the
// rectangle lies.
Points house(const RectF& r) {
    const Frame f(r);
    const float q = std::ceil(f.h / 2);
    return {{f.x, f.Y}, {f.X, f.Y}, {f.X, f.Y - q}, {f.cx + s / 2, f.y}, {f.cx - s / 2, f.y}, {f.x, f.Y - q}};
}

Points houseHighlight(const RectF& r) {
    const Frame f(r);
    const float q = std::ceil(f.h / 2);
    return {{f.x, f.Y - q}, {f.x + u, f.Y - q},  {f.cx, f.y + u},    {f.X - u, f.Y - q},
            {f.X, f.Y - q}, {f.cx + s / 2, f.y}, {f.cx - s / 2, f.y}};
}

// The functions are listed in the order of PointerShape's fields; a swap would still compile, as
// their signatures are the same.
constexpr PointerShape kOctagon{octagon, octagonHighlight, octagonLowerRim, octagonLowerShadow,
                                octagonSilhouette};
// The lower rim doubles as the focus shadow. Built on the grown area, it follows the underside of
// the focus outline.
constexpr PointerShape kLyingOctagon{lyingOctagon, lyingOctagonHighlight, lyingOctagonLowerRim,
                                     lyingOctagonLowerShadow, lyingOctagonLowerRim};
constexpr PointerShape kDownPointer{downPointer, downPointerHighlight, downPointerLowerRim,
                                    downPointerLowerShadow, downPointerLowerRim};

// Needs at least one point, as front() on an empty vector is undefined.
PathP polygon(Drawbot& drawbot, const Points& points) {
    PathP path(*drawbot.GetSupplier());
    path->MoveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path->LineTo(points[i]);
    path->ClosePath();
    return path;
}

void fillPart(Drawbot& drawbot, const Points& points, int type, int state) {
    PathP path = polygon(drawbot, points);
    ThumbPartFill(drawbot, *path, type, state);
}

// The gradient is measured over a separate rectangle, not over the polygon's own bounds.
void fillFace(Drawbot& drawbot, const Points& points, int type, int state, const RectF& over) {
    PathP path = polygon(drawbot, points);
    ThumbFaceGradient(type, drawbot, *path, state, over);
}

void drawPolygonPointer(Drawbot& drawbot, const PointerShape& shape, int state, const RectF& area) {
    const RectF outer = grown(area, u), inner = grown(area, -u);
    if (state & kDrawFocused) {
        // Focus replaces the rim with a full outline u larger than the area. The face then hides
        // its middle and leaves a ring.
        fillPart(drawbot, shape.focusShadow(outer), 3, state);
        fillPart(drawbot, shape.outline(outer), 5, state);
    } else {
        fillPart(drawbot, shape.lowerShadow(area), 3, state);
        fillPart(drawbot, shape.lowerRim(area), 4, state);
    }
    fillFace(drawbot, shape.outline(area), 0, state, area);
    // The inner face is u smaller, so the outer face remains visible as a border around it.
    fillFace(drawbot, shape.outline(inner), 1, state, inner);
    fillPart(drawbot, shape.highlight(inner), 2, state);
}

void drawUpPointer(Drawbot& drawbot, int state, const RectF& thumb, const SliderGrooveAreas& areas) {
    const RectF& area = areas.area;
    // The shadow starts just below the groove's top edge, so nothing dark shows beside the sloping
    // tip. With an area from y 3 to 21 and the groove at 12, it runs from 13 to 23, and the
    // unfocused rim inside it from 14 to 22.
    const float top = areas.groove.y + u;
    const RectF shadow{thumb.x, top, thumb.width, (area.y + area.height + 2 * u) - top};
    fillPart(drawbot, rectangle(shadow), 3, state);
    if (state & kDrawFocused)
        fillPart(drawbot, house(grown(area, u)), 5, state);
    else
        fillPart(drawbot, rectangle(grown(shadow, -u)), 4, state);
    fillFace(drawbot, house(area), 0, state, area);
    const RectF inner = grown(area, -u);
    fillFace(drawbot, house(inner), 1, state, inner);
    fillPart(drawbot, houseHighlight(inner), 2, state);
}

// Draws in the frame of a house built on `r` turned to point left: its tip on r's
// left edge at mid-height, its base along r's right edge. `draw` gets the rectangle
// the upright house is built on.
template <typename Draw>
void turnedLeft(Drawbot& drawbot, const RectF& r, Draw draw) {
    SurfaceStateScope state(drawbot);
    Matrix3x3 turn;
    turn.RotateAbout(-90, r.x, r.y);
    // The turn about the corner leaves the shape above r, so it has to be moved down by r's
    // height.
    turn.Translate(0, r.height);
    drawbot.GetSurface()->ConcatTransform(turn);
    // Width and height swap because the house is still upright here: an r 20 wide and 10 high
    // needs a house 10 wide and 20 high.
    draw(RectF{r.x, r.y, r.height, r.width});
}

void drawLeftPointer(Drawbot& drawbot, int state, const RectF& area) {
    // The offsets are made before turning, so they are in screen directions and the shadow falls
    // downwards, not towards the pointer's base.
    const RectF shadow{area.x, area.y + 2 * u, area.width + u, area.height};
    turnedLeft(drawbot, shadow, [&](const RectF& r) { fillPart(drawbot, house(r), 3, state); });
    if (state & kDrawFocused) {
        turnedLeft(drawbot, grown(area, u), [&](const RectF& r) { fillPart(drawbot, house(r), 5, state); });
    } else {
        const RectF rim{area.x, area.y + u, area.width, area.height};
        turnedLeft(drawbot, rim, [&](const RectF& r) { fillPart(drawbot, house(r), 4, state); });
    }
    // The gradient rectangle is the upright one, so the colours turn with the shape and run
    // between the tip and the base.
    turnedLeft(drawbot, area, [&](const RectF& r) { fillFace(drawbot, house(r), 0, state, r); });
    turnedLeft(drawbot, grown(area, -u), [&](const RectF& r) {
        fillFace(drawbot, house(r), 1, state, r);
        fillPart(drawbot, houseHighlight(r), 2, state);
    });
}

struct FaceColors {
    ColorID first, last;
    // Where along the gradient the mean of the two colours sits, from 0 to 1.
    float middle;
    bool downward;
};

// The outer face reacts to the disabled bit alone. For the inner face disabled beats pressed and
// pressed beats hovered; pressing also reverses the direction of the gradient.
FaceColors faceColors(int type, int state) {
    if (type == 0)
        return (state & kDrawDisabled) ? FaceColors{187, 188, 0.4121f, true}
                                       : FaceColors{185, 186, 0.4121f, true};
    if (state & kDrawDisabled) return {191, 192, 0.4011f, false};
    if (state & kDrawDown) return {193, 194, 0.6293f, true};
    if (state & kDrawHovered) return {195, 196, 0.4011f, false};
    return {189, 190, 0.4011f, false};
}

}  // namespace

// Handles types 2 to 5 and draws nothing for others; the faces, types 0 and 1, belong to
// ThumbFaceGradient. When several state bits are set, the order is disabled, pressed, hovered.
void ThumbPartFill(Drawbot& drawbot, PathInterface& path, int type, int state) {
    const bool disabled = state & kDrawDisabled, down = state & kDrawDown, hovered = state & kDrawHovered;
    ColorID id = kNoColorID;
    switch (type) {
    case 2:
        id = disabled ? 198 : down ? 199 : hovered ? 200 : 197;
        break;
    case 3:
        id = disabled ? 202 : down ? 203 : hovered ? 204 : 201;
        break;
    case 4:
        id = disabled ? 206 : 205;
        break;
    case 5:
        id = 207;
        break;
    default:
        return;
    }
    BrushP brush(*drawbot.GetSupplier(), ThemeGetColor(id));
    drawbot.GetSurface()->FillPath(*brush, path, FillType::Winding);
}

void ThumbFaceGradient(int type, Drawbot& drawbot, PathInterface& path, int state, const RectF& r) {
    if (type != 0 && type != 1) return;
    const FaceColors c = faceColors(type, state);
    const ColorRGBA first = ThemeGetColor(c.first), last = ThemeGetColor(c.last);
    if (!drawbot.GetSupplier()->SupportsLinearShader()) {
        // Without gradient support the face gets one flat blend of its two colours, weighted by
        // the theme's brightness, or evenly when there is no theme.
        const float brightness = GetTheme() ? GetTheme()->GetBrightness() : 0.5f;
        BrushP brush(*drawbot.GetSupplier(), ColorLerp(last, first, brightness));
        return drawbot.GetSurface()->FillPath(*brush, path, FillType::Winding);
    }
    const PointT<float> top{r.x, r.y}, bottom{r.x, r.y + r.height};
    const ColorRGBA colors[3] = {first, ColorMean(first, last), last};
    const float positions[3] = {0.0f, c.middle, 1.0f};
    // Swapping the end points reverses the gradient while the stop positions stay as they are.
    // Over a height of 20, a middle of 0.4121 running down falls 8.242 from the top, and 0.4011
    // running up falls 8.022 from the bottom.
    FillPathThreeStopGradient(path, colors, drawbot, c.downward ? top : bottom, c.downward ? bottom : top,
                              positions);
}

void DrawSliderThumb(Drawbot& drawbot, int state, int direction, const RectF& rect, bool withTrack) {
    // Out-of-range values become a right pointer before SliderGroove sees them, so the area and
    // the shape agree.
    if (direction < X_POINTER_UP || direction > Y_POINTER_LEFT_AND_RIGHT) direction = Y_POINTER_RIGHT;
    SurfaceStateScope scope(drawbot);
    drawbot.GetSurface()->SetAntiAliasPolicy(AntiAliasPolicy::AntiAlias);
    // Clipping happens before any mirroring, so it is set in the caller's coordinates.
    UI_Node::ClipToRect(drawbot, rect);
    const SliderGrooveAreas areas = SliderGroove(rect, direction, withTrack);
    switch (direction) {
    case X_POINTER_UP:
        return drawUpPointer(drawbot, state, rect, areas);
    case X_POINTER_DOWN:
        return drawPolygonPointer(drawbot, kDownPointer, state, areas.area);
    case X_POINTER_UP_AND_DOWN:
        return drawPolygonPointer(drawbot, kOctagon, state, areas.area);
    case Y_POINTER_LEFT:
        return drawLeftPointer(drawbot, state, areas.area);
    case Y_POINTER_LEFT_AND_RIGHT:
        return drawPolygonPointer(drawbot, kLyingOctagon, state, areas.area);
    default: {
        // The left pointer mirrored across the thumb's vertical centre line.
        Matrix3x3 mirror;
        // For a thumb 20 wide at x 0, a point at 3 moves to 17. The transforms set later by
        // turnedLeft build on this one.
        mirror.ScaleAbout(-1, 1, rect.x + rect.width / 2, 0);
        drawbot.GetSurface()->ConcatTransform(mirror);
        return drawLeftPointer(drawbot, state, areas.area);
    }
    }
}

}  // namespace zelui::ui
