/*
 * Checks what paragraph runs, their attributes, rules, strokes and tabs answer for records made by
 * hand. The tests of whole runs fill tables, open a Document over them and walk a list state,
 * which creates the elements they then ask. The attribute, stroke and tab tests build their
 * objects directly from copied bytes or fields. Getters return values that answer() turns into
 * text, so a comparison covers the kind of value as well as its number, and "none" means that the
 * getter gave no value.
 */
#include "ParagraphTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ParagraphRecord.h"
#include "tsmodule/RecordPair.h"
#include "tsmodule/TS65HyphenationAttributes.h"
#include "tsmodule/TS65ParaStyleListState.h"
#include "tsmodule/TS65ParagraphAttributes.h"
#include "tsmodule/TS65ParagraphRule.h"
#include "tsmodule/TS65ParagraphRun.h"
#include "tsmodule/TS65ParagraphRunStates.h"
#include "tsmodule/TS65Stroke.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65Tab.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;
using namespace paragraph_testing;

// Takes one length per paragraph record, in table order. The first element that comes back is the
// list itself; the runs follow it.
std::vector<ElementPtr> walkParagraphs(const std::vector<uint32_t>& lengths) {
    TS65ParagraphRunListState list;
    list.Init(kParagraphs, tsmodule::ModuleVector<uint32_t>(lengths.begin(), lengths.end()));
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    return elements;
}

// The walk gives back one element, the list; the styles are reached as its children.
std::vector<ElementPtr> walkStyles() {
    TS65ParaStyleListState list;
    list.Init(kStyles);
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    return elements;
}

// Keeps the order of the elements, so comparing the result also checks the order of the children.
std::vector<uint32_t> typesOf(const std::vector<Element*>& elements) {
    std::vector<uint32_t> types;
    for (const Element* element : elements) types.push_back(element->GetElementType());
    return types;
}

TEST(ParagraphRuns, WithoutAStyleHaveThreeChildrenAndNoTabs) {
    Tables tables;
    tables.paragraphs = {paragraphRecord(3, kNoRID), paragraphRecord(0, kNoRID), paragraphRecord(2, kNoRID)};
    Document document(publicationRecord(), tables.all());
    document.open();
    // The record in the middle has length 0 and makes no run.
    const auto elements = walkParagraphs({3, 0, 2});
    // The list and the two runs that hold characters.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->GetElementType(), 118u);
    auto& run = dynamic_cast<TS65ParagraphRun&>(*elements[2]);
    // Indexes count characters from the start of the list, and the end is the last character
    // itself: the run starts at 3 + 0 = 3 and, with 2 characters, ends at 4.
    EXPECT_EQ(answer(run.GetStartIndex()), "int32 3");
    EXPECT_EQ(answer(run.GetEndIndex()), "int32 4");
    EXPECT_EQ(answer(run.GetParagraphStyleID()), "ref -1");
    const auto children = childrenOf(run);
    // Without a style the tab list, type 156, is missing; the next test has it as a fourth child.
    EXPECT_EQ(typesOf(children), (std::vector<uint32_t>{115, 82, 96}));
    const auto rules = childrenOf(*children[0]);
    // The first child holds the rules above and below, each with one stroke, even though the
    // record switches neither on.
    EXPECT_EQ(typesOf(rules), (std::vector<uint32_t>{116, 116}));
    for (const Element* rule : rules) EXPECT_EQ(typesOf(childrenOf(*rule)), std::vector<uint32_t>{141});
}

