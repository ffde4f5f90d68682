// The publication's index settings, its topics and the index entries of its
// stories.
#include "HyperlinkTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/StoryIndexEntries.h"
#include "tsmodule/TS65Index.h"
#include "tsmodule/TS65IndexEntry.h"
#include "tsmodule/TS65IndexState.h"
#include "tsmodule/TS65IndexTopic.h"
#include "tsmodule/TS65IndexTopicListState.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TableCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace hyperlink_testing;
using namespace structure_testing;

// Copies at most `size` bytes and adds no terminator. A shorter text ends at the zeros already in
// the record, while "ABCDEFGH" with size 8 fills the field and leaves none.
std::vector<uint8_t> withText(std::vector<uint8_t> record, uint32_t offset, const char* text, uint32_t size) {
    std::copy_n(text, std::min<std::size_t>(std::strlen(text), size), record.begin() + offset);
    return record;
}

TEST(IndexSettings, GettersAnswerTheirFieldsWithEscapedTextsCutToSevenCharacters) {
    auto record = publicationWith({{1330, 1}, {1334, 0}, {1370, 2}, {2226, 5}, {2228, 0}});
    // With no zero in the eight bytes, the answer has to stop by itself at seven characters,
    // "ABCDEFG".
    record = withText(record, 1404, "ABCDEFGH", 8);
    record = withText(record, 1372, "xy", 8);
    record = withText(record, 1338, "Index", 32);
    record[1423] = 0x81;
    Document document(record);
    document.open();
    TS65IndexState state;
    state.Init();
    const ElementPtr made(state.CreateElement());
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(made, nullptr);
    auto& index = static_cast<TS65Index&>(*made);
    // Expected answers are written as text, the type first and then the value; "none" stands for a
    // getter that gives no value. The code 2 set at offset 1370 comes back translated, as "int32
    // 867".
    const struct {
        const char* getter;
        Value* value;
        std::string answer;
    } cases[] = {
        {"string 1, 8 bytes without a zero", index.GetIndexString1(), "string s0 \"ABCDEFG\""},
        {"string 5", index.GetIndexString5(), "string s0 \"xy\""},
        {"string 2, empty", index.GetIndexString2(), "string s0 \"\""},
        {"format 2", index.GetIndexFormatCode(), "int32 867"},
        {"flag 6", index.GetIndexFlag6(), "bool16 1"},
        {"flag 4", index.GetIndexFlag4(), "bool16 0"},
        {"flag 2", index.GetIndexFlag2(), "bool16 1"},
        {"flag 3, bit 0", index.GetIndexFlag3(), "bool16 1"},
        {"flag 5, negated", index.GetIndexFlag5(), "bool16 1"},
        {"text", index.GetIndexText(), "string s32 \"Index\""},
        {"value 15", index.GetIndexValue15(), "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(answer(c.value), c.answer) << c.getter;
}

// Only codes 1 and 2 have a translation, 836 and 867. The neighbours 0 and 3 and the largest u16
// check that nothing outside that pair is let through.
TEST(IndexSettings, FormatCodesOtherThanOneAndTwoAnswerNothing) {
    const struct {
        uint16_t code;
        std::string answer;
    } cases[] = {{1, "int32 836"}, {2, "int32 867"}, {0, "none"}, {3, "none"}, {0xFFFF, "none"}};
    for (const auto& c : cases) {
        Document document(publicationWith({{1370, c.code}}));
        document.open();
        // Made directly, without a state: the getter takes the code from the open publication,
        // which is why each code needs a document of its own.
        TS65Index index;
        EXPECT_EQ(answer(index.GetIndexFormatCode()), c.answer) << c.code;
    }
}

}  // namespace

namespace {

using namespace hyperlink_testing;
using namespace record_fields;
using namespace structure_testing;

// Given as a marker's style to mean that it has none; the reference then answers "ref -1".
constexpr uint32_t kNone = 0xFFFFFFFF;

// An index topic record: its flags, group size, text and topic key (its RID).
std::vector<uint8_t> topicRecord(uint16_t flags, int16_t size, const char* text, uint32_t key) {
    // 62 bytes put the key at offset 58, so a text starting at 6 has 52 bytes before it would run
    // into the key. It is copied without its zero and relies on the zeroed record to end it.
    std::vector<uint8_t> record = recordWithRID(62, key);
    setU16(record.data(), 0, flags);
    // Written as a signed word, so that a test can store a negative group size such as -3.
    setS16(record.data(), 2, size);
    std::memcpy(record.data() + 6, text, std::strlen(text));
    return record;
}

// An index cross-reference: topic, target topic and flag byte.
std::vector<uint8_t> crossReference(uint32_t topic, uint32_t target, uint8_t flags) {
    std::vector<uint8_t> record(14, 0);
    setU32(record.data(), 0, topic);
    setU32(record.data(), 4, target);
    record[8] = flags;
    return record;
}

// An index marker of a story's marker table; `index` false makes a marker of
// another kind that still covers its characters.
std::vector<uint8_t> indexMarker(uint16_t length, uint16_t flags, uint32_t topic, uint32_t style = 0,
                                 uint8_t count = 0, bool index = true) {
    // Byte 2 alone separates an index marker from another kind here. The length is written for
    // both, because the position of later entries depends on it.
    std::vector<uint8_t> record(28, 0);
    setU16(record.data(), 0, length);
    record[2] = index ? 1 : 0;
    record[3] = 1;
    record[4] = count;
    setU16(record.data(), 6, flags);
    setU32(record.data(), 8, topic);
    setU32(record.data(), 12, style);
    return record;
}

// Table 1 the topics, 2 the cross-references, 3 a story's markers.
class IndexTopics : public ::testing::Test {
protected:
    // The first table a Document is given gets number 1, so each test must list its tables in the
    // order of these constants. A table a test does not need still takes an empty `{}` to hold its
    // place.
    static constexpr uint16_t kTopics = 1;
    static constexpr uint16_t kReferences = 2;
    static constexpr uint16_t kMarkers = 3;

    // Runs after the test body has destroyed its locals, so a cursor still counted here has
    // outlived them all.
    void TearDown() override { EXPECT_EQ(TableCursor::OpenCount(), 0u); }

    // The topic list the state makes of the table at `tid`.
    static ElementPtr topicList(uint16_t tid) {
        // Needs an open document. The state is gone when this returns, and the element lives on
        // without it.
        TS65IndexTopicListState state;
        state.Init(tid);
        return ElementPtr(state.CreateElement());
    }
    // Fills `entries` and returns the references under the same indexes. An entry without a child
    // adds a null, which keeps the two vectors in step. The pointers lead to children of `list`,
    // so it must outlive both vectors.
    static std::vector<TS65IndexReference*> referencesOf(const Element& list, std::vector<TS65IndexEntry*>& entries) {
        std::vector<TS65IndexReference*> references;
        for (Element* entry : childrenOf(list)) {
            entries.push_back(static_cast<TS65IndexEntry*>(entry));
            const auto children = childrenOf(*entry);
            EXPECT_EQ(children.size(), 1u);
            references.push_back(children.empty() ? nullptr : static_cast<TS65IndexReference*>(children[0]));
        }
        return references;
    }
};

TEST_F(IndexTopics, GroupsBecomeTopicsAndEveryMemberEntersTheTopicMap) {
    // Row 0 has size 2 and takes rows 0 and 1, so the 9 stored in row 1 counts for nothing. Row 2
    // has flag 0x01 and starts no group. Row 3 is a group of one; rows 4 and 5, with sizes 0 and
    // -3, make none. Row 6 asks for 100 rows but only two are left, so it takes rows 6 and 7.
    Document document(publicationWith({{34, 0xFFFF}}),
                      {{topicRecord(0, 2, "Apple", 101), topicRecord(0x02, 9, "Fruit", 102),
                        topicRecord(0x01, 3, "cannot start", 103), topicRecord(0, 1, "Banana", 104),
                        topicRecord(0, 0, "no records", 105), topicRecord(0, -3, "fewer", 106),
                        topicRecord(0x08, 100, "Tail", 107), topicRecord(0x04, 1, "End", 108)}});
    TS65Support& support = document.open();
    const ElementPtr list = topicList(kTopics);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetElementType(), 89u);
    const auto topics = childrenOf(*list);
    const struct {
        const char* what;
        std::string flagged, plain;
        std::vector<uint32_t> keys;
    } expected[] = {
        {"two records, the second flagged", "strings [s32 \"Fruit\"]", "strings [s32 \"Apple\"]", {101, 102}},
        {"one record", "strings []", "strings [s32 \"Banana\"]", {104}},
        {"a group past the table's end, cut", "strings [s32 \"Tail\", s32 \"End\"]", "strings []", {107, 108}},
    };
    ASSERT_EQ(topics.size(), std::size(expected));
    for (size_t at = 0; at < topics.size(); ++at) {
        auto& topic = static_cast<TS65IndexTopic&>(*topics[at]);
        EXPECT_EQ(topic.GetElementType(), 88u);
        // Flags 0x02, 0x04 and 0x08 each send a text to the flagged list: "Fruit" has the first,
        // "End" the second and "Tail" the third. Texts with flags 0 go to the plain list.
        EXPECT_EQ(answer(topic.GetFlaggedTexts()), expected[at].flagged) << expected[at].what;
        EXPECT_EQ(answer(topic.GetTopicTexts()), expected[at].plain) << expected[at].what;
        EXPECT_EQ(answer(topic.GetIndexTopicValue3()), "none");
        // A member's key leads to the element of its whole group, so 101 and 102 both find the
        // first topic.
        for (const uint32_t key : expected[at].keys) {
            uint32_t element = 0;
            EXPECT_EQ(support.FindIndexTopic(key, element), 1) << key;
            EXPECT_EQ(element, topic.GetID()) << key;
        }
    }
    // Records that start no group, or a group of no records, are passed over.
    for (const uint32_t key : {103u, 105u, 106u}) {
        uint32_t element = 0;
        EXPECT_EQ(support.FindIndexTopic(key, element), 0) << key;
    }
}

TEST_F(IndexTopics, NoTopicTableMakesNoListAndNoEntries) {
    // The publication does name a cross-reference table, yet without a topic table its row never
    // reaches the support. The story's marker names topic 101, which the topic map does not hold,
    // so the entries element is made but stays empty.
    Document document(publicationWith({{34, kReferences}}),
                      {{}, {crossReference(101, 0, 0)}, {indexMarker(1, 0, 101)}});
    TS65Support& support = document.open();
    TS65IndexTopicListState state;
    state.Init(0xFFFF);
    EXPECT_EQ(ElementPtr(state.CreateElement()), nullptr);
    // Init with 0xFFFF counts as the one allowed call, even though it leads to no list.
    EXPECT_THROW(state.Init(kTopics), FailedAssertion);
    EXPECT_TRUE(support.GetIndexMarkerEntries().empty());
    const ElementPtr entries(MakeStoryIndexEntries(support, 7, kMarkers));
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->GetElementType(), 86u);
    EXPECT_TRUE(childrenOf(*entries).empty());
}

