/*
 * Builds small view trees over a 100 by 60 bitmap, paints them through UI_Node's drawing functions
 * and checks the result in two ways: by the pixels left on the surface and by how often a view was
 * asked to draw. The draw counts matter because a clipped child leaves no pixel whether it was
 * skipped early or painted in vain. Painting goes from PaintToSurface or the root's Draw down to
 * the views, each of which fills its area in its own coordinates. The tests that clip by hand set
 * the clip on the surface first and then draw the root.
 */
#include "canvas_drawbot/Handles.h"
#include "canvas_nodes/UI_SubView.h"
#include "support/TempDir.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;
using drawbot_testing::rgba;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;
using zelui::drawbot::ColorRGBA;
using zelui::drawbot::SupplierInterface;
using zelui::drawbot::SurfaceInterface;

constexpr ColorRGBA kBlue{0, 0, 1, 1};
constexpr ColorRGBA kGreen{0, 1, 0, 1};
constexpr ColorRGBA kYellow{1, 1, 0, 1};
// Marks views that must not draw, so a single magenta pixel in a picture is a failure.
constexpr ColorRGBA kMagenta{1, 0, 1, 1};

// Fills its whole area, then draws its children.
class FillView : public UI_SubView {
public:
    void Draw(Drawbot& drawbot) override {
        // Counted before painting, so a call is noticed even when the clip swallows the pixels.
        ++draws;
        drawbot.GetSurface()->FillRect(color, GetBounds(false));
        // Comes after the fill, otherwise the view's own colour would cover its children.
        DrawChildren(drawbot);
    }
    ColorRGBA color = kMagenta;
    int draws = 0;
};

// Stands for a native child window: not painted by the toolkit, its area reported.
class NativeView : public UI_SubView {
public:
    // DrawChildren passes over a node that answers true here before it looks at the clip, so Draw
    // below is not reached from there.
    bool IsOSWindow() override { return true; }
    // The area is in this view's own coordinates. The cut-out maps it to the root and from there
    // into the painted node, which is how a window inside a moved group is still cut at the right
    // place.
    void CollectOSChildRects(std::vector<OSChildRect>& rects) override {
        rects.push_back({this, GetBounds(false)});
    }
    void Draw(Drawbot&) override { ++draws; }
    int draws = 0;
};

CountedRef<FillView> fill(RectF bounds, ColorRGBA color) {
    CountedRef<FillView> view = makeView<FillView>(bounds);
    view->color = color;
    return view;
}

// The members depend on their order: the surface is made from the supplier, and both are built
// after the GDI+ session and destroyed before it.
struct PaintedTree : ::testing::Test {
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    // As large as the root below, so root coordinates are pixel coordinates in the checks.
    zelui::utility::SharedPImpl<SurfaceInterface> surface{supplier->MakeBitmapSurface(100, 60)};
    CountedRef<RecordingRootNode> root{new RecordingRootNode({0, 0, 100, 60})};
    testing_support::TempDir dir{L"nodes-paint"};
};

