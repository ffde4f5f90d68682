/*
 * Checks which runs a character run list hands out and what a run's attributes answer for given
 * bytes of its record. Tests set up story, font and colour tables in memory, where small fill
 * functions write fields at fixed offsets, and open a Document over them. Walking a
 * TS65CharacterRunListState gives the list element first and the runs after it, each with its
 * attributes as first child. The document has to be open before the walk, and flags, record
 * mappings and the stub for installed font styles must be in place before the getter that depends
 * on them is called.
 */
#include "RecordFields.h"
#include "StoryTesting.h"
#include "StructureTesting.h"
#include "marvosa/ValueUtil.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/TS65CharacterAttributes.h"
#include "tsmodule/TS65CharacterRun.h"
#include "tsmodule/TS65CharacterRunStates.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TessarineReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;
using namespace story_testing;

// The publication's font and colour tables, after the story's own.
constexpr uint16_t kFonts = kSubTexts + 1;
// Table n sits at index n - 1 of the table vector. RunDocument pushes fonts and then colours after
// the story's tables, so these numbers have to follow the same order.
constexpr uint16_t kColors = kFonts + 1;

std::vector<uint8_t> publicationRecord() {
    std::vector<uint8_t> publication(TS65Support::kPublicationRecordSize, 0);
    setU16(publication.data(), 8, kFonts);
    setU16(publication.data(), 16, kColors);
    return publication;
}

using RecordFill = std::function<void(uint8_t*)>;

// A story of the given run lengths whose character records are filled in
// turn, with fonts and colours beside it.
struct RunDocument {
    // Fills go to the runs by position. There may be fewer fills than runs, and an empty function
    // leaves its record as tablesOf made it, but a fill beyond the last run would index past the
    // table.
    RunDocument(const std::vector<uint16_t>& lengths, const std::vector<RecordFill>& fills,
                const Records& fonts = {}) {
        StoryTables story;
        story.characterRuns = lengths;
        for (const uint16_t length : lengths) story.text.append(length, 'x');
        tables = tablesOf(story);
        for (size_t i = 0; i < fills.size(); ++i)
            if (fills[i]) fills[i](tables[kCharacterRuns - 1][i].data());
        tables.push_back(fonts);
        tables.push_back(Records(4, std::vector<uint8_t>(40, 0)));
    }
    std::vector<Records> tables;
};

// The run list walked over its runs, Japanese or not.
std::vector<ElementPtr> walkRuns(Document& document, const std::vector<uint16_t>& lengths, bool japanese = false,
                                 bool sizeOfTheCap = false) {
    TS65Support& support = document.open();
    support.SetJapaneseFlag(japanese ? 1 : 0);
    if (sizeOfTheCap) {
        // The flag is a separate block from the module's own allocator; it is handed to the
        // support and not freed here.
        auto* flag = static_cast<uint16_t*>(tsmodule::allocateOrThrow(sizeof(uint16_t), "flag"));
        *flag = 1;
        support.SetSizePreferenceFlag(flag);
    }
    TS65CharacterRunListState list;
    list.Init(kCharacterRuns, tsmodule::ModuleVector<uint32_t>(lengths.begin(), lengths.end()));
    std::vector<ElementPtr> elements;
    // The list's own element lands at index 0, so without empty runs, run n is elements[n + 1].
    walkState(list, elements);
    return elements;
}

TS65CharacterAttributes& attributesOf(Element& run) {
    return *dynamic_cast<TS65CharacterAttributes*>(childrenOf(run).at(0));
}

// A kind of run that records what its list asks of it.
struct RecordedRuns : TS65RunListState {
    explicit RecordedRuns(bool keepsEmpty) : keepsEmpty(keepsEmpty) {}
    Element* CreateElement() override { return nullptr; }
    bool KeepsEmptyRuns() const override { return keepsEmpty; }
    // Notes the arguments and returns null, so no run state is made and no record is read.
    TS65State* MakeRunState(uint32_t index, uint32_t start, uint32_t end) override {
        asked.push_back({index, start, end});
        return nullptr;
    }
    struct Run {
        uint32_t index, start, end;
        bool operator==(const Run&) const = default;
    };
    bool keepsEmpty;
    std::vector<Run> asked;
};

