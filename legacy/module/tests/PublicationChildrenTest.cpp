#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using memory_import::importPublication;
using namespace record_fields;

TEST(PublicationChildren, TheSectionAnswersFromThePublicationRecord) {
    memory_import::expectAnswers("Section#1", {}, {
        {"empty text", [](uint8_t*) {}, "GetSectionValue1", "bool16 0"},
        {"one character", [](uint8_t* r) { r[1268] = 'A'; }, "GetSectionValue1", "bool16 1"},
        {"text after an empty first byte", [](uint8_t* r) { r[1269] = 'A'; }, "GetSectionValue1",
         "bool16 0"},
        {"name whatever the text", [](uint8_t* r) { r[1268] = 'A'; }, "GetName",
         "string s0 \"Section 1\""},
        {"first page number", [](uint8_t* r) { setU16(r, 52, 7); }, "GetStartPageNumber", "int16 7"},
        {"numbering code 1", [](uint8_t* r) { setU16(r, 1266, 1); }, "GetPageNumberingStyle",
         "enum page-numbering-style 11"},
        {"numbering code 6", [](uint8_t* r) { setU16(r, 1266, 6); }, "GetPageNumberingStyle",
         "enum page-numbering-style 3"},
        {"numbering code 7", [](uint8_t* r) { setU16(r, 1266, 7); }, "GetPageNumberingStyle",
         "enum page-numbering-style 0"},
        {"no regular page", [](uint8_t*) {}, "GetStartPage", "ref -1 (RegularPage)"},
        {"no value", [](uint8_t*) {}, "GetSectionValue6", "none"},
    });
}

TEST(PublicationChildren, TheViewSettingsAnswerFromThePublicationRecord) {
    memory_import::expectAnswers("ViewSettings#1", {}, {
        {"flag bit 7", [](uint8_t* r) { setU16(r, 0, 0x80); }, "GetViewSetting3", "bool16 1"},
        {"flag bit 12", [](uint8_t* r) { setU16(r, 0, 0x1000); }, "GetViewSetting11", "bool16 1"},
        {"other flag", [](uint8_t* r) { setU16(r, 0, 0x1000); }, "GetViewSetting8", "bool16 0"},
        {"view option", [](uint8_t* r) { setU8(r, 917, 1); }, "GetViewSetting1", "bool16 1"},
        {"no active layer", [](uint8_t*) {}, "GetActiveLayer", "ref -1 (Layer)"},
    });
}

TEST(PublicationChildren, TheAdjustLayoutPreferencesAnswerFromTheirBytes) {
    memory_import::expectAnswers("AdjustLayoutPreferences#1", {}, {
        {"bit 6", [](uint8_t* r) { setU8(r, 2338, 0x40); }, "GetAdjustLayoutOption1", "bool16 1"},
        {"bit 0 twice", [](uint8_t* r) { setU8(r, 2338, 0x01); }, "GetAdjustLayoutOption4", "bool16 1"},
        {"other bit", [](uint8_t* r) { setU8(r, 2338, 0x01); }, "GetAdjustLayoutOption5", "bool16 0"},
        {"length", [](uint8_t* r) { setU16(r, 2340, 360); }, "GetAdjustLayoutOption11", "length u10 360"},
    });
}

TEST(PublicationChildren, ComeInTheirOrderBelowThePublication) {
    const std::string dump = importPublication(std::vector<uint8_t>(2474, 0));
    const auto adjust = dump.find(" d2 AdjustLayoutPreferences#1\n");
    const auto section = dump.find(" d2 Section#1\n");
    const auto view = dump.find(" d2 ViewSettings#1\n");
    ASSERT_NE(adjust, std::string::npos) << dump;
    ASSERT_NE(section, std::string::npos) << dump;
    ASSERT_NE(view, std::string::npos) << dump;
    EXPECT_LT(adjust, section) << dump;
    EXPECT_LT(section, view) << dump;
    EXPECT_TRUE(memory_import::contains(dump, "\nend: null after 4 elements\n")) << dump;
    EXPECT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n")) << dump;
}

TEST(PublicationChildren, StillComeWhenThePublicationCannotBeRegistered) {
    auto* document = memory_import::publicationOnly();
    document->failRootTable();
    const std::string dump = memory_import::importDocument(document);
    EXPECT_FALSE(memory_import::contains(dump, "Publication#1")) << dump;
    EXPECT_TRUE(memory_import::contains(dump, " d2 ViewSettings#1\n")) << dump;
    EXPECT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n")) << dump;
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

}  // namespace