TEST(ParagraphRuns, WithAStyleCarryItsIdentifierAndTabList) {
    struct Case {
        const char* name;
        uint8_t tabCount;
        size_t tabs;
    };
    // A style record has room for 40 tabs, and the count is a byte that can say up to 255. Larger
    // counts must be cut to 40, or the tabs would be read from beyond the record.
    for (const Case& c :
         {Case{"no tabs", 0, 0}, Case{"three tabs", 3, 3}, Case{"more than the record holds", 50, 40},
          Case{"the most a count can say", 255, 40}}) {
        Tables tables;
        tables.styles = {
            styleRecord(0x70, "Body", [&](uint8_t* r) { r[style_record::kTabCount] = c.tabCount; })};
        tables.paragraphs = {paragraphRecord(4, 0x70)};
        Document document(publicationRecord(), tables.all());
        document.open();
        // The styles are walked before the runs, so that the style's element and its ID exist when
        // the run refers to it.
        const auto styles = walkStyles();
        ASSERT_EQ(styles.size(), 1u) << c.name;
        const Element* style = childrenOf(*styles[0]).at(0);
        const auto elements = walkParagraphs({4});
        ASSERT_EQ(elements.size(), 2u) << c.name;
        ASSERT_NE(elements[1], nullptr) << c.name;
        auto& run = dynamic_cast<TS65ParagraphRun&>(*elements[1]);
        // The answer is the ID of the style's element, not the identifier 0x70 that the records
        // use.
        EXPECT_EQ(answer(run.GetParagraphStyleID()), "ref " + std::to_string(style->GetID()));
        const auto children = childrenOf(run);
        // The tab list is there even for a style without tabs; it then has no children.
        ASSERT_EQ(typesOf(children), (std::vector<uint32_t>{115, 82, 96, 156})) << c.name;
        EXPECT_EQ(childrenOf(*children[3]).size(), c.tabs) << c.name;
    }
}

TEST(ParagraphRuns, AFailedRunOrStyleReadEndsTheImport) {
    Tables tables;
    // Style 0x99 is in no table, so the run's own record can be read but its style cannot.
    tables.paragraphs = {paragraphRecord(4, 0x99)};
    Document document(publicationRecord(), tables.all());
    document.open();
    TS65ParagraphRunState missingStyle;
    missingStyle.Init(kParagraphs, 0, 0, 3);
    EXPECT_THROW(missingStyle.CreateElement(), TS65RunFailedRead);
    TS65ParagraphRunState missingRun;
    // The table holds one record, so index 5 is past its end.
    missingRun.Init(kParagraphs, 5, 0, 3);
    EXPECT_THROW(missingRun.CreateElement(), TS65RunFailedRead);
}

// Attributes over one paragraph record filled by a case.
struct GetterCase {
    const char* name;
    std::function<void(uint8_t*)> fill;
    // Takes both kinds of attributes, so that one table can hold the cases of either; each getter
    // uses one and ignores the other.
    std::function<Value*(TS65ParagraphAttributes&, TS65HyphenationAttributes&)> getter;
    std::string expected;
};

using PA = TS65ParagraphAttributes;
using HA = TS65HyphenationAttributes;

// Wraps a member function in the shape a case needs. The pointer is captured by value, because the
// lambda is called long after this function has returned.
auto paragraph(Value* (PA::*getter)()) {
    return [getter](PA& p, HA&) { return (p.*getter)(); };
}
auto hyphenation(Value* (HA::*getter)()) {
    return [getter](PA&, HA& h) { return (h.*getter)(); };
}

