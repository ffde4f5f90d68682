/*
 * Tests text truncation, color conversion and reference counting with small in-memory doubles, so
 * no real font or image is involved. Truncation runs against a fixed-width font, which lets every
 * expected text be worked out by counting characters. The color tests compare tables of inputs and
 * expected channels, then send colors to HSV and back to show that the two conversions agree. The
 * handle test watches an image that counts its own destructions, so both an early and a missing
 * release would show.
 */
#include "TextTruncation.h"
#include "canvas_drawbot/ColorHelpers.h"
#include "canvas_drawbot/Handles.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using namespace zelui::drawbot;

// A font whose every character is ten units wide.
class TenUnitFont : public FontInterface {
public:
    float GetAscent() override { return 8; }
    float GetDescent() override { return 2; }
    // A negative length counts up to the terminating zero. Four characters measure 40, so limits
    // such as 45 and 40 fall just above and exactly on a candidate's width.
    float MeasureWidth(const wchar_t* text, std::int32_t length) override {
        // Counts the calls, so that a test can prove no measuring took place.
        ++measured;
        return 10.0f * static_cast<float>(length < 0 ? std::wcslen(text) : length);
    }
    float MeasureHeight(const wchar_t*, float, std::int32_t) override { return 10; }
    int measured = 0;
};

TEST(TextTruncation, CandidatesOfEachMode) {
    const std::wstring sixteen = L"ABCDEFGHIJKLMNOP";
    struct Case {
        TextTruncation mode;
        float maxWidth;
        std::wstring expected;
    };
    // The sixteen letters measure 160. In the middle mode a limit of 115 leaves room for eleven
    // characters, as 110 is below it and 120 is not: seven letters, the ellipsis and the last
    // three. At 55 five fit, and the ellipsis moves to the front with four letters after it. The
    // ellipsis counts as one character, so the end mode at 45 keeps three letters where the plain
    // cut keeps four.
    const Case cases[] = {
        {TextTruncation::None, 5, sixteen},
        {TextTruncation::EllipsisInMiddle, 160, sixteen},              // not wider than the maximum
        {TextTruncation::EllipsisInMiddle, 115, L"ABCDEFG\u2026NOP"},  // eleven fit
        {TextTruncation::EllipsisInMiddle, 55, L"\u2026MNOP"},         // five fit
        {TextTruncation::EllipsisInMiddle, 5, L""},                    // one does not fit
        {TextTruncation::EllipsisInMiddle, 0, L""},                    // not even the empty text
        {TextTruncation::EllipsisAtEnd, 45, L"ABC\u2026"},
        {TextTruncation::CutAtEnd, 45, L"ABCD"},
        {TextTruncation::CutAtEnd, 40, L"ABC"},  // a fit is strictly narrower
        {TextTruncation::EllipsisAtEnd, 5, L""},
    };
    for (const auto& c : cases) {
        TenUnitFont font;
        EXPECT_EQ(TruncateText(font, sixteen, c.mode, c.maxWidth), c.expected)
            << static_cast<int>(c.mode) << " at " << c.maxWidth;
    }
}

// The nine characters would measure 90 against a limit of 1, so only the mode keeps the text
// whole, and it must be decided before the font is asked.
TEST(TextTruncation, NoTruncationMeasuresNothing) {
    TenUnitFont font;
    EXPECT_EQ(TruncateText(font, L"wide text", TextTruncation::None, 1), L"wide text");
    EXPECT_EQ(font.measured, 0);
}

TEST(ColorHelpers, LerpMovesEveryChannel) {
    // A quarter of the way from 0 to 1 is 0.25 and from 1 to 0 is 0.75; alpha moves like the other
    // channels. These values are exact in binary, so plain equality holds.
    EXPECT_EQ(ColorLerp({0, 1, 0.5f, 0}, {1, 0, 0.5f, 1}, 0.25f), (ColorRGBA{0.25f, 0.75f, 0.5f, 0.25f}));
}