// A run starts at the sum of the lengths before it and ends, inclusive, at start + length - 1. For
// 0, 2, 0, 3 the starts are 0, 0, 2, 2 and the ends 0xFFFFFFFF, 1, 1, 4, as the empty first run
// wraps below zero. The index counts empty runs too, which is why the skipping list asks for 1 and
// 3.
TEST(RunLists, PositionsOfRunsLaidEndToEnd) {
    using Run = RecordedRuns::Run;
    struct Case {
        const char* name;
        bool keepsEmpty;
        std::vector<Run> expected;
    };
    // Runs of 0, 2, 0 and 3 characters.
    const std::vector<Case> cases = {
        {"empty runs skipped", false, {{1, 0, 1}, {3, 2, 4}}},
        {"empty runs kept, ending before they start", true, {{0, 0, 0xFFFFFFFF}, {1, 0, 1}, {2, 2, 1}, {3, 2, 4}}},
    };
    RunDocument runs({1}, {});
    Document document(publicationRecord(), runs.tables);
    document.open();
    for (const Case& c : cases) {
        RecordedRuns list(c.keepsEmpty);
        list.Init(kCharacterRuns, tsmodule::ModuleVector<uint32_t>{0, 2, 0, 3});
        // MakeRunState answers null for real runs too, so null can't end this loop and the count
        // is fixed. The extra call after it must add nothing to the recorded runs.
        for (size_t i = 0; i < c.expected.size(); ++i) list.NextChildState();
        EXPECT_EQ(list.NextChildState(), nullptr) << c.name;
        EXPECT_EQ(list.asked, c.expected) << c.name;
    }
}

// Lengths 3, 0, 4, 0 leave the runs 0 to 2 and 3 to 6, which with the list element makes three.
TEST(CharacterRuns, PositionsSkipEmptyRuns) {
    const std::vector<uint16_t> lengths = {3, 0, 4, 0};
    RunDocument runs(lengths, {});
    Document document(publicationRecord(), runs.tables);
    const std::vector<ElementPtr> elements = walkRuns(document, lengths);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->GetElementType(), 18u);
    auto& first = dynamic_cast<TS65CharacterRun&>(*elements[1]);
    auto& second = dynamic_cast<TS65CharacterRun&>(*elements[2]);
    EXPECT_EQ(answer(first.GetStartIndex()), answer(ValueUtil::CreateValueInteger32(0)));
    EXPECT_EQ(answer(first.GetEndIndex()), answer(ValueUtil::CreateValueInteger32(2)));
    EXPECT_EQ(answer(second.GetStartIndex()), answer(ValueUtil::CreateValueInteger32(3)));
    EXPECT_EQ(answer(second.GetEndIndex()), answer(ValueUtil::CreateValueInteger32(6)));
    EXPECT_EQ(answer(first.GetParagraphStyleID()), "none");
    EXPECT_EQ(childrenOf(first).size(), 1u);
    EXPECT_EQ(childrenOf(first)[0]->GetElementType(), 16u);
}

// Size at offset 4 and leading at 6 are in tenths, so 240 reads back as 24.0 and 120 as 12.0. The
// default flag 0x0400 marks the run as raised; a case passes 0 to take that away.
RecordFill capRun(uint16_t size, uint16_t leading, uint16_t position, uint16_t flags = 0x0400) {
    return [=](uint8_t* r) {
        setU16(r, 4, size);
        setU16(r, 6, leading);
        setU16(r, 10, flags);
        setU16(r, 20, 1000);
        setU16(r, 22, position);
    };
}

RecordFill plainRun(uint16_t size, uint16_t flags = 0) {
    return [=](uint8_t* r) {
        setU16(r, 4, size);
        setU16(r, 6, 120);
        setU16(r, 10, flags);
    };
}