TEST_F(PaintedTree, PaintToSurfaceCutsOutNativeWindowsAndDrawsChildrenInTheirTransforms) {
    // Two native windows, one of them inside a moved group.
    CountedRef<NativeView> native1 = makeView<NativeView>({10, 10, 10, 10});
    CountedRef<UI_SubView> group = makeView<UI_SubView>({60, 0, 40, 60});
    CountedRef<NativeView> native2 = makeView<NativeView>({10, 10, 10, 10});
    group->AddChild(native2.get());
    // Content scaled by 2: the child's (20, 15, 5, 5) lands on (40, 30, 10, 10).
    CountedRef<UI_SubView> zoomed = makeView<UI_SubView>({0, 0, 60, 60});
    zoomed->SetContentTransform({0, 0, 2, 2});
    CountedRef<FillView> scaled = fill({20, 15, 5, 5}, kYellow);
    zoomed->AddChild(scaled.get());
    // Content squeezed to nothing: its child must leave no pixel.
    CountedRef<UI_SubView> squeezed = makeView<UI_SubView>({0, 0, 100, 60});
    // A scale of 0 is not above the smallest drawn scale, so DrawChild returns before it sets the
    // transform or calls Draw.
    squeezed->SetContentTransform({0, 0, 0, 0});
    CountedRef<FillView> vanished = fill({0, 0, 50, 50}, kMagenta);
    squeezed->AddChild(vanished.get());
    for (UI_Node* child : {static_cast<UI_Node*>(native1.get()), static_cast<UI_Node*>(group.get()),
                           static_cast<UI_Node*>(zoomed.get()), static_cast<UI_Node*>(squeezed.get())})
        root->AddChild(child);

    // What was on the surface before stays where the native windows are.
    surface->FillRect(kGreen, {0, 0, 100, 60});
    Drawbot drawbot(supplier.Get(), surface.Get());
    // The cut-out is set on the surface itself before the layer is made, so the layer's blue is
    // kept out of the holes when it is copied back.
    UI_Node::PaintToSurface(drawbot, root.get(), kBlue, true);

    const auto verdict = drawbot_testing::judgeSurface(*surface, dir / L"tree.png");
    // An assertion rather than an expectation, since the probes below read pixels out of this
    // picture.
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    ASSERT_EQ(verdict.width, 100);
    EXPECT_EQ(native1->draws + native2->draws, 0) << "native windows paint themselves";
    EXPECT_EQ(vanished->draws, 0);
    const std::uint32_t green = rgba(0, 255, 0, 255), blue = rgba(0, 0, 255, 255),
                        yellow = rgba(255, 255, 0, 255);
    struct Probe {
        int x, y;
        std::uint32_t expected;
    };
    // The probes sit on both sides of each edge. A rectangle from 10 with width 10 owns pixels 10
    // to 19, so 19 is still green and 20 is blue; the second window starts at 60 + 10 = 70 and
    // ends with 79.
    const Probe probes[] = {
        {10, 10, green},  {19, 19, green},  {70, 10, green}, {79, 19, green},  // both cut-outs
        {9, 9, blue},     {20, 20, blue},   {69, 15, blue},  {80, 15, blue},   // just outside them
        {40, 30, yellow}, {49, 39, yellow}, {39, 35, blue},  {50, 35, blue},   // the scaled child's box
        {45, 29, blue},   {45, 40, blue},   {0, 0, blue},    {99, 59, blue},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(verdict.at(probe.x, probe.y), probe.expected) << probe.x << ", " << probe.y;
    // Counts over the whole picture, because the probes alone could miss a stray pixel of the
    // squeezed child.
    int magentaPixels = 0;
    for (std::uint32_t pixel : verdict.rgba) magentaPixels += pixel == rgba(255, 0, 255, 255);
    EXPECT_EQ(magentaPixels, 0);
}

// Three different tests turn children away. The child at 50 lies beyond the clip's end at 20 plus
// a margin of 2 + 2 * 1 = 4, the hidden one fails the visibility check, and the one of zero width
// touches the clip but has no area for the surface to find visible.
TEST_F(PaintedTree, ChildrenOutsideTheClipAreNotAskedToDraw) {
    CountedRef<FillView> inside = fill({0, 0, 10, 10}, kYellow);
    CountedRef<FillView> outside = fill({50, 40, 10, 10}, kYellow);
    CountedRef<FillView> hidden = fill({0, 0, 10, 10}, kMagenta);
    hidden->SetVisible(false);
    CountedRef<FillView> flat = fill({0, 0, 0, 10}, kMagenta);
    for (UI_Node* child : {static_cast<UI_Node*>(inside.get()), static_cast<UI_Node*>(outside.get()),
                           static_cast<UI_Node*>(hidden.get()), static_cast<UI_Node*>(flat.get())})
        root->AddChild(child);
    Drawbot drawbot(supplier.Get(), surface.Get());
    UI_Node::ClipToRect(drawbot, {0, 0, 20, 20});
    root->Draw(drawbot);
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(flat->draws, 0);
}

TEST_F(PaintedTree, ChildrenOfScaledAndMirroredContentAreDrawnWhenTheyReachIntoTheClip) {
    struct Case {
        ScaleOffsetMatrix content;
        RectF child;
        int draws;
    };
    // Each content is offset then scale, so 5 at scale 3 and offset 1.5 lands on 16.5. The last
    // two cases are nearer to the clip than its margin, so the surface decides: -30 + 29.5 = -0.5
    // rounds outward to 0 and only touches the clip, while 0.5 rounds outward to 1 and reaches
    // into it.
    const Case cases[] = {
        {{1.5f, 0, 3, 3}, {5, 2, 4, 4}, 1},         // 16.5 to 28.5: a child unit inside
        {{1.5f, 0, 3, 3}, {30, 2, 4, 4}, 0},        // 91.5 onward
        {{0, 0, 0.1f, 0.1f}, {190, 0, 20, 20}, 1},  // 19 to 21
        {{0, 0, 0.1f, 0.1f}, {400, 0, 20, 20}, 0},
        {{40, 0, -1, 1}, {0, 0, 10, 10}, 0},   // mirrored onto 30 to 40
        {{40, 0, -1, 1}, {25, 0, 10, 10}, 1},  // mirrored onto 5 to 15
        {{0, 0, 1, 1}, {-30, -30, 29.5f, 29.5f}, 0},
        {{0, 0, 1, 1}, {-30, -30, 30.5f, 30.5f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.child.x << " at scale " << c.content.scaleX);
        CountedRef<UI_SubView> group = makeView<UI_SubView>({0, 0, 100, 60});
        group->SetContentTransform(c.content);
        CountedRef<FillView> child = fill(c.child, kYellow);
        group->AddChild(child.get());
        root->AddChild(group.get());
        {
            Drawbot drawbot(supplier.Get(), surface.Get());
            // Gives the surface its clip back at the end of the block, so one case's clip does not
            // narrow the next one's.
            zelui::drawbot::SurfaceStateGuard state(*surface);
            UI_Node::ClipToRect(drawbot, {0, 0, 20, 20});
            root->Draw(drawbot);
        }
        EXPECT_EQ(child->draws, c.draws);
        // Leaves the root empty for the next case, whose draw would otherwise visit this group
        // too.
        root->RemoveChild(group.get());
    }
}

TEST_F(PaintedTree, ClipToNodeBoundsKeepsAChildInsideItself) {
    // A child that fills more than its bounds, clipped to them.
    class Overflowing : public UI_SubView {
    public:
        void Draw(Drawbot& drawbot) override {
            UI_Node::ClipToNodeBounds(drawbot, this);
            // Reaches from -50 to 150 in the child's coordinates, far past its 10 by 10 bounds, so
            // only the clip can hold it in.
            drawbot.GetSurface()->FillRect(kYellow, {-50, -50, 200, 200});
        }
    };
    CountedRef<Overflowing> child = makeView<Overflowing>({30, 20, 10, 10});
    root->AddChild(child.get());
    Drawbot drawbot(supplier.Get(), surface.Get());
    UI_Node::PaintToSurface(drawbot, root.get(), ColorRGBA{}, false);
    const auto verdict = drawbot_testing::judgeSurface(*surface, dir / L"clipped.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    // The box is left, top, right and bottom with the far edges exclusive: 30 + 10 = 40 and 20 +
    // 10 = 30. A painted background would have widened it to the whole surface.
    EXPECT_EQ(std::vector<int>(verdict.box, verdict.box + 4), (std::vector<int>{30, 20, 40, 30}));
}

}  // namespace
