// The export's small shared helpers: rounding, comparisons with a tolerance,
// whole-pixel bounds, the movie frame the fit settings give a page, link
// prefixes and line-style names.
#include "vividoc_helpers/CreatorTexts.h"
#include "vividoc_helpers/LineSegment.h"
#include "vividoc_helpers/NumericHelpers.h"
#include "vividoc_helpers/PageGeometry.h"
#include "vividoc_helpers/TextHelpers.h"

#include "harness/HostSession.h"
#include "lintel/Product.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace vividoc;

// The function truncates towards zero and adds one only to a positive value with a fraction. So
// 2.1 becomes 2 and then 3, while -2.5 is already rounded up once truncated to -2. The case 1e-9
// gives 1, since this variant has no tolerance.
TEST(NumericHelpers, RoundUpRealRaisesOnlyPositiveFractions) {
    const struct {
        double in, out;
    } cases[] = {{2.0, 2}, {2.1, 3}, {-2.5, -2}, {0.0, 0}, {-0.5, 0}, {1e-9, 1}, {593.45, 594}};
    for (const auto& c : cases) EXPECT_EQ(RoundUpReal(c.in), c.out) << c.in;
}

// The nearest whole number wins if it lies within the tolerance; otherwise the plain rounding up
// applies. The cases 1e-9 and 1e-7 hold kTolerance between those two sizes: the first still counts
// as 0, the second is raised to 1. For -2.5 the nearest number is half a unit away, so the result
// is -2.
TEST(NumericHelpers, RoundingUpWithToleranceKeepsValuesAHairPastAWholeNumber) {
    const struct {
        double in, out;
    } cases[] = {{120.00000000000003, 120},
                 {119.99999999999997, 120},
                 {120.1, 121},
                 {2.0, 2},
                 {1e-9, 0},
                 {-2.5, -2},
                 {1e-7, 1}};
    for (const auto& c : cases) EXPECT_EQ(RoundUpRealWithTolerance(c.in), c.out) << c.in;
}

// Values that differ by less than the tolerance count as equal: neither is less or greater, and
// the minimum is then the first argument, even if the second is smaller by a hair.
TEST(NumericHelpers, ComparisonsAllowTheTolerance) {
    EXPECT_EQ(MinWithTolerance(1.0, 1.0 - 1e-9), 1.0);
    EXPECT_EQ(MinWithTolerance(1.0, 0.5), 0.5);
    EXPECT_FALSE(LessWithTolerance(1.0 - 1e-9, 1.0));
    EXPECT_TRUE(LessWithTolerance(0.9, 1.0));
    EXPECT_FALSE(GreaterThanWithEpsilon(1.0 + 1e-9, 1.0));
    EXPECT_TRUE(GreaterThanWithEpsilon(1.1, 1.0));
}

// The low byte comes first, so 0x34 followed by 0x12 reads as 0x1234. The leading 0xFF puts the
// value at an offset of one and would show up in the result if the read began too early.
TEST(NumericHelpers, ReadUInt16LEReadsFromAnOddAddress) {
    const unsigned char bytes[] = {0xFF, 0x34, 0x12};
    EXPECT_EQ(ReadUInt16LE(bytes + 1), 0x1234);
}

// Left and top go down, right and bottom go up, so the whole-pixel box covers the original. For
// negative edges this means -1.5 becomes -2 at the top, but -2.5 becomes -2 at the right.
TEST(PageGeometry, BoundsRoundOutward) {
    EXPECT_EQ(RectToIntegerBounds({0.5f, 0.5f, 10.2f, 10.0f}), (IntegerBounds{0, 0, 11, 10}));
    EXPECT_EQ(RealRectToIntegerBounds({-0.5, -1.5, -2.5, 3.25}), (IntegerBounds{-1, -2, -2, 4}));
}

// The braces of fit hold method, option, width, height and scale percent. For the 300 by 200 box
// the ratios are 0.490 and 0.2525; the smaller one wins, and 612 * 0.2525 = 154.5 is rounded up to
// 155. A negative scale gives an empty frame, and method 5 falls to the default, which ignores the
// scale and rounds up the page size.
TEST(PageGeometry, MovieFrameSizeFollowsTheFitMethod) {
    const struct {
        FitSettings fit;
        double width, height;
        FrameSize size;
    } cases[] = {
        {{0, 2, 0, 0, 100}, 612, 792, {594, 768}},
        {{0, 7, 0, 0, 100}, 612, 792, {232, 300}},
        {{0, 9, 0, 0, 100}, 612.5, 792, {613, 792}},
        {{0, 0, 0, 0, 100}, 10, 10, {100, 100}},           // at most ten times the page
        {{0, 0, 0, 0, 100}, 200000, 200000, {1280, 800}},  // at least a hundredth
        {{1, 0, 300, 200, 100}, 612, 792, {155, 200}},
        {{2, 0, 0, 0, 100}, 612.2, 791.9, {613, 792}},
        {{2, 0, 0, 0, 50}, 612, 792, {306, 396}},
        {{2, 0, 0, 0, -50}, 612, 792, {0, 0}},
        {{5, 0, 0, 0, 50}, 612.2, 792, {613, 792}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.fit.method << " option " << c.fit.option
                                        << " scale " << c.fit.scalePercent);
        EXPECT_EQ(ComputeMovieFrameSize(c.width, c.height, c.fit), c.size);
    }
}

