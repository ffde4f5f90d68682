// Item bounds, maximum sizes, unions, containing items and page names on a
// small built document: two groups on one page and an item placed on the page
// itself.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_helpers/PageNames.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vividoc;

// Builds a one-page document from JSON inside a new host session for each test, then asks the
// bounds and name helpers about its items. The uid numbers in the JSON are translated through the
// built document, so the tests name items by the described numbers. The expected rectangles follow
// from the rects and matrices in that JSON. PageNames is another name for this same fixture and
// runs on the same document.
class ItemBounds : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            R"({"hostdoc": 1, "name": "Groups", "pages": [{"uid": 1, "name": "1", "bounds": [0, 0, 300, 400], "items": [
                {"uid": 10, "group": "A", "matrix": [1, 0, 0, 1, 100, 100], "items": [
                  {"uid": 11, "rect": [0, 0, 40, 20], "matrix": [1, 0, 0, 1, 5, 5]},
                  {"uid": 12, "rect": [0, 0, 10, 30]}]},
                {"uid": 13, "rect": [0, 0, 7, 7], "matrix": [1, 0, 0, 1, 1, 2]},
                {"uid": 14, "group": "B", "items": [{"uid": 15, "rect": [0, 0, 5, 5]}]}]}]})",
            "groups.json", document_, error))
            << error;
    }
    // Takes things down in the reverse order of SetUp: the document lives in the host's database,
    // so it is closed before the session stops.
    void TearDown() override {
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    // Maps a number written in the JSON to the UID in the built database; the two need not be
    // equal.
    UID uid(std::uint32_t described) const { return document_.uid(described); }
    UIDRef ref(std::uint32_t described) const { return {document_.database, uid(described)}; }
    // The items are passed as a pointer and a count. For an empty vector the pointer may be null,
    // and the count of 0 is what tells the list is empty.
    UIDList list(const std::vector<UID>& uids) const {
        return {document_.database, uids.data(), static_cast<std::int32_t>(uids.size())};
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(ItemBounds, ContainingItemsComeInTheOrderTheirFirstItemsAppear) {
    EXPECT_EQ(GetContainingItemRef(ref(11)).uid, uid(10));
    // Item 13 is in no group, so what contains it is the page, uid 1.
    EXPECT_EQ(GetContainingItemRef(ref(13)).uid, uid(1));
    EXPECT_EQ(GetContainingItemRef(UIDRef{}).uid, kInvalidUID);
    // Item 15 is in group 14, items 11 and 12 are in group 10. The answer names 10 once, and puts
    // 14 first although group 10 comes earlier on the page.
    const std::vector<UID> items{uid(15), uid(11), uid(12)};
    EXPECT_EQ(CollectContainingItems(list(items)), (std::vector<UID>{uid(14), uid(10)}));
    EXPECT_TRUE(CollectContainingItems(list({})).empty());
}

TEST_F(ItemBounds, GeometryAndTheBoundsUtilityAnswerByMode) {
    for (const bool useGeometry : {true, false}) {
        TSRect bounds{};
        // Parent bounds apply the item's own matrix only: 0, 0, 40, 20 moved by 5, 5 gives 5, 5,
        // 45, 25. The group's shift of 100, 100 is not added. Inner bounds leave out the item's
        // matrix as well.
        GetItemBounds(ref(11), bounds, useGeometry, kParentBounds);
        EXPECT_EQ(bounds, (TSRect{5, 5, 45, 25})) << useGeometry;
        GetItemBounds(ref(11), bounds, useGeometry, kInnerBounds);
        EXPECT_EQ(bounds, (TSRect{0, 0, 40, 20})) << useGeometry;
    }
}

TEST_F(ItemBounds, AnItemThatIsNotThereLeavesTheRectangleAsItWas) {
    for (const bool useGeometry : {true, false}) {
        // The start values are not zero, so a rectangle left alone differs from one that was
        // cleared.
        TSRect bounds{1, 2, 3, 4};
        GetItemBounds(UIDRef{}, bounds, useGeometry, kParentBounds);
        EXPECT_EQ(bounds, (TSRect{1, 2, 3, 4})) << useGeometry;
    }
}

TEST_F(ItemBounds, MaximumSizeTakesWidthAndHeightFromDifferentItems) {
    // Item 11 is 40 by 20 and item 12 is 10 by 30, so the width comes from the first and the
    // height from the second.
    const std::vector<UID> items{uid(11), uid(12)};
    double width = -1, height = -1;
    GetMaxItemSize(list(items), true, kParentBounds, width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    // The outputs still hold 40 and 30 here, so an empty list has to set both to 0 and not just
    // return.
    GetMaxItemSize(list({}), true, kParentBounds, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(ItemBounds, UnionStartsFromTheFirstItemAndAnEmptyListIsEmpty) {
    const std::vector<UID> items{uid(11), uid(12)};
    // 5, 5, 45, 25 joined with 0, 0, 10, 30 takes the smaller left and top and the larger right
    // and bottom: 0, 0, 45, 30.
    EXPECT_EQ(UnionItemBounds(list(items), false, kParentBounds), (TSRect{0, 0, 45, 30}));
    // One item away from the origin shows where the union starts: begun from a zero rectangle it
    // would give 0, 0, 8, 9.
    const std::vector<UID> one{uid(13)};
    EXPECT_EQ(UnionItemBounds(list(one), false, kParentBounds), (TSRect{1, 2, 8, 9}));
    EXPECT_EQ(UnionItemBounds(list({}), false, kParentBounds), TSRect{});
}

using PageNames = ItemBounds;

TEST_F(PageNames, APageByItsNameAndASpreadByItsPageRange) {
    EXPECT_STREQ(GetPageOrSpreadName(ref(1), false).GrabTString(), L"1");
    EXPECT_FALSE(GetPageOrSpreadName(ref(1), false).IsTranslatable());
    InterfacePtr<IDocument> document(static_cast<IDocument*>(
        document_.database->Instantiate(document_.database->GetRootUID(), kDocumentIID)));
    // The JSON describes pages but no spread, so there is no number to pass to ref() and the
    // document is asked for its first spread.
    const UIDRef spread{document_.database, document->GetNthSpreadUID(0)};
    EXPECT_STREQ(GetPageOrSpreadName(spread, true).GrabTString(), L"1");
    EXPECT_STREQ(MakeExportPagesText(ref(1), false).GrabTString(), L"Export Page: 1");
}

TEST_F(PageNames, WhatIsNoPageOrSpreadHasNoNameAndNoExportText) {
    EXPECT_TRUE(GetPageOrSpreadName(ref(11), false).IsEmpty());
    EXPECT_TRUE(GetPageOrSpreadName(ref(1), true).IsEmpty()) << "a page is no spread";
    EXPECT_TRUE(GetPageOrSpreadName(UIDRef{}, false).IsEmpty());
    EXPECT_TRUE(MakeExportPagesText(ref(11), false).IsEmpty()) << "not the bare key";
}

}  // namespace
