/*
 * Checks what the elements below a publication answer and in what order an import hands them out.
 * The first three tests share one table form: a case changes bytes of the publication record,
 * names a getter and gives the answer expected as text. The last three run a whole import of a
 * document in memory and search its text dump, where an element's line shows its depth, type and
 * number. They also look at the closing lines of the dump, because an import that ends early must
 * still free its elements.
 */
#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using memory_import::importPublication;
using namespace record_fields;

// The first byte alone decides whether there is text: 'A' at 1268 gives 1, while 'A' at 1269
// behind a zero byte gives 0, as for a zero-terminated string. Numbering codes are mapped rather
// than passed through, so 1 becomes style 11, 6 becomes 3 and 7 becomes 0.
TEST(PublicationChildren, TheSectionAnswersFromThePublicationRecord) {
    memory_import::expectAnswers(
        "Section#1", {},
        {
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
            {"the first regular page", [](uint8_t*) {}, "GetStartPage", "ref RegularPage#1"},
            {"no value", [](uint8_t*) {}, "GetSectionValue6", "none"},
        });
}

// The flags share the 16-bit word at offset 0, where 0x80 is bit 7 and 0x1000 is bit 12. Asking
// GetViewSetting8 while bit 12 is set must give 0, which catches a getter that tests the word for
// non-zero instead of its own bit. With an untouched record the active layer is the reference -1,
// not the first layer.
TEST(PublicationChildren, TheViewSettingsAnswerFromThePublicationRecord) {
    memory_import::expectAnswers(
        "ViewSettings#1", {},
        {
            {"flag bit 7", [](uint8_t* r) { setU16(r, 0, 0x80); }, "GetViewSetting3", "bool16 1"},
            {"flag bit 12", [](uint8_t* r) { setU16(r, 0, 0x1000); }, "GetViewSetting11", "bool16 1"},
            {"other flag", [](uint8_t* r) { setU16(r, 0, 0x1000); }, "GetViewSetting8", "bool16 0"},
            {"view option", [](uint8_t* r) { setU8(r, 917, 1); }, "GetViewSetting1", "bool16 1"},
            {"no active layer", [](uint8_t*) {}, "GetActiveLayer", "ref -1 (Layer)"},
        });
}

// The options are single bits of the byte at 2338: 0x40 answers option 1, and 0x01 answers option
// 4 but must leave option 5 at 0. The length at 2340 comes back with its stored number, 360, in
// the unit u10.
TEST(PublicationChildren, TheAdjustLayoutPreferencesAnswerFromTheirBytes) {
    memory_import::expectAnswers(
        "AdjustLayoutPreferences#1", {},
        {
            {"bit 6", [](uint8_t* r) { setU8(r, 2338, 0x40); }, "GetAdjustLayoutOption1", "bool16 1"},
            {"bit 0 twice", [](uint8_t* r) { setU8(r, 2338, 0x01); }, "GetAdjustLayoutOption4", "bool16 1"},
            {"other bit", [](uint8_t* r) { setU8(r, 2338, 0x01); }, "GetAdjustLayoutOption5", "bool16 0"},
            {"length", [](uint8_t* r) { setU16(r, 2340, 360); }, "GetAdjustLayoutOption11", "length u10 360"},
        });
}

TEST(PublicationChildren, ComeInTheirOrderBelowThePublication) {
    const std::string dump = importPublication(std::vector<uint8_t>(2474, 0));
    // Each list before the ones that find its elements in the support; no
    // composite font list, as no definition file lies beside the document.
    const char* const kOrder[] = {
        " d2 AdjustLayoutPreferences#1\n",
        " d2 ColorList#1\n",
        " d2 FontList#1\n",
        " d2 LayerList#1\n",
        " d2 ParagraphStyleList#1\n",
        " d2 TOCStyleList#1\n",
        " d2 Index#1\n",
        " d2 IndexTopicList#1\n",
        " d2 StoryList#1\n",
        " d2 MasterSpreadList#1\n",
        " d3 MasterSpread#1\n",
        " d4 DrawingObjectList#1\n",
        " d2 RegularSpreadList#1\n",
        " d3 RegularSpread#1\n",
        " d2 Section#1\n",
        " d2 ViewSettings#1\n",
        " d2 PasteboardDrawingObjectList#1\n",
        " d2 HyperlinkSourceList#1\n",
        " d2 HyperlinkList#1\n",
        " d2 TextFlowList#1\n",
    };
    // Every search starts at the beginning of the dump and finds the first occurrence, so strictly
    // growing positions prove the order.
    std::string::size_type last = 0;
    for (const char* child : kOrder) {
        const auto at = dump.find(child);
        // Has to stop the test here: npos is the largest position, so it would pass the comparison
        // below and then make each later child look out of order.
        ASSERT_NE(at, std::string::npos) << child << dump;
        EXPECT_LT(last, at) << child << dump;
        last = at;
    }
    EXPECT_FALSE(memory_import::contains(dump, "CompositeFontList")) << dump;
    // The table names 20 of the 25 elements, so this count also notices one gained or lost outside
    // the table.
    EXPECT_TRUE(memory_import::contains(dump, "\nend: null after 25 elements\n")) << dump;
    EXPECT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n")) << dump;
}

TEST(PublicationChildren, AListThatRefusesItsTableEndsTheImport) {
    struct Case {
        const char* name;
        // Byte offset in the publication record of the 16-bit field that the case sets to 0xFFFF.
        uint32_t tidOffset;
        const char* list;
        // True when the refused table must raise error 10050, keep its list out of the dump and
        // stop the walk; false when the walk goes on and the list still comes.
        bool ends;
    };
    const Case kCases[] = {
        {"colours", 16, "ColorList#1", true},
        {"fonts", 8, "FontList#1", true},
        {"master pages", 4, "MasterSpreadList#1", true},
        {"regular pages", 2, "RegularSpreadList#1", true},
        // A document without layers has the made-up one and goes on.
        {"layers", 2444, "LayerList#1", false},
    };
    for (const Case& kase : kCases) {
        const std::string dump = memory_import::importDocument(
            memory_import::skeletonDocument({}, [&](uint8_t* r) { setU16(r, kase.tidOffset, 0xFFFF); }));
        EXPECT_EQ(memory_import::contains(dump, "\n! error-code 10050"), kase.ends) << kase.name << "\n"
                                                                                    << dump;
        EXPECT_EQ(memory_import::contains(dump, kase.list), !kase.ends) << kase.name << "\n" << dump;
        // The view settings come after all five lists in the walk, so their presence tells whether
        // it went on past the refused table.
        EXPECT_EQ(memory_import::contains(dump, " d2 ViewSettings#1\n"), !kase.ends) << kase.name << "\n"
                                                                                     << dump;
        EXPECT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n")) << kase.name << "\n"
                                                                                         << dump;
    }
}

// Losing the publication element must not cost its children: they still come at depth 2, although
// no element at depth 1 stands above them.
TEST(PublicationChildren, StillComeWhenThePublicationCannotBeRegistered) {
    auto* document = memory_import::skeletonDocument();
    // Has to be set before the document goes into the import, which runs to its end within the
    // next call.
    document->failRootTable();
    const std::string dump = memory_import::importDocument(document);
    EXPECT_FALSE(memory_import::contains(dump, "Publication#1")) << dump;
    EXPECT_TRUE(memory_import::contains(dump, " d2 ViewSettings#1\n")) << dump;
    EXPECT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n")) << dump;
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

}  // namespace
