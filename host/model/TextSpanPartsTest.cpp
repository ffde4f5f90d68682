// The text objects the drawing of a page hands on, and what a text span asks
// of the model, over the spread fixture: story 300 ("Hello world", "Second
// one") in frames 101 (lines 6, 6) and 113 (lines 5, 4), runs of 6 and 17;
// story 301 unplaced, with inline 120 anchored at 3.
#include "lintel/CreateObject.h"
#include "lintel/ITextModel.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

namespace model_testing {
namespace {

using ModelTextObjects = BuiltDocumentTest;

// Lets the tests compare objects by identity in the document; a null object gives kInvalidUID
// instead of a crash.
UID uidOf(ITSUnknown* object) {
    IDataBase* database = object ? GetDataBase(object) : nullptr;
    return database ? database->GetUID(object) : kInvalidUID;
}

TEST_F(ModelTextObjects, ASingleLineOrRunIsItsFramesLineOrRunAlone) {
    auto lines = query<IFrameLines>(113);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->GetLineNumber(), 1);
    // Frame 113 has two lines, so 2 is the first index past the end. These calls expect null, so
    // there is no reference to release.
    EXPECT_EQ(lines->QueryLine(2), nullptr);
    EXPECT_EQ(lines->QueryLine(-1), nullptr);
    const InterfacePtr<IFrameLines> line(lines->QueryLine(1));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetLineCount(), 1);
    // The line keeps its number within the frame although its own index is now 0.
    EXPECT_EQ(line->GetLineNumber(), 2);
    std::int32_t start = 0, length = 0;
    ASSERT_TRUE(line->GetLine(0, &start, &length));
    // The 12 units of frame 101 and the first line's 5 come before it: 12 + 5 = 17.
    EXPECT_EQ(start, 17);
    EXPECT_EQ(length, 4);
    // A single line has nothing at index 1, even though its frame does.
    EXPECT_FALSE(line->GetLine(1, &start, &length));
    // Asked for its own interface it is itself; for others, its frame.
    const InterfacePtr<ITSUnknown> self(line->QueryInterface(kFrameLinesIID));
    // Both sides are compared as the same base type, so equal pointers mean the same object.
    EXPECT_EQ(self.get(), static_cast<ITSUnknown*>(line.get()));
    const InterfacePtr<ITextFrame> frame(static_cast<ITextFrame*>(line->QueryInterface(kTextFrameIID)));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetStoryUID(), uid(300));
    const InterfacePtr<ITextModel> model(line->QueryTextModel());
    EXPECT_EQ(uidOf(model.get()), uid(300));

    auto runs = query<IFrameRuns>(101);
    ASSERT_TRUE(runs);
    // The count used as an index is one past the last run.
    EXPECT_EQ(runs->QueryRun(runs->GetRunCount()), nullptr);
    const InterfacePtr<IFrameRuns> run(runs->QueryRun(1));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->GetRunCount(), 1);
    ASSERT_TRUE(run->GetRun(0, &start, &length));
    EXPECT_EQ(start, 6);
    // The story's second run has 17 units, but the piece stops at the end of the frame's second
    // line.
    EXPECT_EQ(length, 6);
    EXPECT_EQ(run->GetRunSize(0), 10);
    EXPECT_FALSE(run->GetRun(1, &start, &length));
    // A run that fails sets start to -1, so the 6 read before must be gone.
    EXPECT_EQ(start, -1);
    const InterfacePtr<ITextModel> runModel(run->QueryTextModel());
    EXPECT_EQ(uidOf(runModel.get()), uid(300));
}

TEST_F(ModelTextObjects, AnchoredItemsParcelsOwnersAndThePrimaryStory) {
    const auto ownedAt = [&](std::uint32_t story, std::int32_t index) {
        auto model = query<ITextModel>(story);
        const InterfacePtr<IOwnedItemStrand> strand(model->QueryOwnedItemStrand());
        // Without a strand there is nothing to ask for an owned item.
        if (!strand) return kInvalidUID;
        const InterfacePtr<IOwnedItem> owned(static_cast<IOwnedItem*>(strand->QueryOwnedItemAt(index)));
        return owned ? owned->GetOwnedUID() : kInvalidUID;
    };
    EXPECT_EQ(ownedAt(301, 3), uid(120));
    EXPECT_EQ(ownedAt(301, 4), kInvalidUID);
    // Story 300 has a strand as well, but no inline is anchored in it at 3.
    EXPECT_EQ(ownedAt(300, 3), kInvalidUID);
    const InterfacePtr<IOwnedItemStrand> strand(query<ITextModel>(301)->QueryOwnedItemStrand());
    ASSERT_TRUE(strand);
    EXPECT_EQ(strand->GetNextOwnedIndex(0), 3);
    // The search includes the position it starts from, so a caller must pass 4 to move past the
    // item at 3.
    EXPECT_EQ(strand->GetNextOwnedIndex(3), 3);
    EXPECT_EQ(strand->GetNextOwnedIndex(4), -1);

    auto story = query<ITextModel>(300);
    // Frame 101 covers 0 to 11 and frame 113 covers 12 to 20, so position 13 belongs to 113.
    const InterfacePtr<ITextParcel> parcel(static_cast<ITextParcel*>(story->QueryParcelAt(13)));
    ASSERT_TRUE(parcel);
    EXPECT_EQ(parcel->GetParcelWidth(), 200);
    const InterfacePtr<ITSUnknown> frame(parcel->QueryFrame());
    EXPECT_EQ(uidOf(frame.get()), uid(113));
    // The two frames show 21 units in all, so no frame holds position 23.
    EXPECT_EQ(story->QueryParcelAt(23), nullptr);
    EXPECT_EQ(query<ITextModel>(301)->QueryParcelAt(0), nullptr) << "an unplaced story sets no text";

    auto owners = query<IItemOwners>(113);
    ASSERT_TRUE(owners);
    EXPECT_EQ(owners->GetOwnerUID(0), uid(113));
    // The item comes first among its owners and its story second; index 2 is past the end.
    EXPECT_EQ(owners->GetOwnerUID(1), uid(300));
    EXPECT_EQ(owners->GetOwnerUID(2), kInvalidUID);
    // An inline item has the story it is anchored in as its second owner, though that story has no
    // frame.
    EXPECT_EQ(query<IItemOwners>(120)->GetOwnerUID(1), uid(301));
    EXPECT_FALSE(query<IItemOwners>(100)) << "a rectangle belongs to no story";

    // Asked of the utilities boss, because the query is not tied to one document until a database
    // is passed.
    const InterfacePtr<IStoryUtils> stories(static_cast<IStoryUtils*>(UtilsBoss::QueryUtils(kStoryUtilsIID)));
    ASSERT_TRUE(stories);
    EXPECT_EQ(stories->GetPrimaryStoryUID(database()), uid(300));
    EXPECT_EQ(stories->GetPrimaryStoryUID(nullptr), kInvalidUID);
}

}  // namespace
}  // namespace model_testing
