// The publication's index settings, answered from its record.
#include "HyperlinkTesting.h"
#include "StructureTesting.h"
#include "tsmodule/TS65Index.h"
#include "tsmodule/TS65IndexState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace hyperlink_testing;
using namespace structure_testing;

std::vector<uint8_t> withText(std::vector<uint8_t> record, uint32_t offset, const char* text, uint32_t size) {
    std::memcpy(record.data() + offset, text, std::min<std::size_t>(std::strlen(text), size));
    return record;
}

TEST(IndexSettings, GettersAnswerTheirFieldsWithEscapedTextsCutToSevenCharacters) {
    auto record = publicationWith({{1330, 1}, {1334, 0}, {1370, 2}, {2226, 5}, {2228, 0}});
    record = withText(record, 1404, "ABCDEFGH", 8);
    record = withText(record, 1372, "xy", 8);
    record = withText(record, 1338, "Index", 32);
    record[1423] = 0x81;
    Document document(record);
    document.open();
    TS65IndexState state;
    state.Init();
    const ElementPtr made(state.CreateElement());
    ASSERT_NE(made, nullptr);
    auto& index = static_cast<TS65Index&>(*made);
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

TEST(IndexSettings, FormatCodesOtherThanOneAndTwoAnswerNothing) {
    const struct {
        uint16_t code;
        std::string answer;
    } cases[] = {{1, "int32 836"}, {2, "int32 867"}, {0, "none"}, {3, "none"}, {0xFFFF, "none"}};
    for (const auto& c : cases) {
        Document document(publicationWith({{1370, c.code}}));
        document.open();
        TS65Index index;
        EXPECT_EQ(answer(index.GetIndexFormatCode()), c.answer) << c.code;
    }
}

}  // namespace
