// What the workflow's status display asks of page items, text frames and
// stories, answered from a built document.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IDrawingFilters.h"
#include "lintel/IItemRelation.h"
#include "lintel/ILayers.h"
#include "lintel/IScriptSpreadUtils.h"
#include "lintel/ISession.h"
#include "lintel/ITextFrameUtils.h"
#include "lintel/IUserName.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Story 300 runs through frames 101 and 102, a paragraph each; 301 starts
// with a digit, then Hebrew, in a frame that shows no line of it; 302 is
// empty and vertical, in a frame on a hidden layer.
constexpr const char* kFrames = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Art"}, {"uid": 2, "name": "Hidden", "visible": false}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "rect": [0, 0, 10, 10], "layer": 1},
    {"uid": 101, "frame": [20, 30, 120, 80], "story": 300, "lines": [12], "layer": 1},
    {"uid": 102, "frame": [0, 100, 50, 150], "story": 300, "lines": [7], "layer": 1},
    {"uid": 103, "frame": [0, 200, 50, 250], "story": 301, "layer": 1},
    {"uid": 104, "frame": [0, 300, 50, 350], "story": 302, "layer": 2},
    {"uid": 110, "group": "g", "layer": 1, "items": [{"uid": 111, "rect": [60, 0, 70, 10]}]}]}],
  "stories": [{"uid": 300, "paragraphs": ["Hello world", "Second"]},
              {"uid": 301, "paragraphs": ["12 \u05e9\u05dc\u05d5\u05dd world"]},
              {"uid": 302, "paragraphs": [""], "vertical": true}]})";

// Builds kFrames in a new session for each test. The helpers turn the description's numbers into
// UIDs and ask objects for interfaces; an empty pointer is often the expected answer.
class WorkflowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        // Made before the document, which needs a running session, and stopped after the document
        // is closed.
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kFrames, "frames.json", document_, error)) << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    UID uid(std::uint32_t described) const { return document_.uid(described); }
    IDataBase* database() const { return document_.database; }
    template <class I>
    InterfacePtr<I> query(std::uint32_t described, TSIID iid = I::kDefaultIID) const {
        // The cast is unchecked, so an iid given by the caller must belong to an I.
        return InterfacePtr<I>(static_cast<I*>(database()->Instantiate(uid(described), iid)));
    }
    template <class I>
    static InterfacePtr<I> utils() {
        return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
    }
    // The item as the utilities are given it: any interface of it.
    InterfacePtr<ITSUnknown> item(std::uint32_t described) const {
        // Geometry is asked for only because it serves as a handle on the page item; the utilities
        // find the interfaces they need from there.
        return InterfacePtr<ITSUnknown>(database()->Instantiate(uid(described), kGeometryIID));
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(WorkflowFrames, ATextFrameRelatesToItselfAndReportsItsStoryOtherItemsHoldNoText) {
    const struct {
        std::uint32_t item;
        // Only a text frame relates to itself, while plain rectangles count as frames too. The
        // group 110 is neither, and rectangle 111 inside it is answered like one that lies
        // directly on the page.
        bool relatesToItself, frame;
    } cases[] = {{100, false, true}, {101, true, true}, {110, false, false}, {111, false, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.item);
        const auto relation = query<IItemRelation>(expected.item);
        ASSERT_TRUE(relation);
        // An item without text answers kInvalidUID, not its own UID.
        EXPECT_EQ(relation->GetRelatedUID(), expected.relatesToItself ? uid(expected.item) : kInvalidUID);
        EXPECT_EQ(relation->IsFrame() != kFalse, expected.frame);
        const InterfacePtr<ITextFrameCheck> related(relation->QueryRelatedObject());
        EXPECT_EQ(bool(related), expected.relatesToItself);
        if (related) {
            // The fixed story is enough because 101 is the only item of the table that has a
            // related object.
            EXPECT_EQ(related->GetStoryUID(), uid(300));
        }
    }
    // Stories and pages are no page items.
    EXPECT_FALSE(query<IItemRelation>(300));
    EXPECT_FALSE(query<IItemRelation>(10));
}

TEST_F(WorkflowFrames, AFrameListsItsStorysFramesInThreadOrder) {
    // Asked of the second frame on purpose: the list covers the whole thread from its first frame,
    // whichever frame is asked.
    const auto frames = query<IFrameList>(102);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->GetStoryUID(), uid(300));
    ASSERT_EQ(frames->GetFrameCount(), 2);
    EXPECT_EQ(frames->GetNthFrameUID(0), uid(101));
    EXPECT_EQ(frames->GetNthFrameUID(1), uid(102));
    // One past the end and -1 both give kInvalidUID.
    EXPECT_EQ(frames->GetNthFrameUID(2), kInvalidUID);
    EXPECT_EQ(frames->GetNthFrameUID(-1), kInvalidUID);
    // The story's own frame list agrees.
    const auto story = query<ITextModel>(300);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->GetFrameCount(), 2);
    EXPECT_EQ(story->GetNthFrameUID(0), uid(101));
    // A rectangle holds no story and so has no frame list at all, rather than an empty one.
    EXPECT_FALSE(query<IFrameList>(100));
}

