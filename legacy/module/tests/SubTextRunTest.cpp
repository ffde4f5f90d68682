/*
 * Checks how sub-text records become rubi, TCY and kenten runs, and how tab run records become tab
 * runs. The tests fill tables in memory, open a Document on them, initialise a list state with
 * table identifiers and run lengths, and walk it; the first element is the list and the runs
 * follow. Kind 1 asks for rubi, 2 for TCY and 3 for kenten. A run's position comes from adding up
 * the lengths before it, whatever kind those records have, and its character attributes come from
 * the character run that covers that position.
 */
#include "ParagraphTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "tsmodule/CharacterRecord.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/SubTextRecord.h"
#include "tsmodule/TS65CharacterAttributes.h"
#include "tsmodule/TS65KentenRun.h"
#include "tsmodule/TS65RubiRun.h"
#include "tsmodule/TS65SubTextStates.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TabRun.h"
#include "tsmodule/TS65TabRunStates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;
using namespace paragraph_testing;

// Needs an open document, as the states read their records through its tables. The lengths are
// given apart from the records, so they must agree with the lengths the test wrote into them.
std::vector<ElementPtr> walkSubTexts(const std::vector<uint32_t>& lengths,
                                     const std::vector<uint32_t>& characters, uint16_t kind) {
    TS65SubTextListState list;
    list.Init(kSubTexts, tsmodule::ModuleVector<uint32_t>(lengths.begin(), lengths.end()), kCharacters,
              tsmodule::ModuleVector<uint32_t>(characters.begin(), characters.end()), kind);
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    return elements;
}

std::string startAndEnd(Value* start, Value* end) { return answer(start) + " " + answer(end); }

// Relies on the attributes being the run's first child. A run without children, or with another
// type there, raises instead of returning something wrong.
TS65CharacterAttributes& attributesOf(const Element& run) {
    return dynamic_cast<TS65CharacterAttributes&>(*childrenOf(run).at(0));
}

// The size a character record of `tenths` answers.
std::string sizeOf(uint16_t tenths) {
    // The expected text comes from real attributes over a 38-byte record, so a test compares two
    // answers of the same getter and does not depend on how a size is written out.
    std::vector<uint8_t> record = characterRecord(1, tenths);
    TS65CharacterAttributes attributes(tsmodule::CopyBytes(record.data(), 38, "copy"), nullptr, {});
    return answer(attributes.GetFontSize());
}