// A drop cap needs a next run that is smaller and not raised, and outside Japanese editions it
// must be raised itself; position 333 rules it out where 750 does not. The line count is rounded
// up: 1.51 and 1.84 give 2, while 1.5 × 2.005 = 3.0075 gives 4. A leading of 0 can't be divided by
// and gives one line.
TEST(CharacterRuns, DropCapsAndTheirLines) {
    struct Case {
        const char* name;
        std::vector<RecordFill> runs;
        bool japanese;
        bool sizeOfTheCap;
        int32_t lines;  // 0: an ordinary run
        // A drop cap reports the next run's size, 100 as 10.0, unless the reader's preference is
        // set. Then, as for an ordinary run, its own 240 is answered as 24.0.
        double size;
    };
    // 240 / 120 × 750 / 1000 = 1.5 lines before the edition's correction.
    const std::vector<Case> cases = {
        {"English: plus 0.01", {capRun(240, 120, 750), plainRun(100)}, false, false, 2, 10.0},
        {"Japanese and raised: plus 0.34", {capRun(240, 120, 750), plainRun(100)}, true, false, 2, 10.0},
        {"Japanese, not raised: times 2.005", {capRun(240, 120, 750, 0), plainRun(100)}, true, false, 4, 10.0},
        {"the reader's preference keeps the cap's size", {capRun(240, 120, 750), plainRun(100)}, false, true, 2, 24.0},
        {"no leading: one line", {capRun(240, 0, 750), plainRun(100)}, false, false, 1, 10.0},
        {"the next run as large", {capRun(240, 120, 750), plainRun(240)}, false, false, 0, 24.0},
        {"the next run larger", {capRun(240, 120, 750), plainRun(300)}, false, false, 0, 24.0},
        {"the next run raised", {capRun(240, 120, 750), plainRun(100, 0x0400)}, false, false, 0, 24.0},
        {"not raised in English", {capRun(240, 120, 750, 0), plainRun(100)}, false, false, 0, 24.0},
        {"at position 333", {capRun(240, 120, 333), plainRun(100)}, false, false, 0, 24.0},
        {"the last run", {capRun(240, 120, 750)}, false, false, 0, 24.0},
    };
    for (const Case& c : cases) {
        const std::vector<uint16_t> lengths(c.runs.size(), 1);
        RunDocument runs(lengths, c.runs);
        Document document(publicationRecord(), runs.tables);
        const std::vector<ElementPtr> elements = walkRuns(document, lengths, c.japanese, c.sizeOfTheCap);
        ASSERT_EQ(elements.size(), c.runs.size() + 1) << c.name;
        TS65CharacterAttributes& cap = attributesOf(*elements[1]);
        const bool dropCap = c.lines != 0;
        EXPECT_EQ(answer(cap.GetDropCapNumberOfLines()),
                  dropCap ? answer(ValueUtil::CreateValueInteger32(c.lines)) : "none")
            << c.name;
        EXPECT_EQ(answer(cap.GetDropCapNumberOfCharacters()),
                  dropCap ? answer(ValueUtil::CreateValueInteger32(1)) : "none")
            << c.name;
        EXPECT_EQ(answer(cap.GetFontSize()), answer(ValueUtil::CreateValueLength(7, c.size))) << c.name;
        // A drop cap answers 0 even when its record is marked raised, while an ordinary raised run
        // answers 1. The one ordinary run that isn't raised is picked out by its case name, so
        // renaming that case means changing this line too.
        const int32_t position = dropCap ? 0 : c.name == std::string("not raised in English") ? 0 : 1;
        EXPECT_EQ(answer(cap.GetCharacterPosition()), answer(ValueUtil::CreateValueCharacterPositionEnum(position)))
            << c.name;
        // A drop cap has automatic leading on whatever its record holds, and its leading then
        // reads -1, as a stored 0xFFFF does in AttributesOfTheRecord.
        EXPECT_EQ(answer(cap.GetUseAutoLeading()), answer(ValueUtil::CreateValueBool16(dropCap ? 1 : 0))) << c.name;
        if (dropCap)
            EXPECT_EQ(answer(cap.GetLeading()), answer(ValueUtil::CreateValueLength(7, int32_t{-1}))) << c.name;
        else
            EXPECT_EQ(answer(cap.GetLeading()), answer(ValueUtil::CreateValueLength(7, 12.0))) << c.name;
    }
}

