/*
 * Checks the conversion helpers against tables of inputs and expected results. Most are called
 * directly, but the page-size tests first open a support over a reader with a chosen version,
 * since SnapPageSize asks the support whether the document is Japanese. The metric paper sizes are
 * checked in two ways: against points computed by a Python process, and by snapping a page that is
 * slightly off.
 */
#include "tsmodule/ConversionUtilities.h"

#include "support/Python.h"
#include "testing/SupportTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using support_testing::SupportScope;
using support_testing::VersionedReader;

TEST(ConversionUtilities, FloorAndRoundTakeTheWholeNumberBelow) {
    // The whole number -2 stands beside -1.5 to show that it does not drop by one. Both 5e12 rows
    // hit the clamp to the signed 32-bit range, where floor and round give the same answer.
    const struct {
        double value, floor, round;
    } kCases[] = {{-1.5, -2, -1},
                  {-2, -2, -2},
                  {1.7, 1, 2},
                  {2.5, 2, 3},
                  {-2.5, -3, -2},
                  {0, 0, 0},
                  {5e12, 2147483647.0, 2147483647.0},
                  {-5e12, -2147483648.0, -2147483648.0}};
    for (const auto& c : kCases) {
        EXPECT_EQ(FloorValue(c.value), c.floor) << c.value;
        EXPECT_EQ(RoundValue(c.value), c.round) << c.value;
    }
}

TEST(ConversionUtilities, TolerantComparisonsAndByteOrder) {
    // The tolerance is 1e-8, so a difference of 5e-9 counts as equal and one of 2e-8 does not.
    EXPECT_TRUE(RealEquals(1.0, 1.0 + 5e-9));
    EXPECT_FALSE(RealEquals(1.0, 1.0 + 2e-8));
    // Values within the tolerance are neither less nor greater than each other.
    EXPECT_FALSE(IsLessTolerant(1.0, 1.0 + 5e-9));
    EXPECT_TRUE(IsLessTolerant(1.0, 1.1));
    EXPECT_FALSE(IsGreaterTolerant(1.0 + 5e-9, 1.0));
    EXPECT_TRUE(IsGreaterTolerant(1.1, 1.0));

    uint16_t half = 0x1234;
    FromBigEndian16(&half);
    // Holds on any host, because the helper swaps without asking for the byte order.
    EXPECT_EQ(half, 0x3412);
    uint32_t word = 0x12345678;
    FromBigEndian32(&word);
    EXPECT_EQ(word, 0x78563412u);
    // Null must be ignored; getting past these two calls is the check.
    FromBigEndian16(nullptr);
    FromBigEndian32(nullptr);

    const struct {
        uint16_t code;
        uint32_t unit;
    } kUnits[] = {{0, 5}, {1, 2}, {2, 3}, {3, 9}, {4, 4}, {5, 0}, {6, 7}, {7, 2}, {0xFFFF, 2}};
    // Codes 1, 7 and 0xFFFF have no case of their own and share the default, 2.
    for (const auto& c : kUnits) EXPECT_EQ(MapLayoutCode(&c.code), c.unit) << c.code;
}

// A page as read and the size it must end with. Rows with version 0x8632 run as Japanese documents
// and those with 0x0632 do not; the two differ in the top bit.
struct PageCase {
    uint16_t version;
    double height, width;
    double snappedHeight, snappedWidth;
};

TEST(ConversionUtilities, PagesNearAPaperSizeSnapToItEitherWayRound) {
    // A page exactly 3.6 points away keeps its size, since the snapping range leaves out its ends.
    // The landscape rows show that a paper is turned to suit the page.
    const PageCase kCases[] = {
        {0x0632, 793, 611, 792, 612},                          // US Letter
        {0x0632, 612, 792, 612, 792},                          // landscape Letter
        {0x0632, 708, 499, 708.661417323, 498.897637795},      // ISO B5
        {0x8632, 728, 516, 728.503937008, 515.905511811},      // JIS B5
        {0x8632, 515.9, 728.5, 515.905511811, 728.503937008},  // JIS B5 landscape
        {0x0632, 792 + 3.6, 612, 792 + 3.6, 612},              // 3.6 points away
        {0x0632, 700, 700, 700, 700},                          // no paper
    };
    for (const auto& c : kCases) {
        // Each case opens its own support, because the version comes from the reader given to it.
        SupportScope scope;
        ASSERT_EQ(scope.open(new VersionedReader({recovery_testing::tableOf(24, 16, 1)}, c.version)), 0);
        MVReal height = c.height;
        MVReal width = c.width;
        SnapPageSize(height, width);
        EXPECT_NEAR(height, c.snappedHeight, 1e-9) << c.height << " x " << c.width;
        EXPECT_NEAR(width, c.snappedWidth, 1e-9) << c.height << " x " << c.width;
    }
}