TEST_F(IndexTopics, ATopicTableThatCannotBeCountedMakesNoList) {
    Document document(publicationWith({{34, 0xFFFF}}));
    document.open();
    // Table 40 is not among the document's tables. The outcome is a null list, not an exception.
    EXPECT_EQ(topicList(40), nullptr);
}

TEST_F(IndexTopics, CrossReferencesFollowTheEntriesAlreadyThere) {
    Document document(publicationWith({{34, kReferences}}),
                      {{}, {crossReference(1, 2, 3), crossReference(4, 5, 6)}});
    TS65Support& support = document.open();
    // One entry is put in place first, and making the topic list must append the two references to
    // it: 1 + 2 = 3.
    tsmodule::ModuleVector<tsmodule::IndexMarkerEntry> earlier(1);
    earlier[0].bytes[0] = 9;
    support.SetIndexMarkerEntries(earlier);
    // Called for its effect on the support; the list itself is dropped at once. The topic table is
    // empty here, but it exists, and that is enough for the references to be loaded.
    topicList(kTopics);
    const auto& entries = support.GetIndexMarkerEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].bytes[0], 9);
    // Target 2 identifies the first reference and flag byte 6 the second, so together they fix the
    // table order.
    EXPECT_EQ(u32(entries[1].bytes, 4), 2u);
    EXPECT_EQ(entries[2].bytes[8], 6);
}