TEST_F(WorkflowFrames, TheWalkFromAFrameFindsThePageItemThatHoldsIt) {
    EXPECT_EQ(FindFramePageItem(database(), uid(101)), uid(101));
    // The rectangle lies in group 110, yet the walk stops at the rectangle and does not go up to
    // the group.
    EXPECT_EQ(FindFramePageItem(database(), uid(111)), uid(111));
    // Owners without a content relation all the way up: none.
    EXPECT_EQ(FindFramePageItem(database(), uid(10)), kInvalidUID);
    EXPECT_EQ(FindFramePageItem(database(), uid(300)), kInvalidUID);
    EXPECT_EQ(FindFramePageItem(database(), kInvalidUID), kInvalidUID);
    // A null database is answered before anything is looked up in it, just as an invalid UID is.
    EXPECT_EQ(FindFramePageItem(nullptr, uid(101)), kInvalidUID);
}

TEST_F(WorkflowFrames, AStoryRunsRightToLeftWhenItsFirstStronglyDirectedLetterDoesVerticalWhenDescribedSo) {
    const struct {
        std::uint32_t story;
        bool rightToLeft, vertical;
    } cases[] = {{300, false, false}, {301, true, false}, {302, false, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.story);
        // In story 301 the digits and the space have no strong direction and are passed over. The
        // first letter after them is Hebrew, so the later "world" no longer counts. Story 302 has
        // no letter and comes out left to right.
        const auto direction = query<IStoryDirection>(expected.story);
        ASSERT_TRUE(direction);
        EXPECT_EQ(direction->IsRightToLeft() != kFalse, expected.rightToLeft);
        EXPECT_EQ(direction->IsVertical() != kFalse, expected.vertical);
    }
}

TEST_F(WorkflowFrames, EmptyMeansNoCharacterBesidesParagraphMarks) {
    const struct {
        // Frames and stories share the table because both answer the same interface. A frame is
        // judged by the text it shows: 103 is empty although its story 301 is not.
        std::uint32_t object;
        bool empty;
    } cases[] = {
        {101, false}, {102, false}, {103, true},  // 103 shows none of its story
        {104, true},  {300, false}, {301, false}, {302, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.object);
        // Story 302 does have a paragraph, but one without characters, so it and its frame 104
        // both count as empty.
        const auto test = query<IEmptyContentTest>(expected.object);
        ASSERT_TRUE(test);
        EXPECT_EQ(test->IsEmpty(0, 0, 0) != kFalse, expected.empty);
    }
}

