#include "RecordFields.h"
#include "StoryTesting.h"
#include "StructureTesting.h"
#include "marvosa/MVStream.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TestDepth.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/StoryText.h"
#include "tsmodule/TS65ChildStory.h"
#include "tsmodule/TS65ParentStory.h"
#include "tsmodule/TS65StoryListStates.h"
#include "tsmodule/TS65StoryState.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;
using Call = recovery_testing::MemoryTSReader::Call;
using namespace story_testing;

TEST(StoryText, ConvertsLegacyControlBytes) {
    const std::vector<std::pair<uint8_t, uint8_t>> cases = {
        {0, 26},  {4, 0x95},  {5, 0x96}, {6, 0x97}, {10, 0x93}, {11, 0x94}, {14, 10},   {15, 3},
        {16, 15}, {17, 27},   {18, 26},  {21, 26},  {22, 26},   {23, 26},   {25, 20},   {26, 19},
        {27, 18}, {0xA0, 17}, {9, 9},    {13, 13},  {24, 24},   {31, 31},   {'A', 'A'}, {0x81, 0x81}};
    for (const auto& [legacy, converted] : cases)
        EXPECT_EQ(tsmodule::ConvertStoryByte(legacy), converted) << int(legacy);

    uint8_t text[] = {'a', 17, 'b', 17};
    tsmodule::ModuleVector<uint32_t> positions;
    tsmodule::ConvertStoryBytes(text, 4, 100, positions);
    EXPECT_EQ(positions, (tsmodule::ModuleVector<uint32_t>{101, 103}));
    EXPECT_EQ(text[1], tsmodule::kInlineGraphicMark);
}

TEST(StoryText, DropCapTabRule) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<uint32_t> paragraphs;
        std::vector<uint32_t> dropCaps;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no drop cap", "\t\x0e\t\r", {4}, {}, "\t\x0e\t\r"},
        {"the last character stays", "A\t\x0e\t", {4}, {0}, "A\x01\x01\t"},
        {"only the paragraph holding it", "A\t\r\tB\t\r", {3, 4}, {0}, "A\x01\r\tB\t\r"},
        {"a drop cap in the second paragraph", "A\t\rB\t\t", {3, 3}, {4}, "A\t\rB\x01\t"},
        {"a paragraph past the text stops at its end", "A\t\t", {10}, {0}, "A\x01\x01"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        tsmodule::ModuleVector<uint32_t> paragraphs(c.paragraphs.begin(), c.paragraphs.end());
        tsmodule::ModuleVector<uint32_t> dropCaps(c.dropCaps.begin(), c.dropCaps.end());
        tsmodule::ApplyDropCapTabRule(reinterpret_cast<uint8_t*>(text.data()),
                                      static_cast<uint32_t>(text.size()), paragraphs, dropCaps);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

struct StoryRead {
    ElementPtr story;
    std::vector<uint32_t> characterRuns;
    std::vector<uint32_t> tabRuns;
    std::vector<uint32_t> paragraphRuns;
    std::vector<uint32_t> subTextRuns;
};

StoryRead readStory(Document& document, uint32_t parent = 77, bool japanese = false) {
    document.open().SetJapaneseFlag(japanese ? 1 : 0);
    TS65StoryState state;
    state.Init(kStories, 0, parent);
    StoryRead read;
    read.story.reset(state.CreateElement());
    read.characterRuns.assign(state.CharacterRunLengths().begin(), state.CharacterRunLengths().end());
    read.tabRuns.assign(state.TabRunLengths().begin(), state.TabRunLengths().end());
    read.paragraphRuns.assign(state.ParagraphRunLengths().begin(), state.ParagraphRunLengths().end());
    read.subTextRuns.assign(state.SubTextRunLengths().begin(), state.SubTextRunLengths().end());
    return read;
}

TEST(Story, TextRunsAndMappingTable) {
    StoryTables tables;
    tables.text = std::string("Hi\x11 there\x0e", 10);
    tables.characterRuns = {4, 0, 4, 5, 3};  // 13 passes 10: the fourth run is cut, the fifth never read
    tables.paragraphRuns = {10};
    tables.tabRuns = {8, 8, 8};
    tables.textBlocks = {900, 901};
    tables.inlineTable = 12;
    Document document({}, tablesOf(tables));
    const StoryRead read = readStory(document);
    ASSERT_NE(read.story, nullptr);
    EXPECT_EQ(read.story->GetElementType(), 21u);
    EXPECT_EQ(streamText(static_cast<TS65ChildStory&>(*read.story)), std::string("Hi\x1b there\x0a", 10));
    EXPECT_EQ(read.characterRuns, (std::vector<uint32_t>{4, 0, 4, 2}));
    EXPECT_EQ(read.tabRuns, (std::vector<uint32_t>{8, 2}));

    const auto children = childrenOf(*read.story);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetElementType(), 76u);  // hyperlink sources
    EXPECT_EQ(children[1]->GetElementType(), 86u);  // index entries
    EXPECT_TRUE(childrenOf(*children[0]).empty());
    EXPECT_TRUE(childrenOf(*children[1]).empty());

    TS65Support& support = document.support();
    for (uint32_t i = 0; i < 2; ++i) {
        tsmodule::StoryMapping entry{};
        ASSERT_EQ(support.GetStoryMapping(i, entry), 1);
        EXPECT_EQ(entry.parentStory, 77u);
        EXPECT_EQ(entry.story, 0x51u);
        EXPECT_EQ(entry.textBlock, 900u + i);
        EXPECT_EQ(entry.drawingObjectTID, 0xFFFF);
        EXPECT_EQ(entry.drawingObjectRID, 0xFFFFFFFFu);
    }
    uint32_t parent = 0;
    tsmodule::ModuleVector<uint32_t> positions;
    ASSERT_EQ(support.FindInlineGraphic(12, parent, positions), 1);
    EXPECT_EQ(parent, 77u);
    EXPECT_EQ(positions, (tsmodule::ModuleVector<uint32_t>{2}));
}