// Several codes are translated and not passed on: alignments 1 and 2 change places, and the
// unknown 9 gives 0. Languages 1 to 45 answer one less, while 0 and 46 both give 45. No limit on
// hyphens is stored as 0: the count then answers none and a getter of its own says unlimited.
TEST(ParagraphAttributes, AnswerFromTheParagraphRecord) {
    // The inner lambda copies the offset and the value, since it runs after both parameters are
    // gone.
    const auto set8 = [](uint32_t at, uint8_t v) { return [=](uint8_t* r) { r[at] = v; }; };
    const auto set16 = [](uint32_t at, uint16_t v) { return [=](uint8_t* r) { setU16(r, at, v); }; };
    // The word at 40 packs flags and counts together: 0x0006 answers 3 lines (0x0006 >> 1), 0x0020
    // answers 2 (>> 4) and 0x0180 answers 3 (>> 7). Other words are scaled or signed: a grid size
    // of 125 answers 12.5, kerning of 250 is 250/1000, and the indent 0xFFF6 is 65526 - 65536 =
    // -10.
    const std::vector<GetterCase> cases = {
        {"alignment 1", set8(3, 1), paragraph(&PA::GetAlignment), "enum alignment 2"},
        {"alignment 2", set8(3, 2), paragraph(&PA::GetAlignment), "enum alignment 1"},
        {"alignment 4", set8(3, 4), paragraph(&PA::GetAlignment), "enum alignment 4"},
        {"alignment unknown", set8(3, 9), paragraph(&PA::GetAlignment), "enum alignment 0"},
        {"keep together", set16(40, 0x0001), paragraph(&PA::GetKeepLinesTogetherOption),
         "enum keep-lines-option 1"},
        {"keep start lines", set16(40, 0x0010), paragraph(&PA::GetKeepLinesTogetherOption),
         "enum keep-lines-option 2"},
        {"keep end bit 0x0100", set16(40, 0x0100), paragraph(&PA::GetKeepLinesTogetherOption),
         "enum keep-lines-option 2"},
        {"no keep", set16(40, 0x0006), paragraph(&PA::GetKeepLinesTogetherOption),
         "enum keep-lines-option 0"},
        {"keep with next", set16(40, 0x0006), paragraph(&PA::GetKeepWithNextNumberOfLines), "int16 3"},
        {"keep end lines", set16(40, 0x0180), paragraph(&PA::GetKeepLinesTogetherEndNumberOfLines),
         "int16 3"},
        {"keep start count", set16(40, 0x0020), paragraph(&PA::GetKeepLinesTogetherStartNumberOfLines),
         "int16 2"},
        {"page break", set16(40, 0x0400), paragraph(&PA::GetPageBreakBefore), "bool16 1"},
        {"column break", set16(40, 0x0800), paragraph(&PA::GetColumnBreakBefore), "bool16 1"},
        {"grid size", set16(42, 125), paragraph(&PA::GetGridSize), "length u7 real 12.5"},
        {"first indent", set16(12, 0xFFF6), paragraph(&PA::GetFirstIndent), "length u10 -10"},
        {"auto leading", set16(22, 120), paragraph(&PA::GetAutoLeading), "percent 120/100"},
        {"kerning", set16(20, 250), paragraph(&PA::GetKerning), "percent 250/1000"},
        {"hanging punctuation", set16(86, 0x0004), paragraph(&PA::GetHangingPunctuation), "bool16 1"},
        {"in the contents", set8(2, 0x40), paragraph(&PA::GetIncludeInTableOfContents), "bool16 1"},
        {"rule above", set8(44, 0x01), paragraph(&PA::GetRuleAbove), "bool16 1"},
        {"rule below off", set8(62, 0x02), paragraph(&PA::GetRuleBelow), "bool16 0"},
        {"drop cap lines", set8(3, 1), paragraph(&PA::GetDropCapNumberOfLines), "none"},
        {"hyphenation type 1", set8(4, 1), hyphenation(&HA::GetHyphenationType), "enum hyphenation-type 1"},
        {"hyphenation type 4", set8(4, 4), hyphenation(&HA::GetHyphenationType), "enum hyphenation-type 0"},
        {"hyphenation type other", set8(4, 3), hyphenation(&HA::GetHyphenationType),
         "enum hyphenation-type 5"},
        {"language 1", set8(5, 1), hyphenation(&HA::GetDictionaryLanguage), "enum dictionary-language 0"},
        {"language 45", set8(5, 45), hyphenation(&HA::GetDictionaryLanguage), "enum dictionary-language 44"},
        {"language 46", set8(5, 46), hyphenation(&HA::GetDictionaryLanguage), "enum dictionary-language 45"},
        {"language 0", set8(5, 0), hyphenation(&HA::GetDictionaryLanguage), "enum dictionary-language 45"},
        {"hyphens unlimited", set8(38, 0), hyphenation(&HA::GetConsecutiveHyphens), "none"},
        {"hyphens unlimited flag", set8(38, 0), hyphenation(&HA::GetConsecutiveHyphensUnlimited), "bool16 1"},
        {"hyphens limited", set8(38, 3), hyphenation(&HA::GetConsecutiveHyphens), "int16 3"},
        {"hyphenation on", set8(2, 0x08), hyphenation(&HA::GetOnOff), "bool16 1"},
    };
    for (const GetterCase& c : cases) {
        // All zero but for the field of the case, so an answer cannot come from what an earlier
        // case wrote.
        std::vector<uint8_t> record(paragraph_record::kSize, 0);
        c.fill(record.data());
        // The second record would be the style's; with null there, the answers come from the
        // paragraph record alone.
        PA attributes(tsmodule::CopyPair(record.data(), nullptr, paragraph_record::kSize, "copy"));
        HA hyphenationAttributes(tsmodule::CopyPair(record.data(), nullptr, paragraph_record::kSize, "copy"));
        EXPECT_EQ(answer(c.getter(attributes, hyphenationAttributes)), c.expected) << c.name;
    }
}

