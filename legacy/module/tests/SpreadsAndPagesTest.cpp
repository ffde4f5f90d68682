/*
 * Builds publication, master and page records byte by byte, walks the spread list states over them
 * and checks the margins, columns, guides and lookups that come out. Document serves the records
 * once it is opened, and walkList returns the elements in walk order. The tests index that order
 * directly: the list, then a spread followed by its page list, and so on. Masters are walked
 * before regular pages, since the pages refer to elements made in that walk.
 */
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Guide.h"
#include "tsmodule/TS65PageListStates.h"
#include "tsmodule/TS65Pages.h"
#include "tsmodule/TS65SpreadStates.h"
#include "tsmodule/TS65Spreads.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;

constexpr uint16_t kMasterTID = 1;
constexpr uint16_t kPageTID = 2;
constexpr uint32_t kNoMaster = 0xFFFFFFFB;
using Fill = std::function<void(uint8_t*)>;

// A letter-sized spread: left page at x 0, right page at x 12240.
std::vector<uint8_t> publication(uint16_t flags, uint16_t firstPage) {
    std::vector<uint8_t> record(TS65Support::kPublicationRecordSize, 0);
    uint8_t* r = record.data();
    // The tests pass 3 to get two pages on a facing spread, and 1 to have a pair of master records
    // split into two spreads.
    setU16(r, 0, flags);
    setU16(r, 2, kPageTID);
    setU16(r, 4, kMasterTID);
    setU16(r, 52, firstPage);
    // At 1440 units to the inch a page is 12240 wide (8.5 inches) and 15840 high (11 inches); the
    // values run left, top, right, bottom, first for the left page.
    const int16_t rectangles[] = {0, 0, 12240, 15840, 12240, 0, 24480, 15840};
    for (uint32_t i = 0; i < 8; ++i) setS16(r, 56 + 2 * i, rectangles[i]);
    return record;
}

// Both pages share one coordinate space, so right page values run up to 24480, which still fits
// the signed 16 bits.
void setBox(uint8_t* body, uint32_t at, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    setS16(body, at, x0);
    setS16(body, at + 2, y0);
    setS16(body, at + 4, x1);
    setS16(body, at + 6, y1);
}

// A body whose left box is inset by `inset` on the left page, its right box
// likewise on the right page.
void fillBody(uint8_t* body, uint32_t rid, uint32_t master, int16_t inset) {
    // The RID at 468 ends the body at 472 bytes, the size of a page record; a master record puts
    // 36 bytes before it and so takes 508.
    setU32(body, 444, master);
    setBox(body, 448, inset, inset, 12240 - inset, 15840 - inset);
    setBox(body, 456, 12240 + inset, inset, 24480 - inset, 15840 - inset);
    setU32(body, 468, rid);
}

// The fill runs after this call has returned, so the arguments are captured by value; name stays a
// pointer and has to outlive the fill, as a literal does. It must also end before offset 34, where
// the kind goes. The extra filler runs last so that it can replace defaults, and its offsets count
// from the body.
Fill masterRecord(const char* name, uint16_t kind, uint32_t rid, int16_t inset, Fill more = [](uint8_t*) {}) {
    return [=](uint8_t* r) {
        std::memcpy(r, name, std::strlen(name));
        setU16(r, 34, kind);
        fillBody(r + 36, rid, kNoMaster, inset);
        more(r + 36);
    };
}

// The fixed inset of 360 differs from the insets given to the masters, so a margin shows whose box
// it came from.
Fill pageRecord(uint32_t rid, uint32_t master, Fill more = [](uint8_t*) {}) {
    return [=](uint8_t* r) {
        fillBody(r, rid, master, 360);
        more(r);
    };
}

// Two columns from the box's top on the left side, one from its left on the right.
void columns(uint8_t* body) {
    // The high bit goes with direction 0: 0x8002 is read as two columns of that direction, while
    // the plain 1 at offset 18 is one column of direction 1.
    setU16(body, 16, 0x8002);
    setS16(body, 32, 1000);
    setS16(body, 34, 5000);
    setS16(body, 36, 6000);
    setS16(body, 38, 9000);
    setU16(body, 18, 1);
    setS16(body, 116, 13000);
    setS16(body, 118, 20000);
}

template <class State>
std::vector<ElementPtr> walkList(uint16_t tid) {
    State state;
    state.Init(tid);
    std::vector<ElementPtr> elements;
    walkState(state, elements);
    return elements;
}

std::string answers(Element* element, std::vector<Value* (TS65RegularPage::*)()> getters) {
    std::string text;
    auto* page = dynamic_cast<TS65RegularPage*>(element);
    if (page == nullptr) return "(not a regular page)";
    for (auto getter : getters) text += (text.empty() ? "" : " | ") + answer((page->*getter)());
    return text;
}

