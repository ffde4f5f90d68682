// The panel's operations run as the host's layer commands on built documents:
// what each leaves in the model, one undo taking the whole operation back.
#include "LayerCommandRunner.h"
#include "LayerDeletion.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stratafold {
namespace {

// Bottom first: Guides (the host's, hidden), Back (hidden), Art (locked, two
// items), Text (active, one item), Notes (empty).
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 4,
  "layers": [{"uid": 1, "name": "Guides", "user": false, "visible": false},
             {"uid": 2, "name": "Back", "visible": false}, {"uid": 3, "name": "Art", "locked": true},
             {"uid": 4, "name": "Text"}, {"uid": 5, "name": "Notes"}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "rect": [0, 0, 10, 10], "layer": 3}, {"uid": 101, "rect": [0, 0, 10, 10], "layer": 3},
    {"uid": 102, "rect": [0, 0, 10, 10]}]}]})";

// Every test gets its own session and a freshly built kDocument. Changes are made through the
// runner and then read back from the model, so the tests see what the commands really left.
class LayerCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The session comes first, as the document is built within it.
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "layers.json", built_, error)) << error;
    }
    void TearDown() override {
        // The document is closed while the session still runs, the reverse of SetUp. An empty text
        // from Stop is what the test expects.
        harness::DocumentBuilder::Close(built_);
        EXPECT_EQ(session_->Stop(), "");
    }
    // Reads the model anew on each call. A snapshot kept in a variable does not follow later
    // commands, so a test calls this again after each change or undo.
    LayerDocument document() const { return readLayerDocument(built_.database); }
    // Translates a uid written in kDocument into the built document's own UID; the two need not be
    // equal.
    UID uid(std::uint32_t described) const { return built_.uid(described); }
    // Each layer as name plus v (visible) and l (locked), bottom first.
    std::vector<std::string> switches() const {
        std::vector<std::string> out;
        for (const LayerFacts& layer : document().facts)
            out.push_back(layer.name + (layer.visible ? " v" : "") + (layer.locked ? " l" : ""));
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const LayerFacts& layer : document().facts) out.push_back(layer.name);
        return out;
    }
    // Tells on which layer an item lies now; the deletion test expects kInvalidUID for an item
    // that went with its layer.
    UID itemLayer(std::uint32_t item) const {
        InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        return utils->GetItemLayer({built_.database, uid(item)});
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument built_;
};

using Names = std::vector<std::string>;

TEST_F(LayerCommands, ShowHideAndLockKindsChangeOnlyTheUserLayersThatDiffer) {
    const Names start{"Guides", "Back", "Art v l", "Text v", "Notes v"};
    // Text is the target in every case, so it is the layer that the two kinds for others leave
    // alone. Guides stays hidden and unlocked throughout because it is not a user layer, even
    // under ShowAll and LockAll.
    const struct {
        ShowHideLockKind kind;
        Names after;
    } cases[] = {
        {ShowHideLockKind::ShowAll, {"Guides", "Back v", "Art v l", "Text v", "Notes v"}},
        {ShowHideLockKind::HideOthers, {"Guides", "Back", "Art l", "Text v", "Notes"}},
        {ShowHideLockKind::HideAll, {"Guides", "Back", "Art l", "Text", "Notes"}},
        {ShowHideLockKind::UnlockAll, {"Guides", "Back", "Art v", "Text v", "Notes v"}},
        {ShowHideLockKind::LockOthers, {"Guides", "Back l", "Art v l", "Text v", "Notes v l"}},
        {ShowHideLockKind::LockAll, {"Guides", "Back l", "Art v l", "Text v l", "Notes v l"}},
    };
    ASSERT_EQ(switches(), start);
    for (const auto& c : cases) {
        EXPECT_TRUE(runShowHideLock(document(), uid(4), c.kind)) << sequenceKey(c.kind);
        EXPECT_EQ(switches(), c.after) << sequenceKey(c.kind);
        // One undo must restore the start, which shows that the switches of several layers were a
        // single step, and it gives the next case the same ground.
        ASSERT_TRUE(session_->Undo());
        EXPECT_EQ(switches(), start) << sequenceKey(c.kind);
    }
    // Hide Others on a hidden target shows it and hides the rest.
    EXPECT_TRUE(runShowHideLock(document(), uid(2), ShowHideLockKind::HideOthers));
    EXPECT_EQ(switches(), (Names{"Guides", "Back v", "Art l", "Text", "Notes"}));
}

TEST_F(LayerCommands, DeletionRunsThePlanAndIsTakenBackWholeWhenTheModelRefuses) {
    const LayerDocument before = document();
    // Back and Notes carry no items and go. Text stays because item 102 names no layer and so lies
    // on the active one.
    const std::vector<std::size_t> unused = planDeleteUnused(before.facts, before.deletableUserLayers());
    EXPECT_TRUE(runDeleteLayers(before, unused, "Delete Unused Layers"));
    EXPECT_EQ(names(), (Names{"Guides", "Art", "Text"}));
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names().size(), 5u);

    // Every user layer at once: the model keeps the last, so nothing goes.
    EXPECT_FALSE(runDeleteLayers(document(), {1, 2, 3, 4}, "Layer Deletion"));
    // The refusal comes after other deletions of the same sequence, so five names show that those
    // were taken back too.
    EXPECT_EQ(names().size(), 5u);

    // The active layer goes with its item; the next row down becomes active.
    const DeletionPlan plan = planDeleteLayers(document().facts, {3}, document().deletableUserLayers(), false);
    // Index 3 is Text, counted from the bottom with Guides as 0. Its item 102 is looked up
    // afterwards to see that it went along.
    EXPECT_TRUE(runDeleteLayers(document(), plan.deleted, "Layer Deletion"));
    EXPECT_EQ(document().active, uid(3));
    EXPECT_EQ(itemLayer(102), kInvalidUID);
}

