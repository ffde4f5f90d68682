// Text on the raster port: drawn as its glyph outlines, so a show in any paint
// (a gradient among them) paints exactly the glyphs, and a text clip lets
// later fills through only there.
#include "FontOutlines.h"
#include "ImageFixture.h"
#include "TestTexts.h"
#include "kiv/kiv_fz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace kivhost_tests;

class RasterText : public HostImages {
protected:
    void SetUp() override {
        HostImages::SetUp();
        glyph_ = kivhost_testing::fontToolsGlyph('H');
        ASSERT_TRUE(glyph_.read) << glyph_.failure;
        font_ = keep(KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace));
        ASSERT_NE(font_, nullptr) << kivhost_testing::hostLog(KIVHostReportLog);
        target_ = image(baseSpace(kROVFamilyRGB, true), 100, 100, 32, 0, Bytes(size_t(100) * 100 * 4, 0));
        KIVErr error = nullptr;
        port_ = keep(hostProc<ROVRasterPortNewImagePortV3Proc>(
            "ROVNewRasterPortInterface", "ROVRasterPortNewImagePortV3Proc")(target_, &error));
        ASSERT_EQ(error, nullptr);
        hostProc<ROVRasterPortEraseProc>("ROVRasterPortInterface", "ROVRasterPortEraseProc")(port_);
    }

    // A list [kept] of one text: H at size 80, its baseline at image row 80
    // and its origin at column 10 (the image starts at device (5, 7)), y down.
    KIVContainer textList() {
        const KIVMatrix size{80, 0, 0, -80, 0, 0};
        KIVContainer text = kivhost_testing::newTestText(font_, &size, {{glyph_.glyphId, 15, 87}}),
                     list = nullptr;
        hostProc<FZNewTextListProc>("FZNewTextListInterface", "FZNewTextListProc")(keep(text), &list);
        return keep(list);
    }
    KIVContainer paint(float r, float g, float b) {
        const float values[4] = {1, r, g, b};
        KIVContainer made = nullptr;
        hostProc<ROVNewConstantServerProcV3>("ROVNewPaintInterface", "ROVNewConstantServerProcV3")(
            &made, baseSpace(kROVFamilyRGB, true), values);
        return keep(made);
    }
    // Image pixels of the glyph: in its left stem, in the counter above the
    // bar, and far outside; and the A, R, G, B bytes of one.
    int column(double units) const { return int(std::floor(10 + units * 80 / glyph_.unitsPerEm)); }
    int row(double units) const { return int(std::floor(80 - units * 80 / glyph_.unitsPerEm)); }
    std::vector<int> at(int x, int y) const {
        const std::uint8_t* p = imagePixels(target_) + size_t(y) * 400 + 4 * size_t(x);
        return {p[0], p[1], p[2], p[3]};
    }
    std::vector<int> stem() const { return at(column(glyph_.bounds[0] + 90), row(glyph_.bounds[3] / 2)); }
    std::vector<int> counter() const {
        return at(column((glyph_.bounds[0] + glyph_.bounds[2]) / 2), row(glyph_.bounds[3] * 0.85));
    }
    std::string error() const {
        KIVErr held = portRow<PortRows::GetKIVError>()(port_);
        return held ? takeErrorText(held) : "";
    }

    kivhost_testing::FontToolsGlyph glyph_;
    KIVContainer font_ = nullptr, target_ = nullptr, port_ = nullptr;
};

const std::vector<int> kRed{255, 255, 0, 0}, kNothing{0, 0, 0, 0};

TEST_F(RasterText, ShowFillsTheGlyphOutlinesAndLeavesThePathAlone) {
    portRow<PortRows::SetColorServer>()(port_, paint(1, 0, 0), nullptr, 0);
    portRow<PortRows::Rect>()(port_, 5, 7, 10, 12);
    portRow<PortRows::Show>()(port_, textList(), kROVShowFill, nullptr);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(stem(), kRed);
    EXPECT_EQ(counter(), kNothing);
    EXPECT_EQ(at(2, 2), kNothing) << "the rectangle is still the current path, unpainted";
    portRow<PortRows::Fill>()(port_);
    EXPECT_EQ(at(2, 2), kRed);
}

TEST_F(RasterText, ShowInAGradientPaintsTheGlyphsThroughTheGradient) {
    const float geometry[6] = {15, 0, 60, 0, 0, 0};
    const float ends[8] = {0, 0, 1, 1, 0, 0, 1, 1};  // blue throughout
    KIVContainer gradient = keep(KIVHost_NewShadingPaint(kROVPaintAxial, geometry, ends));
    portRow<PortRows::SetColorServer>()(port_, gradient, nullptr, 0);
    portRow<PortRows::Show>()(port_, textList(), kROVShowFill, nullptr);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(stem(), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(counter(), kNothing);
}

TEST_F(RasterText, TextClipLetsLaterFillsThroughOnlyInsideTheGlyphs) {
    // The matrix moves the text for the call only: 10 to the left and back.
    const KIVMatrix there{1, 0, 0, 1, -10, 0}, back{1, 0, 0, 1, 10, 0};
    portRow<PortRows::Concat>()(port_, &back);
    portRow<PortRows::TextClip>()(port_, textList(), 0, &there);
    portRow<PortRows::SetColorServer>()(port_, paint(1, 0, 0), nullptr, 0);
    portRow<PortRows::NewPath>()(port_);
    portRow<PortRows::Rect>()(port_, -10, 0, 110, 110);
    portRow<PortRows::Fill>()(port_);
    EXPECT_EQ(error(), "");
    EXPECT_EQ(stem(), kRed);
    EXPECT_EQ(counter(), kNothing);
    EXPECT_EQ(at(2, 2), kNothing);

    // Anything but a text list is refused and held by the port.
    portRow<PortRows::Show>()(port_, font_, kROVShowFill, nullptr);
    EXPECT_NE(error(), "");
}

}  // namespace
