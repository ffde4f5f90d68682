/*
 * Checks planRecentColumn, which works out the column of recent files from three inputs: the
 * entries, a bit set of the items that already exist, and whether the open button exists. The plan
 * says which items to show, create or remove and where the open button goes. An item's IDs follow
 * the position of its entry in the list, while its height follows its row among the items shown,
 * so the two part as soon as an entry is skipped.
 */
#include "greetpane/RecentColumn.h"

#include <gtest/gtest.h>

namespace greetpane {
namespace {

using Entries = std::vector<std::optional<RecentEntry>>;

// Every entry starts out as a present document, Doc0.bvd and so on; the tests then reset or change
// single ones to get their case.
Entries documents(int count) {
    Entries entries;
    for (int k = 0; k < count; ++k) {
        const auto name = L"Doc" + std::to_wstring(k) + L".bvd";
        entries.push_back(RecentEntry{name, L"C:\\Work\\" + name, true});
    }
    return entries;
}

std::vector<int> buttonIds(const ColumnPlan& plan) {
    std::vector<int> ids;
    for (const auto& item : plan.shown) ids.push_back(item.buttonId);
    return ids;
}

TEST(RecentColumn, ShowsAtMostNineWhateverTheListHolds) {
    // Each pair is the number of entries and the number shown: none, one, exactly the limit, just
    // over it and far over it.
    const std::pair<int, std::size_t> cases[] = {{0, 0}, {1, 1}, {9, 9}, {12, 9}, {200, 9}};
    for (const auto& [count, shown] : cases) {
        const auto plan = planRecentColumn(documents(count), {}, false);
        ASSERT_EQ(plan.shown.size(), shown) << count;
        for (std::size_t k = 0; k < shown; ++k) {
            const auto& item = plan.shown[k];
            // Nothing is skipped here, so k is both the list position that sets the IDs and the
            // row that sets the height.
            EXPECT_EQ(item.panelId, 0x1a52d + static_cast<int>(k));
            EXPECT_EQ(item.buttonId, 0x1a51e + static_cast<int>(k));
            EXPECT_EQ(item.y, 142 + 20 * static_cast<int>(k));
            EXPECT_EQ(item.x, 20);
            EXPECT_TRUE(item.create);
        }
        // The open button takes the row after the last item: 142 with no items, 322 with nine.
        EXPECT_EQ(plan.openY, 142 + 20 * static_cast<int>(shown)) << count;
        EXPECT_TRUE(plan.createOpen);
        EXPECT_TRUE(plan.removed.empty());
    }
}

TEST(RecentColumn, ANonDocumentIsSkippedAndTheNextMovesUp) {
    auto entries = documents(3);
    entries[1]->isDocument = false;
    const auto plan = planRecentColumn(entries, {}, false);
    ASSERT_EQ(plan.shown.size(), 2u);
    // Doc2 keeps the ID of list position 2, 0x1a51e + 2, but moves up to row 1, at 142 + 20 = 162.
    EXPECT_EQ(plan.shown[1].buttonId, 0x1a520);
    EXPECT_EQ(plan.shown[1].y, 162);
    EXPECT_EQ(plan.shown[1].label, L"Doc2.bvd");
    EXPECT_EQ(plan.openY, 182);
}

// An empty entry stops the list, unlike a non-document, which is only skipped: Doc3 and Doc4 are
// there but not shown. The open button exists already, so it is not created again, yet its place
// is still worked out as 142 + 2 * 20 = 182.
TEST(RecentColumn, AMissingEntryEndsTheList) {
    auto entries = documents(5);
    entries[2].reset();
    const auto plan = planRecentColumn(entries, {}, true);
    EXPECT_EQ(buttonIds(plan), (std::vector<int>{0x1a51e, 0x1a51f}));
    EXPECT_FALSE(plan.createOpen);
    EXPECT_EQ(plan.openY, 182);
}

// A column left by an earlier opening: items are reused where an entry shows
// at their index, and every other left-over item goes, so none keeps the
// label and path of a file that left the list.
TEST(RecentColumn, RebuildingRemovesEveryItemNothingShowsAt) {
    struct Case {
        Entries entries;
        std::bitset<kMaxRecentItems> existing;
        std::vector<int> reused, created, removed;
    };
    auto skippedSecond = documents(4);
    skippedSecond[1]->isDocument = false;
    auto endedEarly = documents(6);
    endedEarly[2].reset();
    // Bit k of the set stands for the item at list position k, so 0b0011 means items 0 and 1
    // exist. In the second case item 1 goes because its entry is no document, while items 2 and 3
    // are reused under their own positions.
    const Case cases[] = {
        {documents(2), 0b111111, {0, 1}, {}, {2, 3, 4, 5}},
        {skippedSecond, 0b1111, {0, 2, 3}, {}, {1}},
        {endedEarly, 0b111111, {0, 1}, {}, {2, 3, 4, 5}},
        {documents(4), 0b0011, {0, 1}, {2, 3}, {}},
        {{}, 0b111111111, {}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        const auto plan = planRecentColumn(c.entries, c.existing, true);
        std::vector<int> reused, created;
        // Splits the shown items by their create flag, so that reused, created and removed can
        // each be compared with the case.
        for (const auto& item : plan.shown) (item.create ? created : reused).push_back(item.index);
        EXPECT_EQ(reused, c.reused) << c.existing;
        EXPECT_EQ(created, c.created) << c.existing;
        EXPECT_EQ(plan.removed, c.removed) << c.existing;
    }
}

// The plan neither shortens nor checks a name or path. A path of over 32,000 characters, a device
// name and Japanese text come through unchanged.
TEST(RecentColumn, LabelsAndPathsPassAsTheyStand) {
    const std::wstring longPath = L"\\\\?\\C:\\" + std::wstring(32000, L'a') + L".bvd";
    const Entries entries{RecentEntry{L"a.bvd", longPath, true}, RecentEntry{L"CON", L"\\\\.\\CON", true},
                          RecentEntry{L"\u65e5\u672c.bvd", L"C:\\\u65e5\u672c.bvd", true}};
    const auto plan = planRecentColumn(entries, {}, false);
    ASSERT_EQ(plan.shown.size(), 3u);
    EXPECT_EQ(plan.shown[0].path, longPath);
    EXPECT_EQ(plan.shown[1].path, L"\\\\.\\CON");
    EXPECT_EQ(plan.shown[2].label, L"\u65e5\u672c.bvd");
}

}  // namespace
}  // namespace greetpane
