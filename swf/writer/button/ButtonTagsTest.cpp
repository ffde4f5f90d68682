/*
 * Compares the bytes that button tags and their parts write with layouts spelled out in hex. The
 * helpers build a tag from records and cloned scripts and run its Write into memory. The tests
 * cover the offset from the records to the actions, the size in front of each action, and the
 * refusal of lengths that do not fit these 16-bit fields.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineButtonTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/SwfScript.h"
#include "swf/TagWriting.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;
using testing::operator+;
using testing_support::thrownCode;

Bytes body(SwfSerializeable& record) {
    return testing::writtenBits([&](SwfBitWriter& writer) { record.Write(writer); });
}

std::unique_ptr<DefineButtonTag> buttonTag(uint16_t id) {
    auto tag = std::make_unique<DefineButtonTag>();
    tag->code = ToCode(SwfTagCode::DefineButton2);
    tag->characterId = id;
    return tag;
}

void addRecord(DefineButtonTag& tag, uint8_t states, uint16_t id, uint16_t depth) {
    TagButtonRecord& record = tag.characters.NewRecord(states);
    record.characterId = id;
    record.depth = depth;
}

// The script is cloned, so one script can fill several actions and stays usable afterwards.
void addActions(TagButtonAction& action, const SwfScript& script) { action.actions.AppendClones(script); }

// Flags, id, depth, the 11-bit identity matrix in 2 bytes, and the untouched colour transform
// in one zero byte.
const Bytes kUpRecordOf7 = hexBytes("01 07 00 01 00") + hexBytes("04 00") + hexBytes("00");

// Both codes write the second button layout; only the records' mark tells them apart.
TEST(ButtonTags, BothCodesMakeTheSecondButtonLayout) {
    for (auto code : {SwfTagCode::DefineButton, SwfTagCode::DefineButton2}) {
        auto tag = NewSwfTag(ToCode(code));
        auto* button = dynamic_cast<DefineButtonTag*>(tag.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(tag->Category(), TagCategory::Definition);
        EXPECT_EQ(button->characters.forButton2, code == SwfTagCode::DefineButton2);
        EXPECT_EQ(button->flags, 0);
        button->characterId = 3;
        TagButtonRecord& record = button->characters.NewRecord(TagButtonRecord::kUp);
        EXPECT_EQ(record.forButton2, button->characters.forButton2);
        record.characterId = 7;
        record.depth = 1;
        EXPECT_EQ(body(*button), hexBytes("03 00 00 00 00") + kUpRecordOf7 + hexBytes("00"));
    }
    EXPECT_STREQ(NewSwfTag(34)->name, "DefineButton2");
    EXPECT_STREQ(NewSwfTag(7)->name, "DefineButton");
}

TEST(ButtonTags, RecordsAloneWriteAZeroOffset) {
    auto tag = buttonTag(3);
    addRecord(*tag, TagButtonRecord::kUp, 7, 1);
    addRecord(*tag, TagButtonRecord::kOver | TagButtonRecord::kDown, 0x0102, 2);
    // In the second record, 06 joins the over and down flags (2 and 4), and the id 0x0102 is
    // written low byte first as 02 01. The last zero byte ends the records.
    EXPECT_EQ(body(*tag), hexBytes("03 00  00  00 00") + kUpRecordOf7 + hexBytes("06 02 01 02 00 04 00 00") +
                              hexBytes("00"));
    std::vector<uint16_t> ids;
    tag->AddReferencedIds(ids);
    EXPECT_EQ(ids, (std::vector<uint16_t>{7, 0x0102}));
}

// The offset counts from its own field: 2 bytes for the field, 8 for the record and 1 for the end
// of the records make 11, or 0B 00.
TEST(ButtonTags, OneRecordAndOneActionGiveOffsetEleven) {
    EXPECT_EQ(kUpRecordOf7.size(), 8u);
    auto tag = buttonTag(3);
    addRecord(*tag, TagButtonRecord::kUp, 7, 1);
    SwfScript script;
    script.AddStop();
    TagButtonAction& action = tag->conditionActions.NewAction();
    action.conditions = TagButtonAction::kOverUpToOverDown;
    addActions(action, script);
    EXPECT_EQ(body(*tag),
              hexBytes("03 00 00 0B 00") + kUpRecordOf7 + hexBytes("00") + hexBytes("00 00  04 00  07 00"));
    MeasureTag(*tag);
    // Id, flags and offset take 5 bytes, the record 8, the end of the records 1 and the action 6,
    // which is 20 together.
    EXPECT_EQ(tag->length, 5u + 8 + 1 + 6);
}

// Each action but the last states the distance from its size field to the next action.
TEST(ButtonTags, ActionSizesLeadToTheNextActionAndTheLastStatesZero) {
    TagButtonActionList list;
    SwfScript four;
    four.AddStop();
    four.AddPop();
    four.AddStop();
    four.AddPop();
    TagButtonAction& first = list.NewAction();
    first.conditions = TagButtonAction::kIdleToOverUp;
    addActions(first, four);
    // An action alone writes 2 bytes of conditions, 4 one-byte actions and the end byte. The list
    // adds the 2-byte size field, so the next action lies 9 bytes on.
    EXPECT_EQ(body(first).size(), 7u);
    TagButtonAction& second = list.NewAction();
    // The key code sits above the nine condition bits: 0x20 shifted by 9 is 0x4000, and with the
    // condition 0x40 the word is 0x4040.
    second.conditions = TagButtonAction::kOutDownToIdle | 0x20 << 9;  // with a key code
    EXPECT_EQ(body(list), hexBytes("09 00 01 00 07 17 07 17 00") + hexBytes("00 00 40 40 00"));

    TagButtonActionList empty;
    // DefineButtonTag depends on this: it takes a measured length of zero to mean that there are
    // no actions.
    EXPECT_TRUE(body(empty).empty());
}

TEST(ButtonTags, TooLongActionsAndRecordsAreRefused) {
    SwfScript longScript;
    for (int i = 0; i < 70000; ++i) longScript.AddPop();
    TagButtonActionList list;
    addActions(list.NewAction(), longScript);
    // Makes the long action no longer the last one, so that its size has to be stated, and 70000
    // bytes exceed 65535.
    list.NewAction();
    EXPECT_EQ(thrownCode<SwfException>([&] { body(list); }), SwfErrorCode::LimitExceeded);

    // The last action needs no size, however long it is.
    TagButtonActionList lastOnly;
    addActions(lastOnly.NewAction(), longScript);
    EXPECT_EQ(body(lastOnly).size(), 2u + 2 + 70000 + 1);

    auto tag = buttonTag(1);
    // 9000 records of 8 bytes are 72000 bytes, too far for a 16-bit offset.
    for (int i = 0; i < 9000; ++i) addRecord(*tag, TagButtonRecord::kUp, 1, 1);
    EXPECT_NO_THROW(body(*tag));  // without actions no offset is needed
    // Even an action without a script needs the offset.
    tag->conditionActions.NewAction();
    EXPECT_EQ(thrownCode<SwfException>([&] { body(*tag); }), SwfErrorCode::LimitExceeded);
}

}  // namespace
}  // namespace swf