std::vector<std::string> columnsOf(const Element& page) {
    std::vector<std::string> shown;
    for (Element* child : childrenOf(page))
        for (Element* column : childrenOf(*child)) {
            // The cast is unchecked: it relies on the page's children holding nothing but column
            // positions.
            auto* position = static_cast<TS65ColumnPosition*>(column);
            shown.push_back(answer(position->GetStartPosition()) + ".." + answer(position->GetEndPosition()));
        }
    return shown;
}

TEST(SpreadsAndPages, AFacingMasterPairMakesOneSpreadOfTwoPagesWithGuidesAndColumns) {
    // Columns and guides are written to the second record alone, yet both pages get columns: the
    // pair takes its body from that record.
    Document document(publication(3, 1),
                      {recordsOf(508, {masterRecord("A-Master", 2, 10, 720),
                                       masterRecord("A-Master", 1, 11, 720, [](uint8_t* b) {
                                           columns(b);
                                           // Offset 20 counts the vertical guides, stored from 200
                                           // on; the horizontal one, counted at 22, sits at 438,
                                           // the last of the 120 two-byte slots.
                                           setU16(b, 20, 2);
                                           setS16(b, 200, 3000);
                                           setS16(b, 202, 14000);
                                           setU16(b, 22, 1);
                                           setS16(b, 438, 7200);
                                       })}),
                       Records{}});
    document.open();
    const auto elements = walkList<TS65MasterSpreadListState>(kMasterTID);
    ASSERT_EQ(elements.size(), 3u);  // list, spread, page list
    auto* spread = dynamic_cast<TS65MasterSpread*>(elements[1].get());
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(answer(spread->GetName()), "string s32 \"A-Master\"");
    const auto guideLists = childrenOf(*spread);
    ASSERT_EQ(guideLists.size(), 2u);
    EXPECT_EQ(guideLists[0]->GetElementType(), 66u);  // horizontal first
    ASSERT_EQ(guideLists[0]->GetChildCount(), 1u);
    EXPECT_EQ(answer(static_cast<TS65Guide*>(guideLists[0]->GetNthChild(0))->GetPosition()), "length u10 7200");
    ASSERT_EQ(guideLists[1]->GetChildCount(), 2u);
    EXPECT_EQ(answer(static_cast<TS65Guide*>(guideLists[1]->GetNthChild(1))->GetPosition()), "length u10 14000");
    EXPECT_EQ(answer(static_cast<TS65Guide*>(guideLists[1]->GetNthChild(1))->GetLayer()), "ref -1");

    const auto pages = childrenOf(*elements[2]);
    ASSERT_EQ(pages.size(), 2u);
    auto* left = static_cast<TS65MasterPage*>(pages[0]);
    auto* right = static_cast<TS65MasterPage*>(pages[1]);
    EXPECT_EQ(answer(left->GetPageSide()), "enum page-side 0");
    EXPECT_EQ(answer(right->GetPageSide()), "enum page-side 1");
    // Pages that share a spread answer inside and outside margins; a page alone on its spread
    // answers left and right instead. The left box ends at 12240 - 720 = 11520, so 720 remains on
    // the inside.
    EXPECT_EQ(answer(left->GetInsideMargin()), "length u10 real 720");
    EXPECT_EQ(answer(left->GetLeftMargin()), "none");
    EXPECT_EQ(answer(left->GetColumnDirection()), "enum column-direction 0");
    EXPECT_EQ(answer(left->GetNumberOfColumns()), "int16 2");
    // Positions count from the left edge of the page's box, 720 here: 1000 - 720 = 280 and 5000 -
    // 720 = 4280. The right box starts at 12960, so 13000 becomes 40 further down.
    EXPECT_EQ(columnsOf(*left), (std::vector<std::string>{"length u10 real 280..length u10 real 4280",
                                                          "length u10 real 5280..length u10 real 8280"}));
    EXPECT_EQ(answer(right->GetColumnDirection()), "enum column-direction 1");
    EXPECT_EQ(columnsOf(*right), (std::vector<std::string>{"length u10 real 40..length u10 real 7040"}));

    uint32_t found = 0;
    ASSERT_EQ(document.support().FindMasterPageMapping(10, found), 1);
    EXPECT_EQ(found, left->GetID());
    // The second record's kind makes both pages known by both RIDs; the left
    // page, registered first, answers for either.
    ASSERT_EQ(document.support().FindMasterPageMapping(11, found), 1);
    EXPECT_EQ(found, left->GetID());
    // Two positions show that the left page's list is the one found for RID 10; the right page has
    // one column.
    ASSERT_NE(document.support().FindColumnPositionList(10), nullptr);
    EXPECT_EQ(document.support().FindColumnPositionList(10)->GetChildCount(), 2u);
}

