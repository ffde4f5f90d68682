// The manager made from the host's own model of a built document: frames of
// listed pages and spreads, and the names the button model gives buttons.
#include "BuiltDocumentClientTest.h"
#include "vividoc_interactivity/HostInteractivitySetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// PageFrameEntries answers with plain numbers, so live turns a number of the fixture's description
// into that of the UID the built document gave the item.
class HostInteractivitySetups : public vividoc_testing::BuiltDocumentClientTest {
protected:
    std::uint32_t live(std::uint32_t described) const { return document_.uid(described).Get(); }
};

// The fixture's spreads: 20 holds pages 10 and 11, 21 holds page 12; the
// listed page 99 does not exist.
TEST_F(HostInteractivitySetups, ListedPagesAndSpreadsComeWithTheirSpreads) {
    // The last UID is made directly instead of through document_.uid, because the description has
    // no item to look up.
    const std::vector<UID> listed{document_.uid(10), document_.uid(21), UID(99999)};
    const auto entries =
        PageFrameEntries(UIDList{document_.database, listed.data(), static_cast<std::int32_t>(listed.size())});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].item, live(10));
    ASSERT_TRUE(entries[0].spread);
    EXPECT_FALSE(entries[0].isSpread());
    EXPECT_EQ(entries[0].spread->spread, live(20));
    // The spread names both its pages although only page 10 is listed.
    EXPECT_EQ(entries[0].spread->pages, (std::vector<std::uint32_t>{live(10), live(11)}));
    EXPECT_TRUE(entries[1].isSpread());
    EXPECT_EQ(entries[1].spread->pages, (std::vector<std::uint32_t>{live(12)}));
    EXPECT_FALSE(entries[2].spread);

    const PageFrameMap frames(entries, false);
    // Frames follow the list: page 10 is the first entry, and page 12 gets frame 2 through its
    // listed spread 21. Page 11 has no frame, since being named in the spread of an entry is not
    // enough when pages have frames of their own.
    EXPECT_EQ(frames.FrameOfPage(live(10)), 1u);
    EXPECT_EQ(frames.FrameOfPage(live(12)), 2u);
    EXPECT_FALSE(frames.FrameOfPage(live(11)));
}

TEST_F(HostInteractivitySetups, AButtonIsNamedByTheButtonModelAndAnyOtherItemIsNumbered) {
    EXPECT_EQ(HostButtonName({document_.database, document_.uid(102)}), u"Next page");
    EXPECT_FALSE(HostButtonName({document_.database, document_.uid(100)}));

    const std::vector<UID> listed{document_.uid(20)};
    const GraphicsSmartPtr<VividocInteractivityManager> manager(NewVividocInteractivityManager(
        UIDList{document_.database, listed.data(), 1}, 600, 400, nullptr));
    KIV_NT_NMT::KIVStringAtom named, numbered;
    manager->AddButton({document_.database, document_.uid(102)}, named);
    manager->AddButton({document_.database, document_.uid(100)}, numbered);
    EXPECT_STREQ(named.c_str(), "Next page");
    // The number counts the named button before it too, hence 2 and not 1.
    EXPECT_STREQ(numbered.c_str(), "fButton_2");
}

TEST_F(HostInteractivitySetups, TheDocumentsButtonNamesAreThoseOfItsButtonList) {
    EXPECT_EQ(DocumentButtonNames(document_.database), std::vector<std::u16string>{u"Next page"});
    // A null database gives an empty list, so callers need no check of their own.
    EXPECT_TRUE(DocumentButtonNames(nullptr).empty());
}

}  // namespace