// An empty or NaN page side skips the fitting, which would divide by it, and each side is
// converted alone: NaN becomes 0 while 10 stays. The huge percentage asks for a width of 6.12e12,
// which saturates at the largest 32-bit value.
TEST(PageGeometry, DegenerateSizesDoNotOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ComputeMovieFrameSize(0, 0, {0, 2, 0, 0, 100}), (FrameSize{0, 0}));
    EXPECT_EQ(ComputeMovieFrameSize(nan, 10, {0, 2, 0, 0, 100}), (FrameSize{0, 10}));
    EXPECT_EQ(ComputeMovieFrameSize(612, 792, {2, 0, 0, 0, 1e12}).width, 2147483647);
}

// Only a scheme at the very start counts, so a link with one further in still gets the prefix. An
// empty link becomes the bare prefix.
TEST(TextHelpers, PrefixHTTPOnlyWhereTheLinkLacksAScheme) {
    const struct {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"https://a.example", L"https://a.example"},
        {L"http://a.example", L"http://a.example"},
        {L"a.example", L"http://a.example"},
        {L"see http://a.example", L"http://see http://a.example"},
        {L"", L"http://"},
    };
    for (const auto& c : cases) {
        TSString link(c.in);
        PrefixHTTP(link);
        EXPECT_STREQ(link.GrabTString(), c.out);
    }
}

// Code 3 stands for those outside the known range and must give the same names as code 0.
TEST(TextHelpers, LineStyleNamesDefaultToNoneAndMiter) {
    const struct {
        std::int32_t code;
        const wchar_t* cap;
        const wchar_t* join;
    } cases[] = {
        {0, L"none", L"miter"}, {1, L"round", L"round"}, {2, L"square", L"bevel"}, {3, L"none", L"miter"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(LineCapName(c.code).GrabTString(), c.cap);
        EXPECT_STREQ(LineJoinName(c.code).GrabTString(), c.join);
    }
}

}  // namespace

namespace {

// From (1, 1) to (4, 5) the steps are 3 and 4, so the length is 5. Doubling it doubles both steps
// from the fixed start, which puts the end at (7, 9).
TEST(LineSegments, SetLengthMovesTheEndAlongTheSegment) {
    vividoc::LineSegment segment;
    segment.init(1, 1, 4, 5);
    EXPECT_DOUBLE_EQ(segment.Length(), 5);
    segment.SetLength(10);
    EXPECT_DOUBLE_EQ(segment.x1(), 7);
    EXPECT_DOUBLE_EQ(segment.y1(), 9);
    // This segment is shorter than the tolerance, so the end falls back onto the start instead of
    // being stretched to 4.
    segment.init(2, 3, 2, 3 + 1e-9);
    segment.SetLength(4);
    EXPECT_EQ(segment.x1(), 2);
    EXPECT_EQ(segment.y1(), 3) << "too short to have a direction";
}

// The host translates both parts of the saved-by text: a document names the
// host and the version it has, never the keys.
TEST(CreatorTexts, TheHostGivesTheApplicationAndItsVersion) {
    harness::HostSession session = harness::HostSession::WithoutPlugins();
    // The two texts get the version by different routes, one through a translated key and one
    // through Product, so these expectations also keep both routes in agreement.
    EXPECT_STREQ(MakeSavedByString().GrabTString(), L"Saved by Tolvo Brivane 6.0");
    EXPECT_STREQ(GetApplicationNameAndVersion().GrabTString(), L"Tolvo Brivane 6.0");
    EXPECT_EQ(session.Stop(), "");
}

// MakeSavedByString clears the flag on its own text. GetApplicationNameAndVersion does not, and
// relies on the translated name staying untranslatable through its Append calls.
TEST(CreatorTexts, TheTextsAreFinishedAndDoNotTranslateAgain) {
    EXPECT_FALSE(MakeSavedByString().IsTranslatable());
    EXPECT_FALSE(GetApplicationNameAndVersion().IsTranslatable());
    EXPECT_FALSE(Product::GetVersionString().IsTranslatable());
}

TEST(CreatorTexts, TheHostRunsAsTheDesktopProduct) { EXPECT_EQ(Product::Get(), kDesktopProduct); }

}  // namespace
