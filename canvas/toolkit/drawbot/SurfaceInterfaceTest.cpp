/*
 * Checks what SurfaceInterface builds out of its own drawing calls, and how the owning handles
 * behave when a supplier throws. A surface double writes the arguments it is given into vectors
 * and counters; a test calls a shared operation such as DrawTruncatedText and then reads what was
 * recorded. No platform drawing takes place: sizes come from fixed font and image doubles, so the
 * expected results can be worked out by hand. The handle test uses a supplier double that throws
 * an int for nearly everything, which shows what the handle constructors ask for and what they
 * leave behind.
 */
#include "canvas_drawbot/SurfaceInterface.h"

#include "canvas_drawbot/Drawbot.h"
#include "canvas_drawbot/Handles.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace zelui::drawbot;
using zelcore::geom::Matrix3x3;

// A surface that records what the interface's own operations ask of it; its
// visible area is one rectangle.
class RecordingSurface : public SurfaceInterface {
public:
    void SaveState() override { ++saves; }
    void RestoreState() override { ++restores; }
    void FillRect(const ColorRGBA&, const RectT<float>&) override {}
    void FillPath(BrushInterface&, PathInterface&, FillType fillType) override { filled.push_back(fillType); }
    void StrokePath(PenInterface&, PathInterface&) override {}
    void FillPathWithShader(ShaderInterface&, PathInterface&, FillType) override {}
    void ClipToPath(PathInterface&, FillType) override {}
    RectT<long> GetClipBounds() override { return visible; }
    // Answers yes when at least one whole unit of the rectangle lies inside visible. The count
    // tells how many probes TrimToVisible made.
    bool IsRectVisible(const RectT<long>& rect) override {
        ++visibilityQuestions;
        // Intersect changes the rectangle it is called on, so it works on a copy.
        RectT<long> shown = rect;
        shown.Intersect(visible);
        return shown.width >= 1 && shown.height >= 1;
    }
    void ConcatTransform(const Matrix3x3&) override {}
    Matrix3x3 GetTransform() override { return {}; }
    float MeasureTextWidth(FontInterface&, const wchar_t*, std::int32_t) override { return 0; }
    void DrawImage(ImageInterface&, const RectT<float>& rect, float opacity) override {
        imageRects.push_back(rect);
        opacities.push_back(opacity);
    }
    ImageP GetImage() override { return {}; }
    void SetInterpolationPolicy(InterpolationPolicy) override {}
    InterpolationPolicy GetInterpolationPolicy() override { return InterpolationPolicy::NearestNeighbor; }
    void SetAntiAliasPolicy(AntiAliasPolicy) override {}
    AntiAliasPolicy GetAntiAliasPolicy() override { return AntiAliasPolicy::None; }
    void Flush() override {}
    void DrawText(BrushInterface&, FontInterface&, const wchar_t* text, const PointT<float>& origin,
                  TextAlignment alignment) override {
        texts.push_back(text);
        origins.push_back(origin);
        alignments.push_back(alignment);
    }
    void DrawTextInBoxImpl(BrushInterface&, FontInterface&, const wchar_t* text, const RectT<float>&,
                           TextAlignment) override {
        boxTexts.push_back(text);
    }

    // A test may overwrite this before it calls TrimToVisible; GetClipBounds and IsRectVisible
    // both read it, so their answers agree.
    RectT<long> visible{0, 0, 100, 100};
    int saves = 0, restores = 0, visibilityQuestions = 0;
    std::vector<std::wstring> texts, boxTexts;
    std::vector<PointT<float>> origins;
    std::vector<TextAlignment> alignments;
    std::vector<FillType> filled;
    std::vector<RectT<float>> imageRects;
    std::vector<float> opacities;
};

// A text is ten units wide per character, so truncation limits can be checked by counting
// characters.
class TenUnitFont : public FontInterface {
public:
    float GetAscent() override { return 8; }
    float GetDescent() override { return 2; }
    float MeasureWidth(const wchar_t* text, std::int32_t length) override {
        // A negative length means the text ends at its zero, so L"ABC" with -1 gives 30. That
        // branch needs a real pointer, as wcslen reads it.
        return 10.0f * static_cast<float>(length < 0 ? std::wcslen(text) : length);
    }
    float MeasureHeight(const wchar_t*, float, std::int32_t) override { return 10; }
};

class PlainBrush : public BrushInterface {};

// Width and height differ, so swapping them would show in the rectangle the image is drawn into.
class SizedImage : public ImageInterface {
public:
    std::uint32_t GetWidth() override { return 7; }
    std::uint32_t GetHeight() override { return 3; }
};

