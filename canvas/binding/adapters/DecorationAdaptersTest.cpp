/*
 * Checks the group box, divider, static image and text crawl adapters, each built from a parameter
 * dictionary in a test window. Most tests look at defaults and at what measure returns; the group
 * box also has its header checked, as measure both computes the size and places the header text.
 * Expected header sizes are worked out with the same text functions and the 11-point theme font,
 * so they hold for any theme font.
 */
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_binding_adapters/eve/EveDecorationAdapters.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zeladameve;
using eve_testing::dict;
using tolvo::any_regular_t;

namespace {

any_regular_t text(const char* value) { return any_regular_t(std::string(value)); }

class DecorationAdapters : public eve_testing::AdapterWindowTest {
protected:
    int headerTexts(UI_EveGroupBoxAdapter& adapter) {
        int count = 0;
        // The cast gives null for children of other types, which add 0.
        for (const auto& child : adapter.control->Children())
            count += dynamic_cast<zelui::ui::UI_StaticText*>(child.get()) != nullptr;
        return count;
    }
};

TEST_F(DecorationAdapters, AGroupBoxsTopInsetIsSixUnlessGiven) {
    struct Case {
        const char* label;
        tolvo::dictionary_t parameters;
        float top;
    };
    // A given 0 counts as not given, so both of the first two cases end at 6.
    const Case cases[] = {{"absent", {}, 6.0f},
                          {"zero", dict({{"insetTop", any_regular_t(0.0)}}), 6.0f},
                          {"three", dict({{"insetTop", any_regular_t(3.0)}}), 3.0f}};
    for (const Case& c : cases) EXPECT_EQ(make<UI_EveGroupBoxAdapter>(c.parameters)->control->insetTop, c.top) << c.label;
}

// Measured again and again, the box keeps one header text, set to its text and place.
TEST_F(DecorationAdapters, AGroupBoxMakesItsHeaderOnceAndTakesItsTopFrameFromIt) {
    auto* adapter = make<UI_EveGroupBoxAdapter>(dict({{"name", text("Options")}}));
    tolvo::extents_t extents;
    // The first pass makes the header and the later ones must reuse it; a pass that added a child
    // would raise the count below to 3.
    for (int i = 0; i < 3; ++i) adapter->measure(extents);
    EXPECT_EQ(headerTexts(*adapter), 1);
    ASSERT_TRUE(adapter->header);
    EXPECT_EQ(adapter->header->GetText(), u"Options");
    const zelui::ui::FontSpec font = theme_font(11.0f);
    const float width = measured_text_width(supplier.Get(), font, u"Options");
    const auto gap = adapter->control->GetGapRect();
    EXPECT_FLOAT_EQ(gap.x, 4.0f);
    // The gap's width is cut to a whole number, not rounded: a text width of 40.6 gives 50.6 and
    // then 50.
    EXPECT_FLOAT_EQ(gap.width, static_cast<float>(static_cast<int>(width + 10)));
    // The gap starts at 4 and the text is shifted 5 further.
    EXPECT_FLOAT_EQ(adapter->header->GetBounds(true).x, 9.0f);
    // With no topFrame given, the top border is the height of the header text, wrapped at its
    // width plus 10.
    EXPECT_EQ(extents.vertical().border.first, wrapped_text_height(supplier.Get(), font, u"Options", width + 10));
    EXPECT_GT(extents.vertical().border.first, 0);

    auto* framed = make<UI_EveGroupBoxAdapter>(
        dict({{"name", text("Options")}, {"headerType", text("checkbox")}, {"topFrame", any_regular_t(4.0)}}));
    framed->measure(extents);
    EXPECT_EQ(headerTexts(*framed), 0) << "another header type keeps the gap but adds no text";
    EXPECT_GT(framed->control->GetGapRect().width, 0.0f);
    // The given topFrame of 4 replaces the header's height, although the name is still measured
    // for the gap.
    EXPECT_EQ(extents.vertical().border.first, 4);
}

TEST_F(DecorationAdapters, ADefaultVerticalDividerIsTwoByTwo) {
    // The orientation is read as a name_t, so the dictionary must hold one and not a string.
    auto* adapter = make<UI_EveDividerAdapter>(dict({{"orientation", any_regular_t(tolvo::name_t("vertical"))}}));
    EXPECT_TRUE(adapter->vertical);
    tolvo::extents_t extents;
    adapter->measure(extents);
    // Neither minLength nor minThickness is given, and both fall back to 2.
    EXPECT_EQ(extents.horizontal().length, 2);
    EXPECT_EQ(extents.vertical().length, 2);
}

TEST_F(DecorationAdapters, ADisabledStaticImageDrawsAtHalfStrength) {
    // The opacity is set during construction, so no measure or place is needed before reading it.
    EXPECT_EQ(make<UI_EveStaticImageAdapter>(dict({{"display_disable", any_regular_t(true)}}))->control->GetImageOpacity(),
              0.5f);
    EXPECT_EQ(make<UI_EveStaticImageAdapter>()->control->GetImageOpacity(), 1.0f);
}

// A name without a dot is looked up among the module's pictures; when there is
// none, the view measures as having no picture.
TEST_F(DecorationAdapters, AStaticImageNamingNoModulePictureMeasuresEmpty) {
    auto* adapter = make<UI_EveStaticImageAdapter>(dict({{"image", text("no_such_module_picture")}}));
    tolvo::extents_t extents;
    ASSERT_NO_THROW(adapter->measure(extents));
    EXPECT_EQ(extents.horizontal().length, 0);
    // The loader reports a missing picture by a null result and not by throwing, which is why
    // measure can go on.
    EXPECT_EQ(load_adapter_image(*adapter, "no_such_module_picture"), nullptr);
}

TEST_F(DecorationAdapters, ATextCrawlTakesItsTextUnlocalizedAndItsRates) {
    auto* adapter = make<UI_EveTextCrawlAdapter>(dict({{"text", text("Made by the team")},
                                                      {"font_size", any_regular_t(14.0)},
                                                      {"crawlRatePPS", any_regular_t(30.0)}}));
    // The same text comes back, where a group box's name would have gone through localization.
    EXPECT_EQ(adapter->control->GetText(), u"Made by the team");
    EXPECT_EQ(adapter->control->GetFontSize(), 14.0f);
    EXPECT_EQ(adapter->control->GetCrawlRate(), 30.0f);
}

}  // namespace
