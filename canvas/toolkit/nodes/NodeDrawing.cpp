#include "canvas_drawbot/Handles.h"
#include "canvas_nodes/Matrix3x3.h"
#include "canvas_nodes/UI_Node.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelui::ui {

using zelcore::geom::Matrix3x3;
using zelcore::geom::RectRounding;
using zelcore::geom::ToFloatRect;
using zelcore::geom::ToLongRect;
using zelui::drawbot::AntiAliasPolicy;
using zelui::drawbot::FillType;
using zelui::drawbot::PathP;
using zelui::drawbot::SurfaceInterface;
using zelui::drawbot::SurfaceP;
using zelui::drawbot::SurfaceStateGuard;

namespace {

// Below this a scale squeezes the child to nothing; drawing it would only divide by it.
constexpr float kSmallestDrawnScale = 1e-6f;

// Saving the surface state and setting a child's transform cost far more than the
// child itself when thousands of children sit outside a clipping parent. The clip box
// is read once per pass, and a child that lies clearly outside it is passed over with
// plain arithmetic. The test errs outward by more than the surface's own rounding of
// the clip in the child's units, so a child the surface would find visible is never
// passed over, and what is drawn stays the same.
class ClipBox {
public:
    explicit ClipBox(SurfaceInterface& surface) : box_(surface.GetClipBounds()) {}

    bool ClearlyMisses(UI_Node& child, const ScaleOffsetMatrix& toParent) const {
        const RectF bounds = ToFloatRect(ToLongRect(child.GetBounds(false), RectRounding::Outward));
        const PointT<float> a = toParent.Map({bounds.x, bounds.y});
        const PointT<float> b = toParent.Map(bounds.BottomRight());
        // A child without finite corners is left to the surface's own test.
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            return false;
        const float margin = 2.0f + 2.0f * std::max(std::fabs(toParent.scaleX), std::fabs(toParent.scaleY));
        const float left = static_cast<float>(box_.x) - margin, top = static_cast<float>(box_.y) - margin;
        const float right = static_cast<float>(box_.x + box_.width) + margin;
        const float bottom = static_cast<float>(box_.y + box_.height) + margin;
        return std::max(a.x, b.x) < left || std::min(a.x, b.x) > right || std::max(a.y, b.y) < top ||
               std::min(a.y, b.y) > bottom;
    }

private:
    RectL box_;
};

}  // namespace

void UI_Node::DrawChildren(Drawbot& drawbot) {
    const ChildList children = Children();
    std::optional<ClipBox> clip;
    for (const CountedRef<UI_Node>& child : children) {
        if (child->IsOSWindow() || !child->IsVisible()) continue;
        if (!clip) clip.emplace(*drawbot.GetSurface());
        if (clip->ClearlyMisses(*child, child->GetTransformToParent())) continue;
        DrawChild(child.get(), drawbot);
    }
}

void UI_Node::DrawChild(UI_Node* child, Drawbot& drawbot) {
    if (!child->IsVisible()) return;
    CountedRef<UI_Node> held(child);
    SurfaceInterface& surface = *drawbot.GetSurface();
    SurfaceStateGuard state(surface);
    const ScaleOffsetMatrix toParent = child->GetTransformToParent();
    if (!(std::fabs(toParent.scaleX) > kSmallestDrawnScale &&
          std::fabs(toParent.scaleY) > kSmallestDrawnScale))
        return;
    surface.ConcatTransform(Matrix3x3::FromScaleOffset(toParent));
    if (surface.IsRectVisible(ToLongRect(child->GetBounds(false), RectRounding::Outward)))
        child->Draw(drawbot);
}

void UI_Node::ClipToRect(Drawbot& drawbot, const RectF& rect) {
    PathP path(*drawbot.GetSupplier());
    path->AddRect(rect);
    drawbot.GetSurface()->ClipToPath(*path, FillType::Winding);
}

void UI_Node::ClipToNodeBounds(Drawbot& drawbot, UI_Node* node) {
    ClipToRect(drawbot, node->GetBounds(false));
}

namespace {

// The node's area with every native child window's area as a hole (even-odd), so the
// toolkit never paints over a native window.
void cutOutNativeChildren(Drawbot& drawbot, UI_Node* node) {
    std::vector<OSChildRect> natives;
    node->CollectOSChildRects(natives);
    if (natives.empty()) return;
    PathP path(*drawbot.GetSupplier());
    path->AddRect(node->GetBounds(false));
    for (const OSChildRect& native : natives)
        path->AddRect(node->RootToLocalRect(native.node->LocalToRootRect(native.rect)));
    drawbot.GetSurface()->ClipToPath(*path, FillType::Alternate);
}

}  // namespace

void UI_Node::PaintToSurface(Drawbot& drawbot, UI_Node* node, const zelui::drawbot::ColorRGBA& background,
                             bool useLayer) {
    CountedRef<UI_Node> held(node);
    cutOutNativeChildren(drawbot, node);
    SurfaceInterface& surface = *drawbot.GetSurface();
    if (!surface.IsRectVisible(node->GetIntBounds(false))) return;
    SurfaceStateGuard state(surface);
    // The layer is copied into the surface when its handle goes, before the state returns.
    std::optional<SurfaceP> layer;
    if (useLayer) layer.emplace(*drawbot.GetSupplier(), surface);
    Drawbot target(drawbot.GetSupplier(), layer ? layer->Get() : &surface);
    target.GetSurface()->SetAntiAliasPolicy(AntiAliasPolicy::AntiAlias);
    if (background.alpha > 0) target.GetSurface()->FillRect(background, node->GetBounds(false));
    node->DrawChildren(target);
}

}  // namespace zelui::ui