TEST(ParagraphAttributes, TheStyleAnswersOnlyWhereTheRunHasNoRecord) {
    std::vector<uint8_t> own(paragraph_record::kSize, 0);
    std::vector<uint8_t> style(paragraph_record::kSize, 0);
    // Two codes with different answers, to tell which record was used: 2 answers alignment 1, and
    // 1 answers alignment 2.
    own[3] = 2;
    style[3] = 1;
    PA both(tsmodule::CopyPair(own.data(), style.data(), paragraph_record::kSize, "copy"));
    // With no record of the run's own, the style's code 1 is used and answers 2.
    PA styleOnly(tsmodule::CopyPair(nullptr, style.data(), paragraph_record::kSize, "copy"));
    PA neither(tsmodule::CopyPair(nullptr, nullptr, paragraph_record::kSize, "copy"));
    EXPECT_EQ(answer(both.GetAlignment()), "enum alignment 1");
    EXPECT_EQ(answer(styleOnly.GetAlignment()), "enum alignment 2");
    EXPECT_EQ(answer(neither.GetAlignment()), "none");
}

// 0x0010 alone gives 1 and together with 0x0008 gives 2.
TEST(ParagraphAttributes, KinsokuFromTheCJKFlags) {
    for (const auto& [flags, expected] : std::vector<std::pair<uint16_t, std::string>>{
             {0x0018, "kinsoku 2"}, {0x0010, "kinsoku 1"}, {0x0000, "kinsoku 0"}}) {
        std::vector<uint8_t> record(paragraph_record::kSize, 0);
        setU16(record.data(), 86, flags);
        HA attributes(tsmodule::CopyPair(record.data(), nullptr, paragraph_record::kSize, "copy"));
        const std::string shown = answer(attributes.GetKinsokuShori());
        // Looks just for the digit at the end of the expected text; the word before it is a label.
        EXPECT_NE(shown.find(expected.substr(expected.size() - 1)), std::string::npos)
            << flags << " " << shown;
    }
}

TEST(ParagraphRules, OffsetsWidthAndStroke) {
    Tables tables;
    // The rule above starts at 44 and the one below at 62, with the same layout. Above gets a
    // style code, a weight, colour 2, a tint of 50 and 0xFFFF as its offset; below gets an offset
    // of 30 and is otherwise zero.
    tables.paragraphs = {paragraphRecord(2, kNoRID, [](uint8_t* r) {
        uint8_t* above = r + 44;
        above[0] = 0x02 | 0x04;
        above[2] = 1;
        above[3] = 0;
        setU32(above, 4, 1280);
        setU16(above, 8, 2);
        setU16(above, 10, 50);
        setU16(above, 16, 0xFFFF);
        setU16(r + 62, 16, 30);
    })};
    std::vector<uint8_t> publication = publicationRecord();
    publication[2306] = 0x08;
    Document document(publication, tables.all());
    TS65Support& support = document.open();
    // Takes the place of a walk over the colours: record 2 of the colour table, the one the rule
    // above names, is mapped to element 77. The stroke's colour reference below must answer that
    // ID.
    TID_RIX colour;
    colour.tid = kColors;
    colour.rix = 2;
    support.AddRecordMapping(colour, MVID_MVType(77, 27));
    support.AddColorKey(77);
    const auto elements = walkParagraphs({2});
    ASSERT_EQ(elements.size(), 2u);
    // The rules are children of the run's first child, the one above coming first.
    const auto rules = childrenOf(*childrenOf(*elements[1]).at(0));
    auto& above = dynamic_cast<TS65ParagraphRule&>(*rules.at(0));
    auto& below = dynamic_cast<TS65ParagraphRule&>(*rules.at(1));
    EXPECT_EQ(answer(above.GetOffset()), "none");
    EXPECT_EQ(answer(above.GetIsAutoOffset()), "bool16 1");
    EXPECT_EQ(answer(above.GetParagraphRuleValue15()), "bool16 1");
    EXPECT_EQ(answer(above.GetStrokeWidth()), "enum stroke-width 2");
    EXPECT_EQ(answer(above.GetRuleOption()), "bool16 1");
    EXPECT_EQ(answer(below.GetOffset()), "length u10 30");
    EXPECT_EQ(answer(below.GetIsAutoOffset()), "bool16 0");
    EXPECT_EQ(answer(below.GetStrokeWidth()), "enum stroke-width 1");
    auto& stroke = dynamic_cast<TS65Stroke&>(*childrenOf(above).at(0));
    EXPECT_EQ(answer(stroke.GetColorRef()), "ref 77");
    // Style code 1 answers 3, as in the table of the next test.
    EXPECT_EQ(answer(stroke.GetStyle()), "enum stroke-style 3");
    EXPECT_EQ(answer(stroke.GetTint()), "percent 50/100");
    // The record's 1280 answers a weight of 1.
    EXPECT_EQ(answer(stroke.GetWeight()), "length u7 real 1");
    EXPECT_EQ(answer(stroke.GetTransparentBackground()), "bool16 1");
    EXPECT_EQ(answer(stroke.GetOverprint()), "bool16 1");
    auto& belowStroke = dynamic_cast<TS65Stroke&>(*childrenOf(below).at(0));
    // Colour 0 made no element; its stroke does not overprint.
    EXPECT_EQ(answer(belowStroke.GetColorRef()), "none");
    EXPECT_EQ(answer(belowStroke.GetOverprint()), "bool16 0");
    EXPECT_EQ(answer(belowStroke.GetStyle()), "enum stroke-style 9");
}

