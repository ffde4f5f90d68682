// The workgroup utilities as the bridge calls them: the status icon and the
// tip of each story, the owner of a lock and the icon for a state.
#include "ScrivletFixture.h"

namespace {

using harness::WorkflowAct;
using namespace scrivlet_testing;
using WorkgroupUtils = ScrivletFixture;

TEST_F(WorkgroupUtils, IconOfEachStory) {
    struct Case {
        std::uint32_t story, icon;
    } const cases[] = {
        {300, 1000}, {301, 1002}, {302, 1006}, {303, 1006}, {304, 0}, {305, 1001}, {306, 1008}, {307, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(icon(c.story), c.icon) << c.story;
    EXPECT_EQ(utils_->GetIconForStory(UIDRef{}), 0u);
    EXPECT_EQ(utils_->GetIconForStory(UIDRef{built_.database, UID(0x7FFFFFF0)}), 0u);
}

// Checked out by this user here, the story keeps its pencil when its file
// goes, and shows the warning when the file changes.
TEST_F(WorkgroupUtils, EditingHereKeepsThePencil) {
    ASSERT_TRUE(act(301, WorkflowAct::DeleteStoryFile));
    EXPECT_EQ(icon(301), 1002u);
    ASSERT_TRUE(act(301, WorkflowAct::RestoreStoryFile));
    ASSERT_TRUE(act(301, WorkflowAct::TouchStoryFile));
    EXPECT_EQ(icon(301), 1003u);
    ASSERT_TRUE(act(300, WorkflowAct::DeleteStoryFile));  // an available story: the question mark
    EXPECT_EQ(icon(300), 1008u);
}

TEST_F(WorkgroupUtils, TipOfEachStory) {
    struct Case {
        std::uint32_t story;
        const char* tip;
    } const cases[] = {
        {300, "\"Lead.txt\" is available for anyone to edit."},
        {301, "You are currently editing \"Here.txt\"."},
        // A "^2" in the file name stays as it is.
        {302, "\"Robin\" is currently editing \"Other ^2.txt\" in Scrivlet from document \"Desk.bvnd\"."},
        {303, "You are currently editing \"Elsewhere.txt\" in another frame."},
        {304, "(none)"},
        {305, "\"Late.txt\" is checked in and out of date."},
        {306, "\"Gone.txt\" cannot be located."},
        {307, "(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(tip(c.story), c.tip) << c.story;
}

TEST_F(WorkgroupUtils, OwnerOfALockedStory) {
    TSString user, document, application;
    EXPECT_TRUE(utils_->GetStoryOwner(ref(302), &user, &document, &application));
    EXPECT_EQ(utf8(user), "Robin");
    EXPECT_EQ(utf8(document), "Desk.bvnd");
    EXPECT_EQ(utf8(application), "Scrivlet");
    EXPECT_FALSE(utils_->GetStoryOwner(ref(307), &user, &document, &application));
}

TEST_F(WorkgroupUtils, IconForAStateComesFromThisPlugIn) {
    std::uint32_t id = 0;
    PluginID plugin;
    utils_->GetIconForState(3, 0, kTrue, &id, &plugin);
    EXPECT_EQ(id, 1007u);
    EXPECT_EQ(plugin.Get(), 0x18F01u);
    utils_->GetIconForState(9, 1, kFalse, &id, &plugin);
    EXPECT_EQ(id, 1008u);
}

}  // namespace