TEST(Story, AnEmptyStoryHasNoStreamButKeepsItsChildren) {
    StoryTables tables;
    Document document({}, tablesOf(tables));
    const StoryRead read = readStory(document);
    ASSERT_NE(read.story, nullptr);
    EXPECT_EQ(streamText(static_cast<TS65ChildStory&>(*read.story)), "<none>");
    EXPECT_EQ(childrenOf(*read.story).size(), 2u);
}

TEST(Story, TCYMarkersInJapaneseStories) {
    using SubText = StoryTables::SubText;
    struct Case {
        const char* name;
        bool japanese;
        std::vector<SubText> subTexts;
        std::string text;
        uint32_t runs;  // every run length after the replacement
    };
    const std::string longTCY(50, 'L');
    const std::vector<Case> cases = {
        {"a TCY run replaces its marker", true, {{3, 2, 3, "XYZ"}, {2, 0, 0, ""}}, "abXYZcd", 7},
        {"a marker before a rubi run stays",
         true,
         {{3, 1, 3, "XYZ"}, {2, 0, 0, ""}},
         "ab"
         "cd",
         5},
        {"not in an English document",
         false,
         {{3, 2, 3, "XYZ"}, {2, 0, 0, ""}},
         "ab"
         "cd",
         5},
        {"the count stops before byte 46",
         true,
         {{3, 2, 50, longTCY}, {2, 0, 0, ""}},
         "ab" + std::string(40, 'L') + "cd",
         44},
    };
    for (const Case& c : cases) {
        StoryTables tables;
        tables.text = "ab"
                      "cd";
        tables.characterRuns = {5};
        tables.paragraphRuns = {5};
        tables.tabRuns = {5};
        tables.subTexts = c.subTexts;
        Document document({}, tablesOf(tables));
        const StoryRead read = readStory(document, 77, c.japanese);
        EXPECT_EQ(streamText(static_cast<TS65ChildStory&>(*read.story)), c.text) << c.name;
        EXPECT_EQ(read.characterRuns, std::vector<uint32_t>{c.runs}) << c.name;
        EXPECT_EQ(read.paragraphRuns, std::vector<uint32_t>{c.runs}) << c.name;
        EXPECT_EQ(read.tabRuns, std::vector<uint32_t>{c.runs}) << c.name;
        EXPECT_EQ(read.subTextRuns, (std::vector<uint32_t>{c.runs - 2, 2})) << c.name;
    }
}