TEST(SpreadsAndPages, ATwoPageMasterWithoutFacingMakesTwoSpreadsWithEmptyGuideLists) {
    Document document(publication(1, 1),
                      {recordsOf(508, {masterRecord("B", 2, 10, 720), masterRecord("B", 1, 11, 720)}), Records{}});
    document.open();
    const auto elements = walkList<TS65MasterSpreadListState>(kMasterTID);
    // One list, then a spread and its page list for each of the two records, which puts the
    // spreads at 1 and 3.
    ASSERT_EQ(elements.size(), 5u);
    for (uint32_t spread : {1u, 3u}) {
        const auto lists = childrenOf(*elements[spread]);
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[0]->GetChildCount() + lists[1]->GetChildCount(), 0u);
    }
    auto* left = static_cast<TS65MasterPage*>(childrenOf(*elements[2])[0]);
    EXPECT_EQ(answer(left->GetPageSide()), "enum page-side 0");
    EXPECT_EQ(answer(left->GetLeftMargin()), "length u10 real 720");
    EXPECT_EQ(answer(left->GetInsideMargin()), "none");
}

// Regular pages after their masters, as the publication walks them.
std::vector<ElementPtr> masterThenRegular(Document& document) {
    document.open();
    auto masters = walkList<TS65MasterSpreadListState>(kMasterTID);
    auto regular = walkList<TS65RegularSpreadListState>(kPageTID);
    for (auto& element : regular) masters.push_back(std::move(element));
    return masters;
}

TEST(SpreadsAndPages, RegularPagesTakeTheirMastersMarginsAndColumnsUnlessTheyKeepTheirOwn) {
    auto own = [](uint8_t* b) {
        setU16(b, 26, 1);
        setU16(b, 18, 1);
        // This column starts at the left edge of the page's own right box, 12240 + 360 = 12600,
        // and so comes out as 0 to 100.
        setS16(b, 116, 12600);
        setS16(b, 118, 12700);
    };
    Document document(publication(3, 1),
                      {recordsOf(508, {masterRecord("A", 2, 10, 720), masterRecord("A", 1, 11, 720, columns)}),
                       recordsOf(472, {pageRecord(100, 11), pageRecord(101, 11), pageRecord(102, kNoMaster, own)})});
    const auto elements = masterThenRegular(document);
    // masters: list, spread, pages; regular: list, spread, pages (0 alone), spread, pages (1, 2)
    ASSERT_EQ(elements.size(), 8u);
    const auto masterPages = childrenOf(*elements[2]);
    const auto firstPages = childrenOf(*elements[5]);
    ASSERT_EQ(firstPages.size(), 1u);
    // Page 0 names RID 11, yet its master is the left page, which answers for both RIDs of the
    // pair. The margin is the master's 720, not the 360 of the page's own box.
    EXPECT_EQ(answers(firstPages[0], {&TS65RegularPage::GetPageSide, &TS65RegularPage::GetAppliedMaster,
                                      &TS65RegularPage::GetRightMargin, &TS65RegularPage::GetInsideMargin}),
              "enum page-side 1 | ref " + std::to_string(masterPages[0]->GetID()) + " | length u10 real 720 | none");
    EXPECT_EQ(columnsOf(*firstPages[0]), (std::vector<std::string>{"length u10 real 40..length u10 real 7040"}));
    auto* spread = dynamic_cast<TS65RegularSpread*>(elements[4].get());
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(answer(spread->GetIsFirstSpread()), "bool16 1");
    EXPECT_EQ(childrenOf(*spread).size(), 0u);  // no guides, no lists

    const auto pair = childrenOf(*elements[7]);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(answers(pair[0], {&TS65RegularPage::GetPageSide, &TS65RegularPage::GetInsideMargin,
                                &TS65RegularPage::GetOutsideMargin}),
              "enum page-side 0 | length u10 real 720 | length u10 real 720");
    // The right page follows no master: its own box and its own column.
    EXPECT_EQ(answers(pair[1], {&TS65RegularPage::GetAppliedMaster, &TS65RegularPage::GetInsideMargin,
                                &TS65RegularPage::GetHasOwnColumns}),
              "none | length u10 real 360 | bool16 1");
    EXPECT_EQ(columnsOf(*pair[1]), (std::vector<std::string>{"length u10 real 0..length u10 real 100"}));
    EXPECT_EQ(answer(static_cast<TS65RegularSpread*>(elements[6].get())->GetIsLastSpread()), "bool16 1");

    TS65Support& support = document.support();
    uint32_t page = 0;
    EXPECT_EQ(support.FindPageByNumber(1, page), 1);
    EXPECT_EQ(page, firstPages[0]->GetID());
    EXPECT_EQ(*support.ArmFirstValue(), firstPages[0]->GetID());
    // Numbering starts at the publication's first page number, 1, so number 3 is the third record,
    // the right page of the pair.
    EXPECT_EQ(support.FindPageByNumber(3, page), 1);
    EXPECT_EQ(page, pair[1]->GetID());
}