TEST(SubTextRuns, EachKindTakesItsRunsAtTheirPositions) {
    Tables tables;
    tables.characters = {characterRecord(4, 240), characterRecord(6, 200)};
    // The arguments are length, kind and the used or mark value. The five records cover positions
    // 0-1, 2-3, 4, 5-6 and 7-9, ten characters in all, which matches the character runs of 4 and
    // 6.
    tables.subTexts = {
        subTextRecord(2, 1, 1,
                      [](uint8_t* r) {
                          std::memcpy(r + 6, "\x82\xA0\x82\xA2", 4);
                          setU16(r, 46, 25);
                          setU16(r, 50, 0x20 | 0x100);
                      }),
        subTextRecord(2, 3, 1, [](uint8_t* r) { r[6] = 'A'; }),
        // Used 0: no run, but it still takes its characters.
        subTextRecord(1, 1, 0),
        subTextRecord(2, 2, 2, [](uint8_t* r) { setU16(r, 46, 0xFFF6); }),
        subTextRecord(3, 3, 2,
                      [](uint8_t* r) {
                          // Two text bytes form one mark with the first byte high: 0x81 and 0x45
                          // give 0x8145, which is -32443 once it is held in an int16.
                          r[6] = 0x81;
                          r[7] = 0x45;
                          setU16(r, 56, 75);
                          setU16(r, 58, 800);
                          setU16(r, 60, 0x02);
                          setU16(r, 46, 15);
                      }),
    };
    Document document(publicationRecord(), tables.all());
    document.open();
    // These repeat the lengths written in the records above, the unused one included; leaving out
    // its 1 would move both later runs one position to the left.
    const std::vector<uint32_t> lengths = {2, 2, 1, 2, 3};
    const std::vector<uint32_t> characters = {4, 6};

    const auto rubi = walkSubTexts(lengths, characters, 1);
    // The list and one run: of the two records of kind 1, the one with used 0 makes no element.
    ASSERT_EQ(rubi.size(), 2u);
    EXPECT_EQ(rubi[0]->GetElementType(), 135u);
    auto& rubiRun = dynamic_cast<TS65RubiRun&>(*rubi[1]);
    // The end index is inclusive, so a run of 2 characters from 0 ends at 1.
    EXPECT_EQ(startAndEnd(rubiRun.GetStartIndex(), rubiRun.GetEndIndex()), "int32 0 int32 1");
    EXPECT_EQ(answer(rubiRun.GetAlignment()), "enum alignment 4");
    EXPECT_EQ(answer(rubiRun.GetRubiOption()), "bool16 1");
    // The rubi distance is answered as a whole number: the stored 25 tenths give 2, while the 15
    // tenths of the kenten run below keep their fraction and give 1.5.
    EXPECT_EQ(answer(rubiRun.GetDistance()), "length u7 2");
    // Rubi is set at half the base size.
    EXPECT_EQ(answer(attributesOf(rubiRun).GetFontSize()), sizeOf(120));

    const auto tcy = walkSubTexts(lengths, characters, 2);
    ASSERT_EQ(tcy.size(), 2u);
    EXPECT_EQ(tcy[0]->GetElementType(), 160u);
    EXPECT_EQ(tcy[1]->GetElementType(), 159u);
    // Positions 5 and 6 lie in the second character run; TCY keeps its size.
    EXPECT_EQ(answer(attributesOf(*tcy[1]).GetFontSize()), sizeOf(200));
    EXPECT_NE(answer(attributesOf(*tcy[1]).GetTCYUpDown()), "none");

    const auto kenten = walkSubTexts(lengths, characters, 3);
    // The list and two runs, in the order of their records and not of the character runs they fall
    // in.
    ASSERT_EQ(kenten.size(), 3u);
    EXPECT_EQ(kenten[0]->GetElementType(), 98u);
    auto& builtIn = dynamic_cast<TS65KentenRun&>(*kenten[1]);
    auto& coded = dynamic_cast<TS65KentenRun&>(*kenten[2]);
    EXPECT_EQ(startAndEnd(builtIn.GetStartIndex(), builtIn.GetEndIndex()), "int32 2 int32 3");
    EXPECT_EQ(answer(builtIn.GetKentenCharacter()), "int16 46");
    // The lengths before this run are 2 + 2 + 1 + 2 = 7, so its 3 characters end at 7 + 3 - 1 = 9.
    EXPECT_EQ(startAndEnd(coded.GetStartIndex(), coded.GetEndIndex()), "int32 7 int32 9");
    EXPECT_EQ(answer(coded.GetKentenCharacter()), "int16 " + std::to_string(int16_t(0x8145)));
    // The stored 75 tenths are answered as 7, without the half.
    EXPECT_EQ(answer(coded.GetSize()), "length u7 real 7");
    EXPECT_EQ(answer(coded.GetHorizontalScale()), "percent 800/1000");
    EXPECT_EQ(answer(coded.GetKentenOption1()), "bool16 0");
    EXPECT_EQ(answer(coded.GetKentenOption2()), "bool16 1");
    EXPECT_EQ(answer(coded.GetDistance()), "length u7 real 1.5");
}

TEST(SubTextRuns, ATCYOnlyTableLeavesTheOtherListsEmpty) {
    Tables tables;
    tables.characters = {characterRecord(4, 240)};
    tables.subTexts = {subTextRecord(2, 2, 2), subTextRecord(2, 2, 2)};
    Document document(publicationRecord(), tables.all());
    document.open();
    // Asking for a kind no record has still yields the list element, just without runs; callers
    // can count on a first element.
    for (const uint16_t kind : {uint16_t{1}, uint16_t{3}}) {
        const auto elements = walkSubTexts({2, 2}, {4}, kind);
        ASSERT_EQ(elements.size(), 1u) << kind;
        EXPECT_EQ(childrenOf(*elements[0]).size(), 0u);
    }
    // The same table and lengths give the list and both runs once the kind matches, which shows
    // that the empty lists above come from the kind and not from the records.
    EXPECT_EQ(walkSubTexts({2, 2}, {4}, 2).size(), 3u);
}

