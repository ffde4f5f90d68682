#include "canvas_drawbot/Handles.h"
#include "canvas_nodes/Matrix3x3.h"
#include "canvas_nodes/UI_Node.h"

#include <cmath>
#include <optional>

namespace zelui::ui {

using zelcore::geom::Matrix3x3;
using zelcore::geom::RectRounding;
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

}  // namespace

void UI_Node::DrawChildren(Drawbot& drawbot) {
    const ChildList children = Children();
    for (const CountedRef<UI_Node>& child : children)
        if (!child->IsOSWindow()) DrawChild(child.get(), drawbot);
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