TEST(ConversionUtilities, PaperSizesAreTheirMillimetresInPoints) {
    // Portrait millimetres of the papers that are metric, and the points they snap to.
    const struct {
        double heightMm, widthMm, height, width;
    } kPapers[] = {{297, 210, 841.889763778, 595.275590551}, {250, 176, 708.661417323, 498.897637795},
                   {257, 182, 728.503937008, 515.905511811}, {420, 297, 1190.5511811, 841.889763778},
                   {210, 148, 595.275590551, 419.527559055}, {148, 105, 419.527559055, 297.637795275},
                   {182, 128, 515.905511811, 362.834645669}, {515, 364, 1459.84251968, 1031.81102362},
                   {364, 257, 1031.81102362, 728.503937008}};
    std::ostringstream program;
    program << "for h, w in [";
    for (const auto& p : kPapers) program << '(' << p.heightMm << ", " << p.widthMm << "), ";
    // A point is 1/72 inch and an inch is 25.4 mm, so 297 mm gives 297 * 72 / 25.4 =
    // 841.889763780. Each paper prints as one line, height first, the order in which the loop
    // below reads it back.
    program << "]:\n    print('%.9f %.9f' % (h * 72 / 25.4, w * 72 / 25.4))\n";
    const auto python = testing_support::runPython(program.str());
    ASSERT_EQ(python.exitCode, 0) << python.output;
    std::istringstream computed(python.output);

    SupportScope scope;
    ASSERT_EQ(scope.open(new VersionedReader({recovery_testing::tableOf(24, 16, 1)}, 0x0632)), 0);
    for (const auto& p : kPapers) {
        double height = 0, width = 0;
        ASSERT_TRUE(computed >> height >> width) << python.output;
        // The constants are rounded, some to seven decimals, so they match the computed points
        // within 1e-8 rather than exactly.
        EXPECT_NEAR(p.height, height, 1e-8) << p.heightMm;
        EXPECT_NEAR(p.width, width, 1e-8) << p.widthMm;
        // And a page a little off snaps to exactly these constants.
        MVReal snappedHeight = height + 1;
        MVReal snappedWidth = width - 1;
        SnapPageSize(snappedHeight, snappedWidth);
        if (p.heightMm != 257) {  // JIS B5 is only taken in a Japanese document
            // Exact equality holds here because SnapPageSize assigns the table's constant instead
            // of computing a size.
            EXPECT_EQ(snappedHeight, p.height) << p.heightMm;
            EXPECT_EQ(snappedWidth, p.width) << p.widthMm;
        }
    }
}

TEST(ConversionUtilities, CaretEscapesDecodeToTheirBytes) {
    // Sizes 1 and 4 show that the terminator takes one of the bytes. The last row mixes control
    // codes with a letter that has no escape and so comes through unchanged.
    const struct {
        const char* text;
        uint16_t size;
        std::string decoded;
    } kCases[] = {
        {"^t^p", 16, "\x09\x0D"},
        {"a^^b", 16, "a^b"},
        {"ab^", 16, "ab"},
        {"abc", 1, ""},
        {"abcdef", 4, "abc"},
        {"^8^d^e^(^)^[^]^2^r^6^7", 32, "\x95\x96\x97\x93\x94\x91\x92\xA9\xAE\xA7\xB6"},
        {"^s^-^~^/^#^>^<^m^n", 32, "\x11\x1F\x0F\x03\x18\x13\x12\x14\x0A"},
        {"^\x04^\x0E^\xA0^x", 32, "\x95\x0A\x11x"},
    };
    for (const auto& c : kCases) {
        char out[64];
        // The filler is not zero, so a missing terminator would show as extra characters in the
        // comparison.
        std::fill(std::begin(out), std::end(out), '\x7F');
        EXPECT_EQ(DecodeCaretEscapes(c.text, out, c.size), 1);
        EXPECT_EQ(std::string(out), c.decoded) << c.text;
    }
}

}  // namespace