TEST(SubTextRuns, KentenMarks) {
    // A letter is swapped for a built-in mark only with mark kind 1, flag 0x01 clear and the
    // letter A or B. Anything else keeps its two text bytes, first byte high: 'C' and 'D' give
    // 0x4344, or 17220, and 'A' before a zero byte gives 0x4100, or 16640.
    struct Case {
        const char* name;
        uint16_t markKind;
        uint16_t flags;
        uint8_t first, second;
        int16_t mark;
    };
    const std::vector<Case> cases = {
        {"built-in A", 1, 0, 'A', 0, 46},
        {"built-in B", 1, 0, 'B', 0, 44},
        {"built-in other letter", 1, 0, 'C', 'D', int16_t('C' << 8 | 'D')},
        {"A with its own font", 1, 0x01, 'A', 0, int16_t('A' << 8)},
        {"A of another mark kind", 2, 0, 'A', 0, int16_t('A' << 8)},
    };
    for (const Case& c : cases) {
        Tables tables;
        tables.characters = {characterRecord(4, 240)};
        tables.subTexts = {subTextRecord(2, 3, c.markKind, [&](uint8_t* r) {
            setU16(r, 50, c.flags);
            r[6] = c.first;
            r[7] = c.second;
        })};
        Document document(publicationRecord(), tables.all());
        document.open();
        const auto elements = walkSubTexts({2}, {4}, 3);
        ASSERT_EQ(elements.size(), 2u) << c.name;
        auto& run = dynamic_cast<TS65KentenRun&>(*elements[1]);
        EXPECT_EQ(answer(run.GetKentenCharacter()), "int16 " + std::to_string(c.mark)) << c.name;
        // The run must hand the mark it worked out to its child attributes too. The expected
        // answer is therefore built from attributes given that same mark directly, so the run and
        // its attributes cannot drift apart unnoticed.
        EXPECT_EQ(
            answer(attributesOf(run).GetKenten()),
            answer(TS65CharacterAttributes(tsmodule::CopyBytes(characterRecord(1, 1).data(), 38, "copy"),
                                           nullptr, CharacterAttributeFields{static_cast<uint16_t>(c.mark)})
                       .GetKenten()))
            << c.name;
    }
}

TEST(SubTextRuns, OverridesOfTheCharacterRecord) {
    using namespace sub_text_record;
    // Each case lists the flags set and the five values the character record should hold
    // afterwards. Without a size override, rubi and kenten halve 240 to 120 and TCY keeps 240.
    // With one, the stored 77 is taken as it is and not halved. The last case sets all five
    // override bits at once with 0x1F.
    struct Case {
        const char* name;
        uint16_t kind;
        uint16_t flags;
        uint16_t font, size, color, flagsField, scale;
    };
    // The base record: font 1, size 240, colour 2, flags 3, scale 1000.
    const std::vector<Case> cases = {
        {"nothing overridden: half size", kRubi, 0, 1, 120, 2, 3, 1000},
        {"TCY keeps its size", kTCY, 0, 1, 240, 2, 3, 1000},
        {"kenten halves too", kKenten, 0, 1, 120, 2, 3, 1000},
        {"font", kRubi, kFontOverride, 9, 120, 2, 3, 1000},
        {"colour", kRubi, kColorOverride, 1, 120, 8, 3, 1000},
        {"size", kRubi, kSizeOverride, 1, 77, 2, 3, 1000},
        {"size of TCY", kTCY, kSizeOverride, 1, 77, 2, 3, 1000},
        {"horizontal scale", kRubi, kScaleOverride, 1, 120, 2, 3, 600},
        {"character flags", kRubi, kFlagsOverride, 1, 120, 2, 5, 1000},
        {"everything", kRubi, 0x1F, 9, 77, 8, 5, 600},
    };
    for (const Case& c : cases) {
        uint8_t character[38] = {};
        setU16(character, character_record::kFont, 1);
        setU16(character, character_record::kTypeSize, 240);
        setU16(character, character_record::kColor, 2);
        setU16(character, character_record::kFlags, 3);
        setU16(character, character_record::kHorizontalScale, 1000);
        // The record carries a replacement for every field in every case, each different from the
        // base value, so only the flags can decide which ones arrive. The unqualified names are
        // offsets in the sub-text record; those of the character record are written with their
        // namespace.
        const std::vector<uint8_t> subText = subTextRecord(1, c.kind, 1, [&](uint8_t* r) {
            setU16(r, kFlags, c.flags);
            setU16(r, kFont, 9);
            setU16(r, kColor, 8);
            setU16(r, kTypeSize, 77);
            setU16(r, kHorizontalScale, 600);
            setU16(r, kCharacterFlags, 5);
        });
        // The character record is changed in place, so the buffer has to be filled afresh for each
        // case.
        ApplyOverrides(character, subText.data());
        EXPECT_EQ(u16(character, character_record::kFont), c.font) << c.name;
        EXPECT_EQ(u16(character, character_record::kTypeSize), c.size) << c.name;
        EXPECT_EQ(u16(character, character_record::kColor), c.color) << c.name;
        EXPECT_EQ(u16(character, character_record::kFlags), c.flagsField) << c.name;
        EXPECT_EQ(u16(character, character_record::kHorizontalScale), c.scale) << c.name;
    }
}

