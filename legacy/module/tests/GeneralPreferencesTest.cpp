/*
 * Checks how the general preferences of an import turn fields of the publication record into
 * answers. Each row of the first test patches bytes of a record, names a method and gives the text
 * its answer must print as. The second test builds the whole record itself, imports it and looks
 * the answer up in the dump, which gives it control of the byte just past a text field.
 */
#include "MemoryImport.h"
#include "RecordFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using memory_import::answerOf;
using memory_import::importPublication;
using namespace record_fields;

TEST(GeneralPreferences, AnswerFromThePublicationRecord) {
    // Conversions to whole points truncate at 20 twips to the point, so 30 gives 1 and 19 gives 0.
    // Tenths of a point go the other way: 125 is 12.5 points, which is 250 twips. Codes are
    // mapped, not passed on: display option 1 answers 0, 2 answers 2 and 9 answers 1. Rows with an
    // empty function pin the answer when the row sets nothing.
    memory_import::expectAnswers("GeneralPreferences#1", {}, {
        {"whole points, 30 twips", [](uint8_t* r) { setU16(r, 2358, 30); }, "GetPreference73", "length u7 1"},
        {"whole points, 19 twips", [](uint8_t* r) { setU16(r, 2358, 19); }, "GetPreference73", "length u7 0"},
        {"measurement code 1", [](uint8_t* r) { setU16(r, 2350, 1); }, "GetHorizontalUnits", "length u2 0"},
        {"measurement code 7", [](uint8_t* r) { setU16(r, 2356, 7); }, "GetVerticalUnits", "length u2 0"},
        {"measurement code 0", [](uint8_t*) {}, "GetHorizontalUnits", "length u5 0"},
        {"measurement code 6", [](uint8_t* r) { setU16(r, 2356, 6); }, "GetVerticalUnits", "length u7 0"},
        {"left margin",
         [](uint8_t* r) {
             // The margin is the distance between the two stored edges: 820 - 100 = 720.
             setS16(r, 56, 100);
             setS16(r, 2258, 820);
         },
         "GetLeftMargin", "length u10 720"},
        {"bottom margin",
         [](uint8_t* r) {
             // At the bottom the first field is the larger one, so the subtraction turns round:
             // 15840 - 15120 = 720.
             setS16(r, 62, 15840);
             setS16(r, 2264, 15120);
         },
         "GetBottomMargin", "length u10 720"},
        {"right margin",
         [](uint8_t* r) {
             // Turned round like the bottom margin: 12240 - 11880 = 360.
             setS16(r, 60, 12240);
             setS16(r, 2262, 11880);
         },
         "GetRightMargin", "length u10 360"},
        {"top margin",
         [](uint8_t* r) {
             // An edge can be negative, so the fields must be read as signed: 1420 - (-20) = 1440.
             setS16(r, 58, -20);
             setS16(r, 2260, 1420);
         },
         "GetTopMargin", "length u10 1440"},
        {"display percentage", [](uint8_t* r) { setU16(r, 922, 250); }, "GetPreference24", "percent real 2.5"},
        {"display value without a percentage", [](uint8_t* r) { setU16(r, 920, 7); }, "GetPreference24",
         "int32 7"},
        {"display definition without a percentage", [](uint8_t*) {}, "GetGraphicsDisplayDefinition",
         "enum display-definition 1"},
        {"display definition with a percentage", [](uint8_t* r) { setU16(r, 922, 1); },
         "GetGraphicsDisplayDefinition", "enum display-definition 0"},
        {"display option 1", [](uint8_t* r) { setU8(r, 928, 1); }, "GetGraphicsDisplayOption",
         "enum display-option 0"},
        {"display option 2", [](uint8_t* r) { setU8(r, 928, 2); }, "GetGraphicsDisplayOption",
         "enum display-option 2"},
        {"display option 9", [](uint8_t* r) { setU8(r, 928, 9); }, "GetGraphicsDisplayOption",
         "enum display-option 1"},
        {"small caps", [](uint8_t* r) { setU16(r, 978, 700); }, "GetSmallCapsHorizontalScaling",
         "percent 700/1000"},
        {"superscript position", [](uint8_t* r) { setU16(r, 984, 333); }, "GetSuperscriptPosition",
         "percent 333/1000"},
        {"tenths of a point", [](uint8_t* r) { setU16(r, 2222, 125); }, "GetPreference53", "length u10 real 250"},
        {"stored unit", [](uint8_t* r) { setU16(r, 1426, 4); }, "GetPreference26", "length u8 4"},
        {"signed twips", [](uint8_t* r) { setS16(r, 956, -40); }, "GetPreference49", "length u10 -40"},
        {"flag of byte 916", [](uint8_t* r) { setU8(r, 916, 0x10); }, "GetPreference14", "bool16 1"},
        {"other flag of byte 916", [](uint8_t* r) { setU8(r, 916, 0x10); }, "GetPreference15", "bool16 0"},
        {"bit 0 of byte 1421", [](uint8_t* r) { setU8(r, 1421, 1); }, "GetPreference16", "bool16 1"},
        {"bit 13 of 1420", [](uint8_t* r) { setU16(r, 1420, 0x2000); }, "GetPreference18", "bool16 1"},
        {"text direction", [](uint8_t* r) { setU8(r, 2452, 3); }, "GetTextDirection", "enum text-direction 1"},
        {"text", [](uint8_t* r) { std::memcpy(r + 1268, "Chapter", 7); }, "GetPreference64", "string s32 \"Chapter\""},
        {"framework default", [](uint8_t*) {}, "GetAccentForAllCaps", "default"},
        {"no value", [](uint8_t*) {}, "GetPreference6", "none"},
    });
}

TEST(GeneralPreferences, TheTextStopsAtItsThirtyTwoBytes) {
    std::vector<uint8_t> record(2474, 0);
    // Fills bytes 1268 to 1299 and leaves no terminator among them, so only the width of the field
    // can end the text.
    std::memset(record.data() + 1268, 'x', 32);
    // The first byte past the field. A read that ran on to the next zero would answer 33
    // characters ending in y.
    record[1300] = 'y';
    const std::string dump = importPublication(record);
    EXPECT_EQ(answerOf(dump, "GeneralPreferences#1", "GetPreference29"), "string s32 \"" + std::string(32, 'x') + "\"")
        << dump;
}

}  // namespace