TEST(CharacterRuns, AttributesOfTheRecord) {
    struct Case {
        const char* name;
        RecordFill fill;
        std::function<Value*(TS65CharacterAttributes&)> getter;
        Value* expected;
    };
    using A = TS65CharacterAttributes;
    const auto set16 = [](uint32_t at, uint16_t value) { return [=](uint8_t* r) { setU16(r, at, value); }; };
    const auto set8 = [](uint32_t at, uint8_t value) { return [=](uint8_t* r) { r[at] = value; }; };
    // Some answers differ from the stored number. Tracks 0, 1 and 2 become 1, 2 and 4, a 3 is
    // taken as track 0, and 127 gives 0. A tsume byte of -20 gives 80 percent, but with byte 37
    // unset the answer is 0. With both case bits, 0x1800, upper case wins. The baseline's 0xFFF6
    // is read as signed, -10.
    const std::vector<Case> cases = {
        {"automatic leading", set16(6, 0xFFFF), &A::GetLeading, ValueUtil::CreateValueLength(7, int32_t{-1})},
        {"automatic leading is used", set16(6, 0xFFFF), &A::GetUseAutoLeading, ValueUtil::CreateValueBool16(1)},
        {"leading in tenths", set16(6, 145), &A::GetLeading, ValueUtil::CreateValueLength(7, 14.5)},
        {"scale 0xFFFF", set16(12, 0xFFFF), &A::GetHorizontalScale, ValueUtil::CreateValuePercent(1000, 1000)},
        {"scale", set16(12, 800), &A::GetHorizontalScale, ValueUtil::CreateValuePercent(800, 1000)},
        {"no track", set8(14, 127), &A::GetTrack, ValueUtil::CreateValueTrackEnum(0)},
        {"track 0", set8(14, 0), &A::GetTrack, ValueUtil::CreateValueTrackEnum(1)},
        {"track 1", set8(14, 1), &A::GetTrack, ValueUtil::CreateValueTrackEnum(2)},
        {"track 2", set8(14, 2), &A::GetTrack, ValueUtil::CreateValueTrackEnum(4)},
        {"track 3 as track 0", set8(14, 3), &A::GetTrack, ValueUtil::CreateValueTrackEnum(1)},
        {"upper case over lower", set16(10, 0x1800), &A::GetCharacterCase, ValueUtil::CreateValueCharacterCaseEnum(2)},
        {"lower case", set16(10, 0x0800), &A::GetCharacterCase, ValueUtil::CreateValueCharacterCaseEnum(1)},
        {"lowered", set16(10, 0x0200), &A::GetCharacterPosition, ValueUtil::CreateValueCharacterPositionEnum(3)},
        {"tsume on", [](uint8_t* r) { r[32] = static_cast<uint8_t>(-20); r[37] = 1; }, &A::GetTsume,
         ValueUtil::CreateValuePercent(80, 100)},
        {"tsume off", set8(32, 30), &A::GetTsume, ValueUtil::CreateValuePercent(0, 100)},
        {"baseline shift", set16(26, 0xFFF6), &A::GetBaselineShift, ValueUtil::CreateValueLength(10, int32_t{-10})},
        {"no line break", set8(15, 0x08), &A::GetBreakLineEnd, ValueUtil::CreateValueBool16(1)},
        {"tint", set16(28, 40), &A::GetTint, ValueUtil::CreateValuePercent(40, 100)},
        {"kerning", set16(16, 25), &A::GetKerning, ValueUtil::CreateValuePercent(25, 1000)},
        {"underline", set16(10, 0x0004), &A::GetUnderline, ValueUtil::CreateValueBool16(1)},
        {"strike-through", set16(10, 0x0100), &A::GetStrikeThru, ValueUtil::CreateValueBool16(1)},
        {"superscript position", set16(24, 330), &A::GetSuperscriptPosition, ValueUtil::CreateValuePercent(330, 1000)},
        {"moji-kumi", set16(30, 2), &A::GetMojiKumi, ValueUtil::CreateValueBool16(1)},
        {"a run's own record has no direction", set16(0, 1), &A::GetDirection, nullptr},
        {"no kenten", set16(0, 1), &A::GetKenten, nullptr},
        {"no TCY raise", set16(0, 1), &A::GetTCYUpDown, nullptr},
        {"not unicode", set16(0, 1), &A::GetIsUnicode, ValueUtil::CreateValueBool16(0)},
        {"English writing", set16(0, 1), &A::GetWritingScript, ValueUtil::CreateValueInteger32(0)},
    };
    for (const Case& c : cases) {
        RunDocument runs({1}, {c.fill});
        Document document(publicationRecord(), runs.tables);
        const std::vector<ElementPtr> elements = walkRuns(document, {1});
        ASSERT_EQ(elements.size(), 2u) << c.name;
        EXPECT_EQ(answer(c.getter(attributesOf(*elements[1]))), answer(c.expected)) << c.name;
    }
}