TEST(SubTextRuns, RubiTextStaysInsideItsField) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The explicit length 5 keeps the zero byte and the letters after it in the string; built from
    // the bare literal it would stop at "ab". The 40-letter case fills the field, bytes 6 to 45,
    // and leaves no room for a zero byte.
    const std::vector<Case> cases = {
        {"to its zero byte", std::string("ab\0cd", 5), "string s32 \"ab\""},
        {"a full field", std::string(40, 'r'), "string s32 \"" + std::string(40, 'r') + "\""},
        {"empty", "", "string s32 \"\""},
    };
    for (const Case& c : cases) {
        Tables tables;
        tables.characters = {characterRecord(4, 240)};
        tables.subTexts = {subTextRecord(2, 1, 1, [&](uint8_t* r) {
            std::copy(c.text.begin(), c.text.end(), r + 6);
            // The fields after the text hold no zero byte.
            std::memset(r + 46, 0x31, 4);
        })};
        Document document(publicationRecord(), tables.all());
        document.open();
        const auto elements = walkSubTexts({2}, {4}, 1);
        ASSERT_EQ(elements.size(), 2u) << c.name;
        EXPECT_EQ(answer(dynamic_cast<TS65RubiRun&>(*elements[1]).GetText()), c.expected) << c.name;
    }
}

TEST(SubTextRuns, AFailedReadCostsOnlyItsElement) {
    Tables tables;
    tables.characters = {characterRecord(4, 240)};
    tables.subTexts = {subTextRecord(2, 1, 1), subTextRecord(2, 1, 1)};
    Document document(publicationRecord(), tables.all());
    TS65SubTextListState list;
    document.open();
    // The two runs have the same length and kind, so the only difference between them is the read
    // that is made to fail.
    list.Init(kSubTexts, {2, 2}, kCharacters, {4}, 1);
    // The failure is scripted after Init and before the walk, so it strikes when the first run's
    // record is read to make its element.
    document.reader().failRIX(kSubTexts, 0);
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    ASSERT_EQ(elements.size(), 3u);
    // The place of the failed element stays in the list as null, and the run after it is still
    // reached and made.
    EXPECT_EQ(elements[1], nullptr);
    EXPECT_NE(elements[2], nullptr);
    TS65SubTextListState invalid;
    // 0xFFFF is not accepted as a table identifier, even with no runs to read; Init raises before
    // any walk can begin.
    EXPECT_THROW(invalid.Init(0xFFFF, {}, kCharacters, {}, 1), BadParameter);
}

TEST(TabRuns, EveryRunAnElementWithItsTabs) {
    Tables tables;
    // The arguments are the run length and its number of tabs; the lengths are repeated for Init
    // below. The last record claims 50 tabs.
    tables.tabRuns = {tabRunRecord(2, 2), tabRunRecord(0, 3), tabRunRecord(3, 0), tabRunRecord(1, 50)};
    Document document(publicationRecord(), tables.all());
    document.open();
    TS65TabRunListState list;
    list.Init(kTabRuns, {2, 0, 3, 1});
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    // The list, then each run with its tab list and tabs.
    std::vector<uint32_t> types;
    for (const auto& element : elements) types.push_back(element->GetElementType());
    // The walk yields only the list and its four runs; tab lists and tabs hang below the runs as
    // child elements and have no states of their own.
    EXPECT_EQ(types, (std::vector<uint32_t>{158, 157, 157, 157, 157}));
    // The number of tabs expected for each run: the claimed 50 are held to 40.
    const uint32_t tabs[] = {2, 3, 0, 40};
    for (size_t i = 0; i < 4; ++i) {
        const auto children = childrenOf(*elements[i + 1]);
        // A run without tabs has no tab list at all, not an empty one.
        ASSERT_EQ(children.size(), tabs[i] == 0 ? 0u : 1u) << i;
        if (tabs[i] != 0) {
            EXPECT_EQ(childrenOf(*children[0]).size(), tabs[i]) << i;
        }
    }
    // The second run has length 0 and starts at 2, where the first one ended. With an inclusive
    // end that gives 2 + 0 - 1 = 1, one less than its start.
    auto& empty = dynamic_cast<TS65TabRun&>(*elements[2]);
    EXPECT_EQ(startAndEnd(empty.GetStartIndex(), empty.GetEndIndex()), "int32 2 int32 1");
    TS65TabRunState failed;
    // Row 9 does not exist in a table of four. Init accepts it, and only making the element, which
    // reads the record, raises.
    failed.Init(kTabRuns, 9, 0, 0);
    EXPECT_THROW(failed.CreateElement(), TS65RunFailedRead);
}

}  // namespace