TEST_F(WorkflowFrames, AStoryIsOpenToLayoutEditingUntilTheWorkflowClosesIt) {
    const auto editability = query<IStoryEditability>(300);
    ASSERT_TRUE(editability);
    // kFrames has no workflow section, so nothing has closed the story. Another kind of editing
    // than layout gets the same answer.
    EXPECT_FALSE(editability->IsReadOnly(kStoryLayoutEditing));
    EXPECT_FALSE(editability->IsReadOnly(7));
}

TEST_F(WorkflowFrames, AnItemNamesTheSpreadsPartOfItsLayerAlsoInsideAGroup) {
    const auto spread = query<ISpread>(10, kSpreadIID);  // pages are no spreads
    EXPECT_FALSE(spread);
    const auto hierarchy = query<IHierarchy>(101);
    ASSERT_TRUE(hierarchy);
    // The part is an object of the document in its own right, which is why it can be instantiated
    // below.
    const UID part = hierarchy->GetSpreadLayerUID();
    ASSERT_NE(part, kInvalidUID);
    EXPECT_TRUE(InterfacePtr<ITSUnknown>(database()->Instantiate(part, kSpreadLayerIID)));
    // The description gives a layer to the group and none to the rectangle in it, and the
    // rectangle still names the same part as frame 101 on layer 1.
    EXPECT_EQ(query<IHierarchy>(111)->GetSpreadLayerUID(), part);
    EXPECT_NE(query<IHierarchy>(104)->GetSpreadLayerUID(), part);  // another layer
    // A page does have a hierarchy, but it lies on no layer and so names no part.
    EXPECT_EQ(query<IHierarchy>(10)->GetSpreadLayerUID(), kInvalidUID);
}

TEST_F(WorkflowFrames, TheTextFrameQueryOfTheSpreadUtilityAnswersThePageItemsRelation) {
    const auto spreadUtils = utils<IScriptSpreadUtils>();
    ASSERT_TRUE(spreadUtils);
    // The interface ID is a condition on the frame's story, while the object returned is the
    // relation of the frame. If the story lacks that interface, the frame is not returned either.
    const InterfacePtr<IItemRelation> relation(
        spreadUtils->QueryTextFrameRelation({database(), uid(101)}, kStoryEditabilityIID));
    ASSERT_TRUE(relation);
    EXPECT_EQ(relation->GetRelatedUID(), uid(101));
    // A story without the interface asked for, an item that is no text frame, nothing.
    EXPECT_FALSE(InterfacePtr<IItemRelation>(spreadUtils->QueryTextFrameRelation({database(), uid(101)}, kButtonIID)));
    EXPECT_FALSE(InterfacePtr<IItemRelation>(
        spreadUtils->QueryTextFrameRelation({database(), uid(100)}, kStoryEditabilityIID)));
    EXPECT_FALSE(
        InterfacePtr<IItemRelation>(spreadUtils->QueryTextFrameRelation({nullptr, uid(101)}, kStoryEditabilityIID)));
}

TEST_F(WorkflowFrames, TheTextFrameUtilitiesTellHiddenItemsAndFrameObjects) {
    const auto frameUtils = utils<ITextFrameUtils>();
    ASSERT_TRUE(frameUtils);
    // The frame itself carries no hidden mark in the description; it is hidden through its layer
    // 2.
    EXPECT_TRUE(frameUtils->IsHidden(item(104).get()));
    EXPECT_FALSE(frameUtils->IsHidden(item(101).get()));
    EXPECT_FALSE(frameUtils->IsInText(item(101).get()));
    // Both calls must answer false for a null item, since either one being true fails the check.
    EXPECT_FALSE(frameUtils->IsHidden(nullptr) || frameUtils->IsInText(nullptr));

    // Holds the returned object while its UID is read and turns a null answer into kInvalidUID, so
    // that the checks below can compare plain UIDs.
    const auto uidOf = [&](ITSUnknown* boss) {
        const InterfacePtr<ITSUnknown> held(boss);
        return held ? database()->GetUID(held.get()) : kInvalidUID;
    };
    EXPECT_EQ(uidOf(frameUtils->QueryFrameObject(item(101).get(), kFrameObjectOwnFrame)), uid(101));
    // The selector decides the outcome for a group: asked for its own frame it has none, while 0
    // reaches the item inside it, 111.
    EXPECT_EQ(uidOf(frameUtils->QueryFrameObject(item(110).get(), kFrameObjectOwnFrame)), kInvalidUID);
    EXPECT_EQ(uidOf(frameUtils->QueryFrameObject(item(110).get(), 0)), uid(111));
    EXPECT_EQ(uidOf(frameUtils->QueryFrameObject(nullptr, 0)), kInvalidUID);
}