// Attributes can also be built straight from a style record, or from none. The scale sits at
// offset 12 as in a run record, while kenten and TCY raise come from the separate fields; a run's
// own record answers nothing for those.
TEST(CharacterRuns, StyleRecordsAndSubTextFields) {
    std::vector<uint8_t> style(38, 0);
    setU16(style.data(), 12, 900);
    CharacterAttributeFields fields;
    fields.kenten = 0x2022;
    // -25 comes out as -2: the division by ten cuts towards zero instead of going down to -3.
    fields.tcyOffset = -25;
    TS65CharacterAttributes styled(nullptr, tsmodule::CopyBytes(style.data(), 38, "style"), fields);
    EXPECT_EQ(answer(styled.GetHorizontalScale()), answer(ValueUtil::CreateValuePercent(900, 1000)));
    EXPECT_EQ(answer(styled.GetDirection()), answer(ValueUtil::CreateValueDirectionEnum(1)));
    EXPECT_EQ(answer(styled.GetKenten()), answer(ValueUtil::CreateValueInteger16(0x2022)));
    EXPECT_EQ(answer(styled.GetTCYUpDown()), answer(ValueUtil::CreateValueLength(7, int32_t{-2})));
    TS65CharacterAttributes bare(nullptr, nullptr, {});
    EXPECT_EQ(answer(bare.GetMojiKumi()), "none");
    EXPECT_EQ(answer(bare.GetTrack()), "none");
}

// Offset 8 of the run holds index 3 into the colour table. GetColor finds that table and index
// among the support's mappings and answers the id stored there.
TEST(CharacterRuns, ColorByItsRecord) {
    RunDocument runs({1}, {[](uint8_t* r) { setU16(r, 8, 3); }});
    Document document(publicationRecord(), runs.tables);
    document.open();
    TID_RIX key;
    key.tid = kColors;
    key.rix = 3;
    // The mapping goes in between open() and the walk. walkRuns does both in one call, so the list
    // is walked by hand here.
    document.support().AddRecordMapping(key, MVID_MVType(555, 27));
    TS65CharacterRunListState list;
    list.Init(kCharacterRuns, tsmodule::ModuleVector<uint32_t>{1});
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(answer(attributesOf(*elements[1]).GetColor()), answer(ValueUtil::CreateValueMVID(555, 27)));
}

// Installed styles answered by the test, each request counted.
uint32_t gStyles = 0;
uint32_t gLookups = 0;
uint16_t testStyles(const char*, uint32_t& styles) {
    ++gLookups;
    styles = gStyles;
    return 1;
}

// Puts the stub in place for one scope and restarts the count. The destructor takes it out again
// even when an ASSERT leaves the test early. gStyles may change while the seam is alive, and the
// next lookup answers the new value.
struct StylesSeam {
    explicit StylesSeam(uint32_t styles) {
        gStyles = styles;
        gLookups = 0;
        tsmodule::SetFontStylesLookup(testStyles);
    }
    ~StylesSeam() { tsmodule::SetFontStylesLookup(nullptr); }
};

// Bit 0x40 of byte 86 has the font found by its name; without it, table and index decide.
Records fontRecords(bool byName) {
    return recordsOf(94, {[&](uint8_t* r) {
        std::memcpy(r, "Garamond", 8);
        r[86] = byName ? 0x40 : 0;
    }});
}