TEST(ColorHelpers, RGBToHSVTable) {
    struct Case {
        ColorRGBA color;
        float hue, saturation, value;
    };
    // Hue is in degrees, and -1 marks a grey, which has none. For {0.2, 0.4, 0.4} the largest
    // channel is 0.4 and the spread 0.2, giving saturation 0.2 / 0.4 = 0.5 and hue 120 + 60 * (0.4
    // - 0.2) / 0.2 = 180.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},
        {{0, 1, 0, 1}, 120, 1, 1},
        {{0, 0, 1, 1}, 240, 1, 1},
        {{1, 0, 1, 1}, 300, 1, 1},
        {{0.5f, 0.5f, 0.5f, 1}, -1, 0, 0.5f},
        {{0, 0, 0, 1}, -1, 0, 0},
        {{1, 1, 0, 1}, 60, 1, 1},                  // r and g tie: r wins
        {{0.2f, 0.4f, 0.4f, 1}, 180, 0.5f, 0.4f},  // g and b tie: g wins
    };
    for (const auto& c : cases) {
        const HSV hsv = RGBToHSV(c.color);
        EXPECT_NEAR(hsv.hue, c.hue, 1e-4) << c.color.red << " " << c.color.green << " " << c.color.blue;
        EXPECT_NEAR(hsv.saturation, c.saturation, 1e-6);
        EXPECT_NEAR(hsv.value, c.value, 1e-6);
    }
}

TEST(ColorHelpers, HSVToRGBTable) {
    struct Case {
        float hue, saturation, value;
        ColorRGBA expected;
    };
    // Hues wrap around the circle: 360 gives the red of 0, and -60 the magenta of 300. A hue of 30
    // lies halfway from red to yellow, hence green at 0.5.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0, 0.5f}},
        {120, 1, 1, {0, 1, 0, 0.5f}},
        {240, 1, 1, {0, 0, 1, 0.5f}},
        {360, 1, 1, {1, 0, 0, 0.5f}},
        {-60, 1, 1, {1, 0, 1, 0.5f}},
        {30, 1, 1, {1, 0.5f, 0, 0.5f}},
        {-1, 0, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}},  // an undefined hue keeps the grey
        {0, 0, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {90, 0, 0.5f, {0, 0, 0, 0.5f}},  // a hue on a grey leaves black
    };
    for (const auto& c : cases) {
        const ColorRGBA color = HSVToRGB(c.hue, c.saturation, c.value, 0.5f);
        EXPECT_NEAR(color.red, c.expected.red, 1e-5) << c.hue;
        EXPECT_NEAR(color.green, c.expected.green, 1e-5) << c.hue;
        EXPECT_NEAR(color.blue, c.expected.blue, 1e-5) << c.hue;
        // Alpha takes no part in the conversion and must come through unchanged, so it is compared
        // exactly.
        EXPECT_EQ(color.alpha, 0.5f);
    }
}

TEST(ColorHelpers, RoundTripThroughHSV) {
    // Each color has a different largest channel, so every branch of the hue formula is taken. The
    // first has hue 60 * (0.3 - 0.1) / 0.8 = 15, saturation 0.8 / 0.9 and value 0.9.
    for (const ColorRGBA color :
         {ColorRGBA{0.9f, 0.3f, 0.1f, 1}, ColorRGBA{0.1f, 0.8f, 0.6f, 1}, ColorRGBA{0.3f, 0.2f, 0.7f, 1}}) {
        const HSV hsv = RGBToHSV(color);
        const ColorRGBA back = HSVToRGB(hsv.hue, hsv.saturation, hsv.value, color.alpha);
        EXPECT_NEAR(back.red, color.red, 1e-5);
        EXPECT_NEAR(back.green, color.green, 1e-5);
        EXPECT_NEAR(back.blue, color.blue, 1e-5);
    }
}

// Adds to the caller's counter on destruction. The counter is held by reference and must outlive
// the image.
class CountedImage : public ImageInterface {
public:
    explicit CountedImage(int& deaths) : deaths_(deaths) {}
    ~CountedImage() override { ++deaths_; }
    std::uint32_t GetWidth() override { return 1; }
    std::uint32_t GetHeight() override { return 1; }

private:
    int& deaths_;
};

TEST(Handles, CountReferences) {
    int deaths = 0;
    // The handles own this object. The raw pointer only reads the count and must not be used once
    // the last handle has let go.
    auto* object = new CountedImage(deaths);
    {
        ImageP first(object);
        EXPECT_EQ(object->refCount(), 1);
        ImageP second = first;
        EXPECT_EQ(object->refCount(), 2);
        second = first;  // the same object: no change
        second.Reset(object);
        EXPECT_EQ(object->refCount(), 2);
        second.Reset();
        EXPECT_EQ(object->refCount(), 1);
        ImageP empty;
        empty = ImageP();  // an empty handle releases nothing
        // Drops the last reference, so the image dies here, inside the block. From now on only the
        // counter may be read.
        first = empty;
        EXPECT_EQ(deaths, 1);
    }
    // The handles leaving scope are all empty by now, so the count of deaths must not rise again.
    EXPECT_EQ(deaths, 1);
}

}  // namespace