TEST_F(LayerCommands, MergeMovesItemsToTheActiveLayerAndDeletesTheOthers) {
    EXPECT_FALSE(runMergeLayers(document(), {uid(4)}));  // one layer: nothing to merge
    // Text is active, so Art's two items move to it although Art is locked, and Art and the empty
    // Notes disappear. Back was not a target and stays.
    EXPECT_TRUE(runMergeLayers(document(), {uid(3), uid(4), uid(5)}));
    EXPECT_EQ(names(), (Names{"Guides", "Back", "Text"}));
    EXPECT_EQ(itemLayer(100), uid(4));
    EXPECT_EQ(itemLayer(101), uid(4));
    // One undo brings back the deleted layers and also puts the items on their old layer.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(itemLayer(100), uid(3));
    EXPECT_EQ(names().size(), 5u);
}

TEST_F(LayerCommands, NewLayerGoesToItsPlaceAndBecomesActive) {
    // A reference of 0 stands for none given, so those rows are placed by the active layer, Text.
    // The last row shows a reference that is not the active layer.
    const struct {
        int position;
        std::uint32_t reference;
        Names after;
    } cases[] = {
        {0, 0, {"Guides", "Back", "Art", "Text", "Notes", "Layer 6"}},
        {1, 0, {"Guides", "Back", "Art", "Text", "Layer 6", "Notes"}},
        {2, 0, {"Guides", "Back", "Art", "Layer 6", "Text", "Notes"}},
        {1, 5, {"Guides", "Back", "Art", "Text", "Notes", "Layer 6"}},  // nothing above the topmost
        {2, 2, {"Guides", "Layer 6", "Back", "Art", "Text", "Notes"}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(runNewLayer(document(), c.position, c.reference ? uid(c.reference) : kInvalidUID));
        EXPECT_EQ(names(), c.after) << c.position << " " << c.reference;
        const LayerDocument now = document();
        // Read from a snapshot taken after the command, since indices from before it no longer
        // match the list.
        EXPECT_EQ(now.facts[*now.indexOf(now.active)].name, "Layer 6");
        ASSERT_TRUE(session_->Undo());
        // The activation belongs to the same step as the new layer, so the undo must make Text
        // active again.
        EXPECT_EQ(document().active, uid(4));
    }
}

TEST_F(LayerCommands, DuplicatesSitAboveTheirSourcesAndTheActiveOnesCopyBecomesActive) {
    EXPECT_TRUE(runDuplicateLayers(document(), plainCopies(built_.database, {uid(3), uid(4), uid(5)})));
    // Each copy stands directly above its source and keeps its switches, such as Art's lock. This
    // order holds only if the anchors come from the list as it was before the first copy.
    EXPECT_EQ(switches(), (Names{"Guides", "Back", "Art v l", "Art 2 v l", "Text v", "Text 2 v", "Notes v", "Notes 2 v"}));
    const LayerDocument now = document();
    // Three layers were copied, but only the copy of Text, the active one, may take over.
    EXPECT_EQ(now.facts[*now.indexOf(now.active)].name, "Text 2");
    EXPECT_EQ(now.facts[3].usage, now.facts[2].usage);  // Art's items, copied
    // Compares the colours themselves through settingsOf, not the UIDs they are stored under.
    const auto colorOf = [&](UID layer) { return settingsOf(built_.database, layer).color; };
    EXPECT_EQ(colorOf(now.uids[3]), colorOf(uid(3)));
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names().size(), 5u);
    EXPECT_EQ(document().active, uid(4));

    // The dialog's settings and name win over the source's.
    LayerSettings settings = settingsOf(built_.database, uid(2));
    settings.name = TSString(L"Under");
    settings.visible = kTrue;
    EXPECT_TRUE(runDuplicateLayers(document(), {{uid(2), settings}}));
    // Back itself stays hidden: the changed settings go to the copy alone, which lands between
    // Back and Art.
    EXPECT_EQ(switches(), (Names{"Guides", "Back", "Under v", "Art v l", "Text v", "Notes v"}));
    // A taken name: the model refuses and nothing is left.
    settings.name = TSString(L"Art");
    EXPECT_FALSE(runDuplicateLayers(document(), {{uid(2), settings}}));
    // The five layers and Under, which was not undone; the refused copy has added nothing.
    EXPECT_EQ(names().size(), 6u);
}

TEST_F(LayerCommands, RenamingRunsLastInTheOptionsSequence) {
    // The switch names Text by its index 3 and the rename names it by UID. Both show in the
    // result, where Text has lost its v and is called Words.
    EXPECT_TRUE(runLayerSwitches(document(), {{3, 0x308, false}}, "Layer Options", LayerRename{uid(4), TSString(L"Words")}));
    EXPECT_EQ(switches(), (Names{"Guides", "Back", "Art v l", "Words", "Notes v"}));
    ASSERT_TRUE(session_->Undo());
    // A taken name takes the switches back with it.
    EXPECT_FALSE(runLayerSwitches(document(), {{3, 0x308, false}}, "Layer Options", LayerRename{uid(4), TSString(L"Art")}));
    // Text still has its v, so the switch that ran before the refused rename was undone with it.
    EXPECT_EQ(switches(), (Names{"Guides", "Back", "Art v l", "Text v", "Notes v"}));
}

}  // namespace
}  // namespace stratafold