// In the styles mask 1 is regular, 2 bold and 4 italic; in the run's flags 1 is bold and 2 italic.
// If just one of bold and italic is installed, it is answered whatever the run asks: flags 2 with
// styles 2 give bold, not italic. With both installed a run asking for both keeps both, and with
// nothing installed the flags stand. Regular alone clears both, as does a font registered by name.
TEST(CharacterRuns, FontByNameOrRecordAndInstalledStyles) {
    struct Case {
        const char* name;
        bool byName;
        uint16_t flags;
        uint32_t styles;
        uint32_t font;
        bool bold, italic;
    };
    const std::vector<Case> cases = {
        {"registered by name", true, 0x0003, 2, 700, false, false},
        {"by record, regular only", false, 0x0003, 1, 701, false, false},
        {"by record, bold only", false, 0x0002, 2, 701, true, false},
        {"regular and bold", false, 0x0003, 3, 701, true, false},
        {"italic only", false, 0x0001, 4, 701, false, true},
        {"regular and italic", false, 0x0003, 5, 701, false, true},
        {"bold and italic kept", false, 0x0003, 6, 701, true, true},
        {"nothing installed keeps both", false, 0x0001, 0, 701, true, false},
    };
    for (const Case& c : cases) {
        StylesSeam seam(c.styles);
        RunDocument runs({1}, {[&](uint8_t* r) { setU16(r, 10, c.flags); }}, fontRecords(c.byName));
        Document document(publicationRecord(), runs.tables);
        TS65Support& support = document.open();
        TID_RIX key;
        key.tid = kFonts;
        key.rix = 0;
        // The same font is registered as 701 by record and 700 by name, so the answered id tells
        // which way was taken.
        support.AddRecordMapping(key, MVID_MVType(701, 42));
        const CMVString name("Garamond", 32);
        support.AddFontName(&name, MVID_MVType(700, 42), key);
        TS65CharacterRunListState list;
        list.Init(kCharacterRuns, tsmodule::ModuleVector<uint32_t>{1});
        std::vector<ElementPtr> elements;
        walkState(list, elements);
        TS65CharacterAttributes& attributes = attributesOf(*elements.at(1));
        // Bold and italics read 0 until GetFont has settled them, whatever the run's flags hold.
        // These two checks have to stay ahead of the GetFont call and the later two behind it.
        EXPECT_EQ(answer(attributes.GetBold()), answer(ValueUtil::CreateValueBool16(0))) << c.name;
        EXPECT_EQ(answer(attributes.GetItalics()), answer(ValueUtil::CreateValueBool16(0))) << c.name;
        EXPECT_EQ(answer(attributes.GetFont()), answer(ValueUtil::CreateValueMVID(c.font, 42))) << c.name;
        EXPECT_EQ(answer(attributes.GetBold()), answer(ValueUtil::CreateValueBool16(c.bold))) << c.name;
        EXPECT_EQ(answer(attributes.GetItalics()), answer(ValueUtil::CreateValueBool16(c.italic))) << c.name;
    }
}

// Both runs use the same font, so the second GetFont reuses the styles found by the first and the
// count stays at 1. EndRead on a separate reader drops them, which shows that they are shared
// beyond one reader.
TEST(CharacterRuns, FontStylesAreKeptForOneFontUntilTheImportEnds) {
    StylesSeam seam(2);
    RunDocument runs({1, 1}, {}, fontRecords(false));
    Document document(publicationRecord(), runs.tables);
    document.open();
    TS65CharacterRunListState list;
    list.Init(kCharacterRuns, tsmodule::ModuleVector<uint32_t>{1, 1});
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    delete attributesOf(*elements.at(1)).GetFont();
    delete attributesOf(*elements.at(2)).GetFont();
    EXPECT_EQ(gLookups, 1u);
    {
        // The next document's font 0 is another font.
        TessarineReader reader;
        reader.EndRead();
    }
    // Font 0 now has italic alone. The new lookup picks that up, and GetItalics answers 1 although
    // no fill set the italic flag.
    gStyles = 4;
    delete attributesOf(*elements.at(2)).GetFont();
    EXPECT_EQ(gLookups, 2u);
    EXPECT_EQ(answer(attributesOf(*elements.at(2)).GetItalics()), answer(ValueUtil::CreateValueBool16(1)));
}

TEST(CharacterRuns, FailedReadsEndTheImportAndBadParameters) {
    struct Case {
        const char* name;
        uint32_t failing;
    };
    // The first run is a drop-cap candidate: its own read and the next run's both count.
    for (const Case& c : {Case{"its own record", 0}, Case{"the next run's record", 1}}) {
        RunDocument runs({1, 1}, {capRun(240, 120, 750), plainRun(100)});
        Document document(publicationRecord(), runs.tables);
        document.reader().failRIX(kCharacterRuns, c.failing);
        document.open();
        TS65CharacterRunState state;
        state.Init(kCharacterRuns, 0, 0, 0, 2);
        EXPECT_THROW(state.CreateElement(), TS65RunFailedRead) << c.name;
        // The throw has to release what was built up to then, as a leftover element would be
        // counted here.
        EXPECT_EQ(mvhost::LiveElementCount(), 0u) << c.name;
    }
    RunDocument runs({1}, {});
    Document document(publicationRecord(), runs.tables);
    document.open();
    TS65CharacterRunListState list;
    // A missing table is refused for the list and for a single run alike. Empty lengths are
    // accepted with a real table, but a second Init on the same state fails an assertion.
    EXPECT_THROW(list.Init(kNoTable, {}), BadParameter);
    TS65CharacterRunListState twice;
    twice.Init(kCharacterRuns, {});
    EXPECT_THROW(twice.Init(kCharacterRuns, {}), FailedAssertion);
    TS65CharacterRunState run;
    EXPECT_THROW(run.Init(kNoTable, 0, 0, 0, 1), BadParameter);
}

}  // namespace
