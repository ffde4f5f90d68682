/*
 * Checks the helpers that keep rectangles, colours, flag sets, enumerations and number format
 * flags in a PropList, and the helper that localizes a text. Most tests fill a list through a
 * Write helper or with raw entries, some of the wrong type, and read it into a local that already
 * holds a telltale value. If an entry is not applied, that value survives and the comparison shows
 * it. The localization test installs a localizer and takes it out again before it ends.
 */
#include "canvas_adapters/AdapterValues.h"

#include "canvas_core/Localizer.h"
#include "canvas_core/proplist/PropList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

using namespace zelui::ui;
using zelcore::proplist::PropList;

TEST(AdapterValues, StructuredValuesNameTheirKindAndReadBack) {
    PropList list;
    WriteAdapterRect(list, "r", RectF{1.5f, -2, 30, 40});
    WriteAdapterColour(list, "c", {0.25f, 0.5f, 0.75f, 1});
    WriteAdapterFlagSet(list, "f", 0x2a);
    WriteAdapterEnumeration(list, "e", 2, {u"a", u"b", u"c"}, false);

    // The kind numbers are spelled out here, so a renumbering of the stored form fails this test:
    // 1 is a rectangle, 2 an enumeration, 3 a colour and 4 a flag set.
    const std::pair<const char*, long> kinds[] = {{"r", 1}, {"e", 2}, {"c", 3}, {"f", 4}};
    for (const auto& [key, kind] : kinds) {
        long stored = 0;
        // The check has to stop the test, because the next line dereferences the pointer.
        ASSERT_NE(list.GetPropList(key), nullptr) << key;
        EXPECT_TRUE(list.GetPropList(key)->GetValue(".aptype", stored));
        EXPECT_EQ(stored, kind) << key;
    }
    RectF rect;
    EXPECT_TRUE(ReadAdapterRect(list, "r", rect));
    EXPECT_EQ(rect, (RectF{1.5f, -2, 30, 40}));
    zelui::drawbot::ColorRGBA colour;
    EXPECT_TRUE(ReadAdapterColour(list, "c", colour));
    EXPECT_EQ(colour, (zelui::drawbot::ColorRGBA{0.25f, 0.5f, 0.75f, 1}));
    unsigned long bits = 0;
    EXPECT_TRUE(ReadAdapterFlagSet(list, "f", bits));
    EXPECT_EQ(bits, 0x2au);
    // Written without item names: there is no "items", and "selected" still reads.
    std::list<std::wstring> items;
    EXPECT_FALSE(list.GetPropList("e")->GetValue("items", items));
    // -5 is neither a valid index nor -1, so a read that returned true without storing anything
    // would be noticed.
    long selected = -5;
    EXPECT_TRUE(ReadAdapterEnumeration(list, "e", selected));
    EXPECT_EQ(selected, 2);
}

TEST(AdapterValues, EnumerationItemsAreWrittenOnRequestAndNeverRead) {
    PropList list;
    // The plain reader has no item count to check against, so -1 comes back as it was written,
    // although the list names two items.
    WriteAdapterEnumeration(list, "e", -1, {u"left", u"right"}, true);
    std::list<std::wstring> items;
    ASSERT_TRUE(list.GetPropList("e")->GetValue("items", items));
    // The names go in as char16_t strings and are stored as wide strings, which is the type a
    // caller must ask for.
    EXPECT_EQ(items, (std::list<std::wstring>{L"left", L"right"}));
    long selected = 7;
    EXPECT_TRUE(ReadAdapterEnumeration(list, "e", selected));
    EXPECT_EQ(selected, -1);
}

TEST(AdapterValues, EnumerationsOutsideTheTableOrMistypedAreNotApplied) {
    struct Case {
        const char* label;
        std::function<void(PropList&)> fill;
        bool applied;
    };
    // Every case is read with an item count of 3, so the accepted indexes are 0 to 2. The value
    // must also be a signed long: 1UL lies in range and is still refused for its type.
    const Case cases[] = {
        {"in range", [](PropList& l) { l.GetOrAddPropList("e")->SetValue("selected", 2L); }, true},
        {"minus one", [](PropList& l) { l.GetOrAddPropList("e")->SetValue("selected", -1L); }, false},
        {"past the end", [](PropList& l) { l.GetOrAddPropList("e")->SetValue("selected", 3L); }, false},
        {"huge", [](PropList& l) { l.GetOrAddPropList("e")->SetValue("selected", std::numeric_limits<long>::max()); }, false},
        {"unsigned", [](PropList& l) { l.GetOrAddPropList("e")->SetValue("selected", 1UL); }, false},
        {"no selected", [](PropList& l) { l.GetOrAddPropList("e"); }, false},
        {"not a list", [](PropList& l) { l.SetValue("e", 1L); }, false},
        {"missing", [](PropList&) {}, false},
    };
    for (const Case& c : cases) {
        PropList list;
        c.fill(list);
        long selected = 99;
        EXPECT_EQ(ReadAdapterEnumerationInRange(list, "e", 3, selected), c.applied) << c.label;
        // The one accepted case stores 2. A refused read must leave the 99 untouched as well as
        // return false.
        EXPECT_EQ(selected, c.applied ? 2 : 99) << c.label;
    }
}

