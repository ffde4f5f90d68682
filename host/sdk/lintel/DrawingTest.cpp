// The host's drawing port over GDI+: paths filled and stroked in the current
// colour and opacity inside the clip, matrices mapping user space to device
// space, state saved and restored, text and images, the recording port's log,
// and bitmaps written as PNG files that outside readers accept.
#include "lintel/InterfaceColors.h"
#include "lintel/inspect/DrawingControl.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ports are counted, so the smart pointer releases its reference where it would otherwise delete.
struct PortRelease {
    void operator()(IGraphicsPort* port) const { port->Release(); }
};
using Port = std::unique_ptr<IGraphicsPort, PortRelease>;

// Pixels read back as alpha, red, green and blue, from the highest byte to the lowest.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

std::uint32_t pixel(const Port& port, int x, int y) { return LintelBitmapPortPixel(port.get(), x, y); }

std::string logOf(const Port& port) {
    // The first call passes no buffer and just learns the length. One character is added for the
    // terminator, which is dropped again before the text is answered.
    std::string text(LintelRecordingPortLog(port.get(), nullptr, 0) + 1, '\0');
    LintelRecordingPortLog(port.get(), text.data(), static_cast<std::int32_t>(text.size()));
    text.pop_back();
    return text;
}

TEST(GraphicsPort, RefusesSizesOutsideTheBitmapLimits) {
    // 16385 is one past the limit. The port made below has a side of exactly 16384, which is still
    // allowed.
    const std::pair<int, int> sizes[] = {{0, 10}, {10, 0}, {-1, 5}, {16385, 1}, {1, 100000}};
    for (const auto& [width, height] : sizes) EXPECT_EQ(LintelNewBitmapPort(width, height), nullptr) << width;
    Port port(LintelNewBitmapPort(16384, 1));
    EXPECT_NE(port, nullptr);
}

TEST(GraphicsPort, FillsInTheCurrentColourInsideTheClipAndRestoresTheState) {
    Port port(LintelNewBitmapPort(100, 60));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(pixel(port, 50, 30), kWhite);
    port->gsave();
    // The clip ends at x 50 and the rectangle reaches from 10 to 90, so red appears from 10 to 50.
    // That is why x 20 is red and x 70 stays white.
    port->rectclip(0, 0, 50, 60);
    port->setrgbcolor(1, 0, 0);
    port->rectfill(10, 10, 80, 40);
    port->grestore();
    EXPECT_EQ(pixel(port, 20, 30), kRed);
    EXPECT_EQ(pixel(port, 70, 30), kWhite) << "outside the clip";
    EXPECT_EQ(pixel(port, 20, 5), kWhite) << "outside the rectangle";

    // Started at 1 so that values the port did not write would spoil the sum of 0.
    double red = 1, green = 1, blue = 1;
    port->currentrgbcolor(red, green, blue);
    EXPECT_EQ(red + green + blue, 0) << "black again after the restore";
    port->rectfill(60, 20, 10, 10);
    EXPECT_EQ(pixel(port, 65, 25), 0xFF000000u) << "the clip went with the restore";
    EXPECT_EQ(port->gsavedepth(), 0);
    port->grestore();  // nothing saved: the state stays
    EXPECT_EQ(port->gsavedepth(), 0);
}

TEST(GraphicsPort, MatricesMapUserSpaceAndPointsFixWhereTheyWereAdded) {
    Port port(LintelNewBitmapPort(100, 100));
    port->setrgbcolor(0, 0, 1);
    port->translate(50, 50);
    port->scale(10, 10);
    port->rectfill(0, 0, 2, 2);  // device 50..70
    EXPECT_EQ(pixel(port, 60, 60), kBlue);
    EXPECT_EQ(pixel(port, 45, 60), kWhite);
    EXPECT_EQ(pixel(port, 75, 60), kWhite);

    double x = 0, y = 0;
    // The point lands on device 50 + 1 * 10 = 60. Halving the scale to 5 makes the same spot (60 -
    // 50) / 5 = 2 in user space.
    port->moveto(1, 1);
    port->scale(0.5, 0.5);
    port->currentpoint(x, y);
    EXPECT_DOUBLE_EQ(x, 2) << "the point stays at device 60 while the matrix changes";
    EXPECT_DOUBLE_EQ(y, 2);
    port->newpath();

    TSMatrix matrix;
    port->currentmatrix(matrix);
    // The scales multiply to 10 * 0.5 = 5, and the translation stays at 50.
    EXPECT_EQ(matrix, (TSMatrix{5, 0, 0, 5, 50, 50}));
    port->setmatrix({1, 0, 0, 1, 0, 0});
    port->rotate(90);
    port->currentmatrix(matrix);
    // A quarter turn puts the sine in b and its negative in c. They are compared with a tolerance
    // because the sine and cosine are computed in floating point.
    EXPECT_NEAR(matrix.b, 1, 1e-12);
    EXPECT_NEAR(matrix.c, -1, 1e-12);
}