TEST(SurfaceInterfaceOperations, TruncatedTextIsDrawnThroughDrawText) {
    RecordingSurface surface;
    TenUnitFont font;
    PlainBrush brush;
    const wchar_t* text = L"ABCDEFGHIJKLMNOP";
    // The 16 characters measure 160, far over the limit of 1, yet with None the whole text comes
    // out.
    surface.DrawTruncatedText(brush, font, text, {5, 20}, TextAlignment::Center, TextTruncation::None, 1);
    // 115 has room for 11 characters. The ellipsis takes one and the other ten are split into
    // seven in front and three behind: ABCDEFG, the ellipsis and NOP, 110 wide.
    surface.DrawTruncatedText(brush, font, text, {5, 20}, TextAlignment::Right,
                              TextTruncation::EllipsisInMiddle, 115);
    // 45 holds four characters, so three letters and the ellipsis remain at 40; a fifth would make
    // 50.
    surface.DrawTruncatedText(brush, font, text, {5, 20}, TextAlignment::Left, TextTruncation::EllipsisAtEnd,
                              45);
    // 160 is within 1000, so nothing is cut.
    surface.DrawTruncatedText(brush, font, text, {5, 20}, TextAlignment::Left, TextTruncation::CutAtEnd,
                              1000);
    EXPECT_EQ(surface.texts, (std::vector<std::wstring>{text, L"ABCDEFG\u2026NOP", L"ABC\u2026", text}));
    // Index 1 is the call with the ellipsis in the middle: shortening the text must not change its
    // alignment or origin.
    EXPECT_EQ(surface.alignments[1], TextAlignment::Right);
    EXPECT_EQ(surface.origins[1], (PointT<float>{5, 20}));
}

TEST(SurfaceInterfaceOperations, ImagesAtAPointTakeTheirOwnSize) {
    RecordingSurface surface;
    SizedImage image;
    // Only a point is given, so the 7 and 3 have to come from the image. The position 2.5, -1
    // shows that it is neither rounded nor clamped.
    surface.DrawImageAt(image, {2.5f, -1}, 0.25f);
    ASSERT_EQ(surface.imageRects.size(), 1u);
    EXPECT_EQ(surface.imageRects[0], (RectT<float>{2.5f, -1, 7, 3}));
    EXPECT_EQ(surface.opacities[0], 0.25f);
}

TEST(SurfaceInterfaceOperations, BoxTextAndFillsOfAnotherSurfaceAreForwarded) {
    RecordingSurface surface, target;
    TenUnitFont font;
    PlainBrush brush;
    surface.DrawTextInBox(brush, font, L"boxed", {0, 0, 50, 50}, TextAlignment::Center);
    EXPECT_EQ(surface.boxTexts, (std::vector<std::wstring>{L"boxed"}));
    // The path only has to exist so that it can be passed by reference; RecordingSurface::FillPath
    // does not look at it.
    class NoPath : public PathInterface {
        void MoveTo(const PointT<long>&) override {}
        void MoveTo(const PointT<float>&) override {}
        void LineTo(const PointT<long>&) override {}
        void LineTo(const PointT<float>&) override {}
        void CurveTo(const PointT<long>&, const PointT<long>&, const PointT<long>&) override {}
        void CurveTo(const PointT<float>&, const PointT<float>&, const PointT<float>&) override {}
        void AddRect(const RectT<long>&) override {}
        void AddRect(const RectT<float>&) override {}
        void AddArc(const PointT<float>&, float, float, float) override {}
        void ClosePath() override {}
    } path;
    // Called on surface but naming target: the fill must land in target's list alone, with its
    // fill type kept.
    surface.FillPathOf(&target, brush, path, FillType::Alternate);
    EXPECT_TRUE(surface.filled.empty());
    EXPECT_EQ(target.filled, (std::vector<FillType>{FillType::Alternate}));
}