TEST_F(IndexTopics, MarkersMakeEntriesAtTheirRunningPositionWithTheirTypes) {
    // An entry's position is the sum of the marker lengths up to and including its own. Lengths 1,
    // 5, 2, 0, 3, 1, 1, 1, 1, 1 add up to 1, 6, 8, 8, 11, 12, 13, 14, 15, 16. The other kind of
    // marker at 6, the unknown topic at 11 and topic 0 at 13 make no entry but still push later
    // ones along, which leaves 1, 8, 8, 12, 14, 15, 16.
    Document document(
        publicationWith({{34, 0xFFFF}, {14, 4}}),
        {{topicRecord(0, 1, "Apple", 101), topicRecord(0, 1, "Banana", 104)},
         {},
         {indexMarker(1, 0, 101),                       // the story's first: type 1, at 1
          indexMarker(5, 0, 0, 0, 0, false),            // another kind of marker
          indexMarker(2, 0x21, 104, kNone),             // type 3, option 0, no style
          indexMarker(0, 0x06, 104, 0x51),              // type 3 again, options 1 and 2
          indexMarker(3, 0x10, 999),                    // an unknown topic
          indexMarker(1, 0x18, 101, 0, 4),              // type 8 before type 1
          indexMarker(1, 0x80, 0),                      // topic 0 is none
          indexMarker(1, 0xC8, 101),                    // type 2 first
          indexMarker(1, 0x88, 104),                    // then type 0
          indexMarker(1, 0x08, 104)},                   // and type 1
         {recordWithRID(8, 0x50), recordWithRID(8, 0x51)}});
    TS65Support& support = document.open();
    // Mappings are keyed by table and row, not by RID. Word 14 of the publication names table 4 as
    // the style table, whose row 1 has RID 0x51, so the marker with style 0x51 answers "ref 701".
    support.AddRecordMapping({4, 0}, MVID_MVType(700, 119));
    support.AddRecordMapping({4, 1}, MVID_MVType(701, 119));
    const ElementPtr topics = topicList(kTopics);
    const uint32_t apple = childrenOf(*topics)[0]->GetID();
    const uint32_t banana = childrenOf(*topics)[1]->GetID();
    const ElementPtr list(MakeStoryIndexEntries(support, 7, kMarkers));
    std::vector<TS65IndexEntry*> entries;
    const auto references = referencesOf(*list, entries);
    // Where several type bits are set, one wins: 0x18 gives type 8 and not the 1 of 0x08, 0xC8
    // gives type 2 although 0x80 and 0x08 are set too, and 0x88 gives type 0. The low three bits
    // are the options, so 0x06 reads "011" and 0x21 reads "100".
    const struct {
        uint32_t topic;
        int32_t position;
        const char* type;
        std::string value, count, options;
    } expected[] = {
        {apple, 1, "1", "none", "none", "000"},
        {banana, 8, "3", "ref -1", "none", "100"},
        {banana, 8, "3", "ref 701", "none", "011"},
        {apple, 12, "8", "int32 4", "int32 4", "000"},
        {apple, 14, "2", "none", "none", "000"},
        {banana, 15, "0", "none", "none", "000"},
        {banana, 16, "1", "none", "none", "000"},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t at = 0; at < entries.size(); ++at) {
        EXPECT_EQ(answer(entries[at]->GetIndexTopicID()), "ref " + std::to_string(expected[at].topic)) << at;
        EXPECT_EQ(answer(entries[at]->GetPosition()), "int32 " + std::to_string(expected[at].position)) << at;
        TS65IndexReference& reference = *references[at];
        EXPECT_EQ(answer(reference.GetReferenceType()), std::string("enum index-reference-type ") + expected[at].type)
            << at;
        EXPECT_EQ(answer(reference.GetReferenceValue()), expected[at].value) << at;
        // Only the type 8 reference has a count: the marker's 4 comes back both here and as its
        // value.
        EXPECT_EQ(answer(reference.GetCount()), expected[at].count) << at;
        EXPECT_EQ(answer(reference.GetIsCrossReference()), "bool16 0") << at;
        std::string options;
        for (Value* bit : {reference.GetOptionBit0(), reference.GetOptionBit1(), reference.GetOptionBit2()})
            options += answer(bit) == "bool16 1" ? "1" : "0";
        EXPECT_EQ(options, expected[at].options) << at;
    }
}