TEST(GraphicsPort, StrokesAtTheScaledWidthAndPaintsWithOpacity) {
    Port port(LintelNewBitmapPort(100, 100));
    port->setrgbcolor(1, 0, 0);
    port->scale(2, 2);
    // The line runs at device y 50, so its ink covers 45 to 55: rows 46 and 53 are red and row 60
    // is not.
    port->setlinewidth(5);  // 10 device pixels
    port->moveto(5, 25);
    port->lineto(45, 25);
    port->stroke();
    EXPECT_EQ(pixel(port, 50, 46), kRed);
    EXPECT_EQ(pixel(port, 50, 53), kRed);
    EXPECT_EQ(pixel(port, 50, 60), kWhite);

    // An empty matrix is the identity, so the next rectangle is given in device pixels.
    port->setmatrix({});
    port->setrgbcolor(0, 0, 1);
    port->setopacity(0.5, kFalse);
    port->rectfill(0, 80, 100, 20);
    // Blue at half opacity over white halves red from 255 to about 127, while blue stays at 255.
    const std::uint32_t blended = pixel(port, 50, 90);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 127, 2) << std::hex << blended;
    EXPECT_EQ(blended & 0xFF, 0xFFu);
}

TEST(GraphicsPort, ShowsTextInTheInterfaceFontAndDrawsImages) {
    Port port(LintelNewBitmapPort(120, 40));
    port->moveto(4, 20);
    port->show("Buttons");
    // Counts pixels whose lowest byte is below half, in the rows around the baseline at y 20. A
    // count allows for small differences in how the glyphs are drawn.
    int dark = 0;
    for (int y = 8; y <= 22; ++y)
        for (int x = 4; x < 60; ++x) dark += (pixel(port, x, y) & 0xFF) < 128;
    EXPECT_GT(dark, 20) << "Tahoma 8 ink on the baseline's line";
    double x = 0, y = 0;
    port->currentpoint(x, y);
    EXPECT_GT(x, 20) << "the point moved on by the text's advance";
    EXPECT_EQ(y, 20);

    const std::uint32_t pixels[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    // Two rows of two pixels at 8 bytes a row, stretched over a square of 10 by 10 at (100, 10).
    port->image(reinterpret_cast<const std::uint8_t*>(pixels), 2, 2, 8, 100, 10, 10, 10);
    EXPECT_EQ(pixel(port, 105, 15), 0xFF00FF00u);
    EXPECT_EQ(pixel(port, 95, 15), kWhite);
    port->image(nullptr, 2, 2, 8, 0, 0, 10, 10);                                        // ignored
    port->image(reinterpret_cast<const std::uint8_t*>(pixels), 2, 2, 4, 0, 0, 10, 10);  // stride too short
    // Both refused images would have covered this pixel.
    EXPECT_EQ(pixel(port, 2, 2), kWhite);
}

// The rows copied out are the pixels one by one; a stride too short for a row
// or another kind of port copies nothing.
TEST(GraphicsPort, CopiesItsPixelsOutAsRows) {
    const Port port(LintelNewBitmapPort(5, 3));
    port->setrgbcolor(1, 0, 0);
    port->rectfill(1, 1, 2, 1);
    constexpr int kStride = 32;  // room for 8 pixels a row
    // Filled with a byte pattern that is neither white nor red, so pixels that were not copied
    // would show up in the comparison.
    std::vector<std::uint8_t> rows(kStride * 3, 0xAB);
    ASSERT_EQ(LintelBitmapPortPixels(port.get(), rows.data(), kStride), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint32_t copied = 0;
            std::memcpy(&copied, rows.data() + y * kStride + x * 4, 4);
            EXPECT_EQ(copied, pixel(port, x, y)) << x << "," << y;
        }
    // Five pixels take 20 bytes, so 19 is one byte short.
    EXPECT_EQ(LintelBitmapPortPixels(port.get(), rows.data(), 19), 0);
    EXPECT_EQ(LintelBitmapPortPixels(port.get(), nullptr, 20), 0);
    const Port inner(LintelNewBitmapPort(5, 3));
    // The recording port is refused even though a bitmap port lies behind it.
    const Port recording(LintelNewRecordingPort(inner.get()));
    EXPECT_EQ(LintelBitmapPortPixels(recording.get(), rows.data(), 20), 0);
}

TEST(GraphicsPort, IgnoresPointsAndMatricesThatAreNotFinite) {
    Port port(LintelNewBitmapPort(50, 50));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A matrix with one bad entry is dropped whole, so the current one is still the identity.
    port->concat({nan, 0, 0, 1, 0, 0});
    TSMatrix matrix;
    port->currentmatrix(matrix);
    EXPECT_EQ(matrix, TSMatrix{});
    // Neither point enters the path, so the fill has nothing to paint.
    port->moveto(nan, 3);
    port->lineto(std::numeric_limits<double>::infinity(), 3);
    port->setrgbcolor(1, 0, 0);
    port->fill();
    EXPECT_EQ(pixel(port, 25, 25), kWhite);
}

TEST(RecordingPort, LogsUserAndDeviceSpaceAndPassesEveryOperationOn) {
    Port bitmap(LintelNewBitmapPort(60, 60));
    // Operations go to the recording port, and pixels are read from the bitmap port it passes them
    // to.
    Port port(LintelNewRecordingPort(bitmap.get()));
    port->gsave();
    port->translate(10, 20);
    port->scale(2, 2);
    port->setrgbcolor(1, 0, 0);
    port->newpath();
    port->moveto(0, 0);
    port->lineto(5, 0);
    port->lineto(5, 5);
    port->closepath();
    port->fill();
    port->rectfill(1, 1, 2, 0.5);
    port->setopacity(0.6, kFalse);
    port->selectfont("Tahoma", 8);
    port->show("Go");
    port->grestore();
    // Points are logged in user space and then in device space: (5, 5) becomes 5 * 2 + 10 = 20 and
    // 5 * 2 + 20 = 30. The rectangle is logged with its device corners, (1, 1) to 12 22 and (3,
    // 1.5) to 16 23.
    EXPECT_EQ(logOf(port), "gsave\n"
                           "translate 10 20\n"
                           "scale 2 2\n"
                           "setrgbcolor 1 0 0\n"
                           "newpath\n"
                           "moveto 0 0 -> 10 20\n"
                           "lineto 5 0 -> 20 20\n"
                           "lineto 5 5 -> 20 30\n"
                           "closepath\n"
                           "fill\n"
                           "rectfill 1 1 2 0.5 -> 12 22 16 23\n"
                           "setopacity 0.6 0\n"
                           "selectfont Tahoma 8\n"
                           "show \"Go\"\n"
                           "grestore\n");
    // The rectangle ends at device x 16, so red at x 18 comes from the triangle.
    EXPECT_EQ(pixel(bitmap, 18, 22), kRed) << "the inner port drew the triangle";
    EXPECT_EQ(LintelRecordingPortLog(bitmap.get(), nullptr, 0), 0) << "a bitmap port keeps no log";
}

// The interface colours as the documentation gives them, and a bitmap written
// as PNG read back by outside tools.
TEST(GraphicsPort, WritesPngThatOutsideReadersAcceptWithTheColoursDrawn) {
    Port port(LintelNewBitmapPort(40, 20));
    const InterfaceColor face = kInterfacePanelFace;
    // The interface colours are bytes and the port takes parts of 1, hence the division by 255.
    port->setrgbcolor(face.red / 255.0, face.green / 255.0, face.blue / 255.0);
    port->rectfill(0, 0, 20, 20);
    const InterfaceColor selection = kInterfaceSelection;
    port->setrgbcolor(selection.red / 255.0, selection.green / 255.0, selection.blue / 255.0);
    port->rectfill(20, 0, 20, 20);
    const testing_support::TempDir folder(L"graphics-port");
    const auto file = folder / L"port.png";
    ASSERT_EQ(LintelSaveBitmapPortPNG(port.get(), file.c_str()), 1);
    EXPECT_EQ(LintelSaveBitmapPortPNG(nullptr, file.c_str()), 0);

    // Checks the file's structure; the Python reader after it checks what the picture holds.
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto read = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
print(image.size, image.getpixel((5, 5)), image.getpixel((30, 10)))
)",
                                                 {testing_support::hostPath(file)});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    // The sample points lie in the left and right halves, so each answers one of the two colours
    // as bytes again.
    EXPECT_EQ(read.output, "(40, 20) (236, 233, 216) (49, 106, 197)\n");
}

}  // namespace