TEST_F(WorkflowFrames, TextStartsAtTheFramesTopLeftAndObjectsStandForTheirStories) {
    const auto start = utils<ITextStartUtils>();
    ASSERT_TRUE(start);
    // Preset to a point no call here should produce, so that a refused call can be seen to leave
    // it alone.
    TSPoint point{-1, -1};
    ASSERT_TRUE(start->GetTextStart(item(101).get(), &point));
    // Frame 101 is described as [20, 30, 120, 80], and its text starts at the first two numbers.
    EXPECT_EQ(point, (TSPoint{20, 30}));
    point = {-1, -1};
    EXPECT_FALSE(start->GetTextStart(item(100).get(), &point));
    EXPECT_EQ(point, (TSPoint{-1, -1}));

    const auto stories = utils<IStoryRefUtils>();
    ASSERT_TRUE(stories);
    const struct {
        // A story of 0 stands for none. Frames lead to the story they show, a story leads to
        // itself, and a rectangle or a group leads nowhere.
        std::uint32_t object, story;
    } cases[] = {{101, 300}, {102, 300}, {300, 300}, {302, 302}, {100, 0}, {110, 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.object);
        const UIDRef found = stories->GetStoryRef({database(), uid(expected.object)});
        // The database is filled in even when no story is found, so callers have to look at the
        // UID to tell.
        EXPECT_EQ(found.database, database());
        EXPECT_EQ(found.uid, expected.story ? uid(expected.story) : kInvalidUID);
    }
    EXPECT_EQ(stories->GetStoryRef({}).uid, kInvalidUID);
}

TEST_F(WorkflowFrames, TheSessionKeepsTheUserNameAndTheDrawingFilters) {
    const InterfacePtr<IUserName> user(GetExecutionContextSession(), kUserNameIID);
    ASSERT_TRUE(user);
    // The name the session starts with depends on where the test runs, so it is only required not
    // to be empty and is kept for the comparison below.
    const TSString account = user->GetName();
    EXPECT_FALSE(account.IsEmpty());
    user->SetName(TSString(L"Ann ^1"));
    EXPECT_EQ(user->GetName(), TSString(L"Ann ^1"));
    // Setting an empty name does not store it but brings the starting name back.
    user->SetName(TSString());
    EXPECT_EQ(user->GetName(), account);

    const InterfacePtr<IDrawingFilters> filters(GetExecutionContextSession(), kDrawingFiltersIID);
    ASSERT_TRUE(filters);
    // A filter that was not set reads as 0, so setting 0 later puts it back to where it began.
    EXPECT_EQ(filters->GetFilter(kFlattenerPreviewFilter, 0), 0);
    filters->SetFilter(kFlattenerPreviewFilter, 0, 3);
    EXPECT_EQ(filters->GetFilter(kFlattenerPreviewFilter, 0), 3);
    // The second argument is part of the key: 3 was stored under 0, and the entry under 1 stays
    // untouched.
    EXPECT_EQ(filters->GetFilter(kFlattenerPreviewFilter, 1), 0);
    filters->SetFilter(kFlattenerPreviewFilter, 0, 0);
    EXPECT_EQ(filters->GetFilter(kFlattenerPreviewFilter, 0), 0);
}

}  // namespace