TEST(Story, ReadsLongTextInRangesOf20480) {
    StoryTables tables;
    tables.text = std::string(20481, 'x');
    tables.text.back() = 'y';
    Document document({}, tablesOf(tables));
    const StoryRead read = readStory(document);
    const std::string text = streamText(static_cast<TS65ChildStory&>(*read.story));
    EXPECT_EQ(text.size(), 20481u);
    EXPECT_EQ(text.back(), 'y');
    const auto calls = document.reader().calls();
    EXPECT_EQ(calls->of(Call::ReadRange, kText, 0), 1u);
    EXPECT_EQ(calls->of(Call::ReadRange, kText, 20480), 1u);
}

TEST(Story, ListParentAndStoryWalk) {
    StoryTables tables;
    tables.text = "abc";
    tables.characterRuns = {3};
    tables.paragraphRuns = {3};
    tables.textBlocks = {5};
    struct Case {
        uint32_t contentsRID;
        std::string tocStyle;
    };
    for (const Case& c : {Case{0x51, "ref 42"}, Case{0x52, "none"}}) {
        std::vector<uint8_t> publication(TS65Support::kPublicationRecordSize, 0);
        setU32(publication.data(), 40, c.contentsRID);
        Document document(publication, tablesOf(tables));
        document.open();
        document.support().SetTOCStyleIdentifier(42);
        TS65StoryListState list;
        list.Init(kStories);
        std::vector<ElementPtr> elements;
        walkState(list, elements);
        // The list, the parent, the child story, its character-run list and
        // one run, its paragraph-run list and one run.
        ASSERT_EQ(elements.size(), 7u);
        EXPECT_EQ(elements[0]->GetElementType(), 139u);
        EXPECT_EQ(elements[3]->GetElementType(), 18u);
        EXPECT_EQ(elements[4]->GetElementType(), 17u);
        EXPECT_EQ(elements[5]->GetElementType(), 118u);
        EXPECT_EQ(elements[6]->GetElementType(), 117u);
        auto* parent = dynamic_cast<TS65ParentStory*>(elements[1].get());
        ASSERT_NE(parent, nullptr);
        const std::string toc = answer(parent->GetTOCStyle());
        EXPECT_NE(toc.find(c.tocStyle), std::string::npos) << toc;
        EXPECT_EQ(answer(parent->GetLocation()), "none");
        ASSERT_NE(dynamic_cast<TS65ChildStory*>(elements[2].get()), nullptr);
        tsmodule::StoryMapping entry{};
        ASSERT_EQ(document.support().GetStoryMapping(0, entry), 1);
        EXPECT_EQ(entry.parentStory, parent->GetID());
    }
}

TEST(Story, FailedReadsAndBadParameters) {
    StoryTables tables;
    tables.text = "abcd";
    tables.characterRuns = {2, 2};
    tables.paragraphRuns = {4};
    tables.textBlocks = {5};
    struct Case {
        const char* name;
        uint16_t tid;
        uint32_t rix;
        bool inInit;
    };
    for (const Case& c :
         {Case{"a character run", kCharacterRuns, 1, true}, Case{"a paragraph run", kParagraphRuns, 0, true},
          Case{"a hole", kHoles, 0, false}}) {
        Document document({}, tablesOf(tables));
        document.reader().failRIX(c.tid, c.rix);
        document.open();
        TS65StoryState state;
        if (c.inInit) {
            EXPECT_THROW(state.Init(kStories, 0, 1), TS65FailedRead) << c.name;
        } else {
            state.Init(kStories, 0, 1);
            EXPECT_THROW(state.CreateElement(), TS65FailedRead) << c.name;
        }
        EXPECT_EQ(mvhost::LiveElementCount(), 0u) << c.name;
    }
    {
        // Walked from the list, an unreadable story loses its child story only.
        Document document({}, tablesOf(tables));
        document.reader().failRIX(kCharacterRuns, 1);
        document.open();
        TS65StoryListState list;
        list.Init(kStories);
        std::vector<ElementPtr> elements;
        walkState(list, elements);
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_NE(dynamic_cast<TS65ParentStory*>(elements[1].get()), nullptr);
    }
    {
        Document document({}, tablesOf(tables));
        document.reader().failTable(kText);
        document.open();
        TS65StoryState state;
        EXPECT_THROW(state.Init(kStories, 0, 1), TS65FailedRead);
    }
    {
        Document document({}, tablesOf(tables));
        document.open();
        TS65StoryState state;
        EXPECT_THROW(state.Init(kNoTable, 0, 1), BadParameter);
        TS65StoryState other;
        EXPECT_THROW(other.Init(kStories, 0xFFFFFFFF, 1), BadParameter);
        TS65StoryListState list;
        EXPECT_THROW(list.Init(kNoTable), BadParameter);
    }
}