TEST(AdapterValues, MistypedEntriesLeaveTheLocalValue) {
    PropList list;
    PropList& rect = *list.GetOrAddPropList("r");
    rect.SetValue("left", 3.0);  // a double, not a float
    rect.SetValue("top", 4.0f);
    // A NaN has the right type, float, so it is applied: the reader checks types and not values.
    list.GetOrAddPropList("c")->SetValue("red", std::nanf(""));
    list.GetOrAddPropList("f")->SetValue("constraints", 5L);  // signed, not unsigned

    RectF read{9, 9, 9, 9};
    // The result is true because the sub list exists, even though only one of its fields is
    // usable. "top" becomes 4, while the mistyped "left" and the absent width and height keep
    // their 9.
    EXPECT_TRUE(ReadAdapterRect(list, "r", read));
    EXPECT_EQ(read, (RectF{9, 4, 9, 9}));
    zelui::drawbot::ColorRGBA colour{1, 1, 1, 1};
    EXPECT_TRUE(ReadAdapterColour(list, "c", colour));
    // A NaN compares unequal even to itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan(colour.red));
    EXPECT_EQ(colour.alpha, 1);
    unsigned long bits = 7;
    EXPECT_TRUE(ReadAdapterFlagSet(list, "f", bits));
    EXPECT_EQ(bits, 7u);
    // Only the absence of the whole entry makes the read report false in this test.
    EXPECT_FALSE(ReadAdapterRect(list, "missing", read));
}

TEST(AdapterValues, NumberFormatFlagsTravelAsSevenBools) {
    PropList list;
    // 0x28 is 0x08 plus 0x20, two bits, and accordingly two of the seven keys are expected to be
    // true.
    WriteNumberFormatFlags(list, 0x28);
    const std::map<std::string, bool> expected = {
        {"formatNormal", false},         {"formatNoLocalization", false}, {"formatLeadingSpaces", false},
        {"formatNoTrailingZeros", false}, {"formatUseSeparator", true},    {"formatAlwaysSign", false},
        {"formatPadSign", true},
    };
    for (const auto& [key, value] : expected) {
        // Starts as the opposite of the expected value, so a read that stores nothing fails the
        // comparison.
        bool stored = !value;
        EXPECT_TRUE(list.GetValue(key, stored)) << key;
        EXPECT_EQ(stored, value) << key;
    }
    EXPECT_EQ(ReadNumberFormatFlags(list), 0x28);
    EXPECT_EQ(NumberFormatFlagNames().front(), u"formatNormal");
    EXPECT_EQ(NumberFormatFlagNames().size(), 7u);

    // "formatNormal" is ignored, a missing key leaves its bit clear, a mistyped one too.
    PropList sparse;
    sparse.SetValue("formatNormal", true);
    sparse.SetValue("formatNoLocalization", true);
    sparse.SetValue("formatAlwaysSign", 1L);
    EXPECT_EQ(ReadNumberFormatFlags(sparse), 0x01);
    WriteNumberFormatFlags(list, 0xffff);
    // Six of the seven names carry a bit, which gives 0x3f as the largest result; the higher bits
    // of 0xffff are lost on the way through the list.
    EXPECT_EQ(ReadNumberFormatFlags(list), 0x3f);
}

// Holds a reference to the caller's vector and does not own it, so the vector must outlive the
// installed localizer.
class RecordingLocalizer : public zelcore::config::Localizer {
public:
    explicit RecordingLocalizer(std::vector<std::string>& asked) : asked_(asked) {}
    std::wstring Localize(const char* key) override {
        // Recorded before the answer is chosen, so a key that gets no answer is counted too.
        asked_.push_back(key);
        if (std::string(key) == "($$$/zelui/dialogs/OK=OK)") return L"Gut";
        if (std::string(key) == "caf\xc3\xa9") return L"Kaffee";
        return {};
    }

private:
    std::vector<std::string>& asked_;
};

TEST(AdapterValues, LocalizeTextAsksOnlyForLongerTextsAndKeepsItWithoutAnAnswer) {
    std::vector<std::string> asked;
    zelcore::config::install_localizer(std::make_unique<RecordingLocalizer>(asked));
    struct Case {
        std::u16string text;
        bool answer;
        std::u16string after;
    };
    const Case cases[] = {
        {u"", false, u""},
        {u"x", true, u"x"},
        {u"($$$/zelui/dialogs/OK=OK)", true, u"Gut"},
        {u"caf\u00e9", true, u"Kaffee"},
        {u"unknown", false, u"unknown"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(LocalizeText(text), c.answer);
        EXPECT_EQ(text, c.after);
    }
    // Three of the five texts were asked for. The empty text and "x" were settled without the
    // localizer, with false for the first and true for the second.
    EXPECT_EQ(asked, (std::vector<std::string>{"($$$/zelui/dialogs/OK=OK)", "caf\xc3\xa9", "unknown"}));
    // Must happen before the test returns, since the localizer refers to the local vector.
    zelcore::config::install_localizer(nullptr);

    // Without a localizer nothing answers.
    std::u16string text = u"($$$/zelui/dialogs/OK=OK)";
    EXPECT_FALSE(LocalizeText(text));
    EXPECT_EQ(text, u"($$$/zelui/dialogs/OK=OK)");
}

}  // namespace