// RID 0x77 is not in the style table, whose single row has 0x50. The lookup then takes row 0's
// mapping, 700, and answers -1 only if that row has none. A style of kNone gets no such fallback:
// in the marker test it answers -1 although row 0 is mapped.
TEST_F(IndexTopics, AStyleReferenceFallsBackToTheTablesFirstStyle) {
    const struct {
        const char* what;
        bool mapped;
        std::string value;
    } cases[] = {{"the first style's mapping", true, "ref 700"}, {"no mapping at all", false, "ref -1"}};
    for (const auto& c : cases) {
        Document document(publicationWith({{14, 1}}), {{recordWithRID(8, 0x50)}});
        TS65Support& support = document.open();
        if (c.mapped) support.AddRecordMapping({1, 0}, MVID_MVType(700, 119));
        TS65IndexReference::Fields fields;
        fields.type = TS65IndexReference::kStyleRange;
        fields.styleRID = 0x77;  // not in the table
        TS65IndexReference reference(fields);
        EXPECT_EQ(answer(reference.GetReferenceValue()), c.value) << c.what;
    }
}

TEST_F(IndexTopics, TheIndexStoryListsTheCrossReferences) {
    auto publication = publicationWith({{34, kReferences}});
    // Story 7 is the one asked for below, and this field makes it the index story, so its entries
    // come from the cross-reference table.
    setU32(publication.data(), 36, 7);
    Document document(publication, {{topicRecord(0, 1, "Apple", 101), topicRecord(0, 1, "Banana", 104)},
                                    {crossReference(101, 104, 0x08 | 0x05), crossReference(104, 999, 0x20),
                                     crossReference(999, 101, 0x10), crossReference(104, 0, 0x40 | 0x02),
                                     crossReference(101, 101, 0x10), crossReference(101, 104, 0x80)},
                                    {indexMarker(1, 0, 101)}});
    TS65Support& support = document.open();
    const ElementPtr topics = topicList(kTopics);
    const std::string apple = "ref " + std::to_string(childrenOf(*topics)[0]->GetID());
    const std::string banana = "ref " + std::to_string(childrenOf(*topics)[1]->GetID());
    // The marker table of the index story is not read.
    const ElementPtr list(MakeStoryIndexEntries(support, 7, kMarkers));
    std::vector<TS65IndexEntry*> entries;
    const auto references = referencesOf(*list, entries);
    // Six references give five entries. The one whose own topic is 999 is dropped, while the one
    // whose target is 999 stays and answers "ref -1", as does target 0. The type follows the flag
    // bits: 0x08 gives 10, 0x20 gives 13, 0x40 gives 14, 0x10 gives 12 and 0x80 gives 0. The low
    // three bits are again the options, so 0x08 | 0x05 is type 10 with "101".
    const struct {
        std::string topic;
        const char* type;
        std::string value, options;
    } expected[] = {
        {apple, "10", banana, "101"},     {banana, "13", "ref -1", "000"}, {banana, "14", "ref -1", "010"},
        {apple, "12", apple, "000"},      {apple, "0", banana, "000"},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t at = 0; at < entries.size(); ++at) {
        EXPECT_EQ(answer(entries[at]->GetIndexTopicID()), expected[at].topic) << at;
        // Cross-references take no part in the running sum of marker lengths; each of them answers
        // position 0.
        EXPECT_EQ(answer(entries[at]->GetPosition()), "int32 0") << at;
        TS65IndexReference& reference = *references[at];
        EXPECT_EQ(answer(reference.GetReferenceType()), std::string("enum index-reference-type ") + expected[at].type)
            << at;
        EXPECT_EQ(answer(reference.GetReferenceValue()), expected[at].value) << at;
        EXPECT_EQ(answer(reference.GetIsCrossReference()), "bool16 1") << at;
        EXPECT_EQ(answer(reference.GetCount()), "none") << at;
        std::string options;
        for (Value* bit : {reference.GetOptionBit0(), reference.GetOptionBit1(), reference.GetOptionBit2()})
            options += answer(bit) == "bool16 1" ? "1" : "0";
        EXPECT_EQ(options, expected[at].options) << at;
    }
}

}  // namespace
