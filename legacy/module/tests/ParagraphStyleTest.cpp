/*
 * Builds style tables in memory, opens them as a document and checks the elements that
 * TS65ParaStyleListState makes from them. The first test walks the list and compares names, links
 * between styles, contents styles and children with the record bytes it set; the second provokes
 * failures in Init and in one record read. Both end by asking TS65Support for a style by table and
 * position, a mapping filled while the list is read.
 */
#include "ParagraphTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ParagraphRecord.h"
#include "tsmodule/TS65ParaStyleListState.h"
#include "tsmodule/TS65ParagraphStyle.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;
using namespace paragraph_testing;

std::string reference(const Element& style) { return "ref " + std::to_string(style.GetID()); }

TEST(ParagraphStyles, NamesNextAndBasedOnStylesAndTheContents) {
    Tables tables;
    tables.styles = {
        // Based on a style later in the table, in the contents, no next style.
        styleRecord(0x70, "TOC title",
                    [](uint8_t* r) {
                        setU32(r, 328, 0x72);
                        r[166 + 2] = 0x40;
                    }),
        // No next style of its own.
        styleRecord(0x71, "TOC Title", [](uint8_t* r) { r[0] = 0x40; }),
        styleRecord(0x72, "Body",
                    [](uint8_t* r) {
                        setU32(r, 332, 0x70);
                        r[166 + 2] = 0x40;
                        // Body is the one record with byte 5 set, and the one whose fifth child is
                        // expected to have two children; title leaves it 0 and gets none.
                        r[5] = 2;
                    }),
        // A based-on style naming no record.
        styleRecord(0x73, "Lost", [](uint8_t* r) { setU32(r, 328, 0x99); }),
    };
    Document document(publicationRecord(), tables.all());
    TS65Support& support = document.open();
    TS65ParaStyleListState list;
    list.Init(kStyles);
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->GetElementType(), 120u);
    const auto styles = childrenOf(*elements[0]);
    ASSERT_EQ(styles.size(), 4u);
    auto& title = dynamic_cast<TS65ParagraphStyle&>(*styles[0]);
    auto& otherCapitals = dynamic_cast<TS65ParagraphStyle&>(*styles[1]);
    auto& body = dynamic_cast<TS65ParagraphStyle&>(*styles[2]);
    auto& lost = dynamic_cast<TS65ParagraphStyle&>(*styles[3]);

    // The names "TOC title" and "TOC Title" differ in one capital, and the first must be taken as
    // the special style.
    EXPECT_EQ(support.GetSpecialIdentifier(TS65Support::kTOCTitleStyle), title.GetID());
    EXPECT_EQ(support.GetTOCStyles(), (tsmodule::ModuleVector<uint32_t>{title.GetID(), body.GetID()}));
    EXPECT_EQ(answer(title.GetName()), "string s32 \"TOC title\"");
    EXPECT_EQ(answer(title.GetBasedOn()), reference(body));
    // Title's record holds kNoRID as its next style, which answers the style itself. The
    // otherCapitals record holds the same RID but has 0x40 set in byte 0, and that turns the
    // answer into none.
    EXPECT_EQ(answer(title.GetNextStyle()), reference(title));
    EXPECT_EQ(answer(otherCapitals.GetNextStyle()), "none");
    EXPECT_EQ(answer(otherCapitals.GetBasedOn()), "none");
    EXPECT_EQ(answer(body.GetNextStyle()), reference(title));
    // A RID with no record still answers a reference, with ID -1, unlike kNoRID, which answers
    // none.
    EXPECT_EQ(answer(lost.GetBasedOn()), "ref -1");
    EXPECT_EQ(answer(title.GetParagraphStyleValue2()), "none");

    // Every style has its five children, whatever its record holds.
    for (const Element* style : styles) {
        const auto children = childrenOf(*style);
        ASSERT_EQ(children.size(), 5u);
        const uint32_t expected[] = {115, 16, 82, 96, 156};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(children[i]->GetElementType(), expected[i]);
        EXPECT_EQ(childrenOf(*children[0]).size(), 2u);
    }
    EXPECT_EQ(childrenOf(*childrenOf(body)[4]).size(), 2u);
    EXPECT_EQ(childrenOf(*childrenOf(title)[4]).size(), 0u);

    // Registered by position, for the paragraph runs.
    TID_RIX key;
    key.tid = kStyles;
    // Positions count from 0, so 2 is the third record, RID 0x72.
    key.rix = 2;
    MVID_MVType found;
    EXPECT_EQ(support.FindMappingByRIX(key, found), 1);
    EXPECT_EQ(found.id, body.GetID());
}

TEST(ParagraphStyles, InitAndReadFailures) {
    Tables tables;
    tables.styles = {styleRecord(0x70, "A"), styleRecord(0x71, "B")};
    Document document(publicationRecord(), tables.all());
    // Position 1 is the second record, so the first style is read before the failure.
    document.reader().failRIX(kStyles, 1);
    TS65Support& support = document.open();
    TS65ParaStyleListState noTable;
    EXPECT_THROW(noTable.Init(0xFFFF), BadParameter);
    TS65ParaStyleListState list;
    list.Init(kStyles);
    // A state takes one Init; a second is an assertion failure, not a restart.
    EXPECT_THROW(list.Init(kStyles), FailedAssertion);
    // The whole list goes; the style read before the failure stays known.
    EXPECT_THROW(list.CreateElement(), TS65FailedRead);
    TID_RIX key;
    key.tid = kStyles;
    key.rix = 0;
    MVID_MVType found;
    EXPECT_EQ(support.FindMappingByRIX(key, found), 1);
}

}  // namespace