TEST(Story, DropCapCandidatesClearTheirParagraphsTabs) {
    struct Case {
        const char* name;
        uint16_t flags, scaleSize, scalePosition;
        bool japanese;
        size_t candidate;
        std::string text;
    };
    // Runs "A" and "\tb\tc\t", one paragraph of 6 and one of 3.
    const std::vector<Case> cases = {
        {"raised, full size", 0x0400, 1000, 500, false, 0,
         std::string("A\x01"
                     "b\x01"
                     "c\t"
                     "\tx\t",
                     9)},
        {"any run of a Japanese document", 0, 1000, 500, true, 0,
         std::string("A\x01"
                     "b\x01"
                     "c\t"
                     "\tx\t",
                     9)},
        {"not raised in English", 0, 1000, 500, false, 0, "A\tb\tc\t\tx\t"},
        {"position 333", 0x0400, 1000, 333, false, 0, "A\tb\tc\t\tx\t"},
        {"size other than 1000", 0x0400, 999, 500, false, 0, "A\tb\tc\t\tx\t"},
        {"the last run", 0x0400, 1000, 500, false, 2, "A\tb\tc\t\tx\t"},
    };
    for (const Case& c : cases) {
        StoryTables story;
        story.text = "A\tb\tc\t\tx\t";
        story.characterRuns = {1, 5, 3};
        story.paragraphRuns = {6, 3};
        std::vector<Records> tables = tablesOf(story);
        uint8_t* run = tables[kCharacterRuns - 1][c.candidate].data();
        setU16(run, 10, c.flags);
        setU16(run, 20, c.scaleSize);
        setU16(run, 22, c.scalePosition);
        Document document({}, tables);
        const StoryRead read = readStory(document, 77, c.japanese);
        EXPECT_EQ(streamText(static_cast<TS65ChildStory&>(*read.story)), c.text) << c.name;
    }
}

TEST(Story, RandomRunsAndTextsNeitherCrashNorLeak) {
    std::mt19937 random(56);
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const int kRounds = testing_support::testDepth(300, 3000);
    for (int round = 0; round < kRounds; ++round) {
        StoryTables tables;
        tables.text.resize(below(64));
        for (char& c : tables.text) c = static_cast<char>(below(256));
        const auto lengths = [&](size_t n) {
            std::vector<uint16_t> runs(n);
            for (uint16_t& run : runs) run = static_cast<uint16_t>(below(4) == 0 ? random() : below(40));
            return runs;
        };
        tables.characterRuns = lengths(below(6));
        tables.paragraphRuns = lengths(below(6));
        tables.tabRuns = lengths(below(4));
        for (uint32_t i = below(4); i > 0; --i)
            tables.subTexts.push_back({static_cast<uint16_t>(below(40)), static_cast<uint16_t>(below(4)),
                                       static_cast<uint16_t>(random()), std::string(58, 'T')});
        for (uint32_t i = below(3); i > 0; --i) tables.textBlocks.push_back(static_cast<uint32_t>(random()));
        Document document({}, tablesOf(tables));
        document.open().SetJapaneseFlag(below(2) != 0 ? 1 : 0);
        TS65StoryListState list;
        list.Init(kStories);
        std::vector<ElementPtr> elements;
        walkState(list, elements);
        ASSERT_GE(elements.size(), 4u) << round;
        EXPECT_EQ(elements[3]->GetElementType(), 18u) << round;
        auto* story = dynamic_cast<TS65ChildStory*>(elements[2].get());
        ASSERT_NE(story, nullptr) << round;
        const std::string text = streamText(*story);
        if (tables.text.empty()) {
            EXPECT_EQ(text, "<none>") << round;
        }
        elements.clear();
        EXPECT_EQ(mvhost::LiveElementCount(), 0u) << round;
    }
}

}  // namespace