// Codes 1 to 7 have styles of their own; 0 and anything from 8 up to the largest byte fall back to
// 9. The stroke takes its fields directly, so no document is open.
TEST(Strokes, StyleCodes) {
    const std::vector<std::pair<uint8_t, int>> codes = {{0, 9},  {1, 3},  {2, 5}, {3, 4}, {4, 6},
                                                        {5, 14}, {6, 13}, {7, 2}, {8, 9}, {255, 9}};
    for (const auto& [code, style] : codes) {
        StrokeFields fields;
        fields.style = code;
        TS65Stroke stroke(fields);
        EXPECT_EQ(answer(stroke.GetStyle()), "enum stroke-style " + std::to_string(style)) << int{code};
    }
}

TEST(Tabs, LeadersPositionsAndAlignment) {
    std::vector<uint8_t> publication = publicationRecord();
    // Leaders are pairs of bytes from 2360 on, so index 1 is at 2362 and index 2 at 2364. A zero
    // in the second byte makes a leader of one character.
    publication[2360] = ' ';
    publication[2361] = '.';
    publication[2362] = '.';
    publication[2363] = '.';
    publication[2364] = '-';
    publication[2365] = 0;
    Document document(publication, {});
    document.open();
    struct Case {
        const char* name;
        uint8_t leader;
        uint8_t alignment;
        std::string leaderAnswer;
        std::string alignmentAnswer;
    };
    // Index 56 lies at 2360 + 112 = 2472 and is still inside the record: its zeros answer an empty
    // string. Index 57 would start at 2474, past the end, and answers none. Index 0 also answers
    // none, because it begins with a space.
    const std::vector<Case> cases = {
        {"index 0 starting with a space", 0, 1, "none", "enum tab-alignment 2"},
        {"index 1", 1, 2, "string s32 \"..\"", "enum tab-alignment 1"},
        {"a one-character leader", 2, 3, "string s32 \"-\"", "enum tab-alignment 4"},
        {"the last leader the record holds", 56, 4, "string s32 \"\"", "enum tab-alignment 0"},
        {"past the record", 57, 0, "none", "enum tab-alignment 0"},
        {"the largest index", 255, 0, "none", "enum tab-alignment 0"},
    };
    for (const Case& c : cases) {
        // The position is a little-endian word, 0x0048 = 72, followed by the alignment and the
        // leader's index.
        const uint8_t entry[4] = {0x48, 0x00, c.alignment, c.leader};
        TS65Tab tab(tsmodule::CopyBytes(entry, 4, "copy"));
        EXPECT_EQ(answer(tab.GetLeader()), c.leaderAnswer) << c.name;
        EXPECT_EQ(answer(tab.GetAlignment()), c.alignmentAnswer) << c.name;
        EXPECT_EQ(answer(tab.GetPosition()), "length u10 72") << c.name;
    }
    // A tab without an entry must answer none and not read through the null pointer.
    TS65Tab empty(nullptr);
    EXPECT_EQ(answer(empty.GetLeader()), "none");
    EXPECT_EQ(answer(empty.GetPosition()), "none");
}

}  // namespace