TEST(SurfaceInterfaceOperations, TrimToVisibleNarrowsBothAxes) {
    struct Case {
        RectT<long> visible, rect, trimmed;
    };
    // In the first row the visible area spans x 10 to 40 and y 20 to 60, and the larger rectangle
    // shrinks to it. Where nothing shows, the result is empty and sits at the far corner: {0, 0,
    // 5, 100} becomes {5, 100, 0, 0}. The last row leaves one visible unit to be found within 100.
    const Case cases[] = {
        {{10, 20, 30, 40}, {0, 0, 100, 100}, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {15, 25, 5, 5}, {15, 25, 5, 5}},  // already inside
        {{10, 20, 30, 40}, {0, 0, 5, 100}, {5, 100, 0, 0}},  // nothing visible: both edges meet
        {{10, 20, 30, 40}, {0, 70, 100, 5}, {100, 75, 0, 0}},
        {{0, 0, 1, 1}, {-50, -50, 100, 100}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        RecordingSurface surface;
        surface.visible = c.visible;
        EXPECT_EQ(surface.TrimToVisible(c.rect), c.trimmed) << c.rect.x << "," << c.rect.y;
        // Halving a length of 100 takes about seven steps, so four edges need about 28 questions.
        // Walking unit by unit would need 50 for the left edge of the last row alone.
        EXPECT_LT(surface.visibilityQuestions, 40) << "bisection, not a walk";
    }
}

TEST(SurfaceInterfaceOperations, StateGuardRestoresAlsoWhenUnwinding) {
    RecordingSurface surface;
    try {
        // Saves on construction and restores in its destructor, which runs as the exception leaves
        // the block, before the handler.
        SurfaceStateGuard guard(surface);
        throw 7;
    } catch (int) {}
    EXPECT_EQ(surface.saves, 1);
    EXPECT_EQ(surface.restores, 1);
    Drawbot drawbot(nullptr, &surface);
    EXPECT_EQ(drawbot.GetSurface(), &surface);
}

// A supplier that refuses what it is asked for, or records the shader request.
class RefusingSupplier : public SupplierInterface {
public:
    // The arguments are stored before the throw, so a test can still read them after the handle's
    // constructor has failed.
    SurfaceInterface* MakeLayerSurface(SurfaceInterface*, bool flag, const RectT<long>* area) override {
        layerFlag = flag;
        layerArea = area;
        throw 1;
    }
    SurfaceInterface* MakeBitmapSurface(long, long) override { throw 1; }
    SurfaceInterface* MakeBufferSurface(long, long, long, PixelFormat, void*) override { throw 1; }
    PenInterface* MakePen(const ColorRGBA&, float) override { throw 1; }
    BrushInterface* MakeSolidBrush(const ColorRGBA&) override { throw 1; }
    bool SupportsLinearShader() override { return true; }
    LinearShaderInterface* MakeLinearShader(const PointT<float>&, const PointT<float>&,
                                            const ColorRGBA* colors, const float* positions,
                                            std::int32_t count) override {
        // Copied, because the test reads the stops after the call, when the caller's arrays may be
        // gone.
        stops.assign(positions, positions + count);
        stopColors.assign(colors, colors + count);
        return new LinearShaderInterface;
    }
    bool SupportsRadialShader() override { return false; }
    RadialShaderInterface* MakeRadialShader(const PointT<float>&, const PointT<float>&, const ColorRGBA&,
                                            const ColorRGBA&) override {
        throw 1;
    }
    bool SupportsFonts() override { return false; }
    FontInterface* MakeFont(const wchar_t*, const wchar_t*, float) override { throw 1; }
    ImageInterface* MakeImageFromData(ImageFileFormat, const void*, std::uint32_t) override { throw 1; }
    ImageInterface* MakeImageFromPixels(long, long, long, PixelFormat, void*) override { throw 1; }
    PathInterface* MakePath() override { throw 1; }
    SurfaceInterface* MakeWindowSurface(HDC, HRGN) override { throw 1; }

    bool layerFlag = false;
    // Starts as a non-null marker that is only compared and not dereferenced, so a null found
    // later proves that MakeLayerSurface was called without an area.
    const RectT<long>* layerArea = reinterpret_cast<const RectT<long>*>(1);
    std::vector<float> stops;
    std::vector<ColorRGBA> stopColors;
};

TEST(Handles, ConstructorsAskTheSupplierAndLeaveNothingWhenItThrows) {
    RefusingSupplier supplier;
    RecordingSurface parent;
    // The braces matter: PathP(supplier) as a statement would declare a new variable named
    // supplier instead of building a handle from it.
    EXPECT_THROW(PathP{supplier}, int);
    EXPECT_THROW(PenP(supplier, {}, 1), int);
    EXPECT_THROW(BrushP(supplier, {}), int);
    EXPECT_THROW(FontP(supplier, L"Tahoma", nullptr, 12), int);
    EXPECT_THROW(FileImageP(supplier, ImageFileFormat::PNG, nullptr, 0), int);
    // A surface handle over a parent asks for a layer with the flag set and no area. As the
    // request throws, no reference to the parent may stay behind, hence the count of 0 below.
    EXPECT_THROW(SurfaceP(supplier, parent), int);
    EXPECT_TRUE(supplier.layerFlag);
    EXPECT_EQ(supplier.layerArea, nullptr);
    EXPECT_EQ(parent.refCount(), 0);

    // The two colours become two stops, at positions 0 and 1, and the handle holds the only
    // reference to the new shader.
    const LinearShaderP shader(supplier, {0, 0}, {10, 0}, {1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(shader->refCount(), 1);
    EXPECT_EQ(supplier.stops, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(supplier.stopColors[1], (ColorRGBA{0, 0, 1, 1}));
}

}  // namespace