TEST(SpreadsAndPages, ASingleLeftPageReadsTheRecordAfterItsMasterWhateverTheRIDs) {
    // The pair's records have RIDs 10 and 20; the right record's left box is inset 1440.
    Document document(publication(1, 2),
                      {recordsOf(508, {masterRecord("A", 2, 10, 720), masterRecord("A", 1, 20, 1440)}),
                       recordsOf(472, {pageRecord(100, 10)})});
    const auto elements = masterThenRegular(document);
    ASSERT_FALSE(elements.empty());
    const auto pages = childrenOf(*elements.back());
    ASSERT_EQ(pages.size(), 1u);
    // The page names RID 10, whose boxes are inset 720; the expected 1440 comes from the record
    // that follows it.
    EXPECT_EQ(answers(pages[0], {&TS65RegularPage::GetPageSide, &TS65RegularPage::GetLeftMargin}),
              "enum page-side 0 | length u10 real 1440");
}

TEST(SpreadsAndPages, ASingleSpreadIsFirstAndNotLastAndNoPagesEndTheWalk) {
    {
        Document document(publication(0, 1), {Records{}, recordsOf(472, {pageRecord(100, kNoMaster)})});
        const auto elements = masterThenRegular(document);
        // The walk ends with the spread and then its page list, so the spread is second from the
        // end.
        auto* spread = dynamic_cast<TS65RegularSpread*>(elements[elements.size() - 2].get());
        ASSERT_NE(spread, nullptr);
        EXPECT_EQ(answer(spread->GetIsFirstSpread()) + " " + answer(spread->GetIsLastSpread()), "bool16 1 bool16 0");
    }
    {
        Document document(publication(0, 1), {Records{}, Records{}});
        document.open();
        TS65RegularSpreadListState state;
        state.Init(kPageTID);
        // A page table without records makes the first request for a child throw, whereas the
        // empty master table above is walked without an error.
        EXPECT_THROW(state.NextChildState(), Exception);
    }
}

TEST(SpreadsAndPages, CountsBeyondTheBodysRoomAreCut) {
    Document document(publication(3, 1),
                      {recordsOf(508, {masterRecord("A", 2, 10, 0), masterRecord("A", 1, 11, 0, [](uint8_t* b) {
                                           // Left columns fill offsets 32 to 115, 84 bytes at 4 a
                                           // column, which leaves room for 21 out of 0x7FFF.
                                           setU16(b, 16, 0x7FFF);
                                           // Both kinds of guide share offsets 200 to 439, room
                                           // for 120: the 500 vertical ones are cut to 120 and use
                                           // it all.
                                           setU16(b, 20, 500);
                                           setU16(b, 22, 500);
                                       })}),
                       Records{}});
    document.open();
    const auto elements = walkList<TS65MasterSpreadListState>(kMasterTID);
    const auto lists = childrenOf(*elements[1]);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->GetChildCount(), 0u);    // horizontal: no room left
    EXPECT_EQ(lists[1]->GetChildCount(), 120u);  // vertical guides first
    auto* left = static_cast<TS65MasterPage*>(childrenOf(*elements[2])[0]);
    EXPECT_EQ(answer(left->GetNumberOfColumns()), "int16 21");
    EXPECT_EQ(columnsOf(*left).size(), 21u);
}

TEST(SpreadsAndPages, AFailedSecondReadDropsOnlyTheMasterSpread) {
    Document document(publication(3, 1),
                      {recordsOf(508, {masterRecord("A", 2, 10, 0), masterRecord("A", 1, 11, 0)}), Records{}});
    // Pairing reads record 0, Init reads record 1, CreateElement reads it again.
    document.reader().failRIX(kMasterTID, 1, 0);
    document.open();
    TS65MasterSpreadListState list;
    list.Init(kMasterTID);
    TS65State* spread = list.NextChildState();
    ASSERT_NE(spread, nullptr);
    // Set after NextChildState, so the read in Init has already succeeded and the next one, in
    // CreateElement, fails.
    document.reader().failRIX(kMasterTID, 1, 1);
    EXPECT_THROW(spread->CreateElement(), TS65FailedRead);
    // NextChildState hands out a raw pointer, so the test deletes the state itself; no element may
    // be left, although the list state is still there.
    delete spread;
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);
}

}  // namespace
