// The layer selection suite on the front view's selection, and the session's
// observer that keeps the active layer on what is selected.
#include "LayersPanelFixture.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ICommand.h"
#include "lintel/ISelection.h"
#include "selection/ILayerSuite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace stratafold {
namespace {

// Bottom first: Back, Art, Text (active); Hidden and Locked above. Two
// spreads; the second holds one more item of Art.
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 3,
  "layers": [{"uid": 1, "name": "Back"}, {"uid": 2, "name": "Art"}, {"uid": 3, "name": "Text"},
             {"uid": 4, "name": "Hidden", "visible": false}, {"uid": 5, "name": "Locked", "locked": true}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 1},
                                  {"uid": 101, "rect": [0, 0, 10, 10], "layer": 2},
                                  {"uid": 102, "rect": [0, 0, 10, 10], "layer": 2},
                                  {"uid": 103, "rect": [0, 0, 10, 10], "layer": 3}]},
            {"uid": 11, "items": [{"uid": 110, "rect": [0, 0, 10, 10], "layer": 2}]}]})";

// Each test gets kDocument opened afresh. Tests speak of layers and items by the UIDs written in
// the JSON, and built.uid turns these into the database's own, so expectations never compare a raw
// number with a database UID. The helpers query their interface on each call instead of keeping
// one, so they answer for the selection as it is at that moment.
struct LayerSelection : LayersPanelFixture {
    void SetUp() override {
        LayersPanelFixture::SetUp();
        open(kDocument);
    }
    InterfacePtr<ISelectionUtils> selection() const {
        return InterfacePtr<ISelectionUtils>(static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    }
    // The assertion sits in a void helper, so a failure ends only the helper: the test is marked
    // failed but runs on with whatever was selected before.
    void select(const std::vector<std::uint32_t>& described) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(built, described));
    }
    // Asked of the current selection each time, so no test holds a suite across a selection
    // change. The callers use the result unchecked, except where a test asserts it first.
    InterfacePtr<ILayerSuite> suite() const {
        return InterfacePtr<ILayerSuite>(static_cast<ILayerSuite*>(selection()->QuerySuite(kLayerSuiteIID)));
    }
    InterfacePtr<ITSUnknown> view() const {
        const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
        return InterfacePtr<ITSUnknown>(layout->QueryFrontView());
    }
    // The selected items by their described UIDs.
    std::vector<std::uint32_t> selectedItems() const {
        std::vector<std::uint32_t> items;
        // The outer loop runs over the selection, so the result keeps selection order and tests
        // can check it. A selected item that matches none of the described UIDs, such as a fresh
        // copy, is left out silently.
        for (std::int32_t i = 0; i < selection()->CountSelected(); ++i)
            for (const std::uint32_t described : {100u, 101u, 102u, 103u, 110u})
                if (built.uid(described) == selection()->GetSelected(i)) items.push_back(described);
        return items;
    }
    UID layerOf(std::uint32_t item) const {
        const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        return utils->GetItemLayer({built.database, built.uid(item)});
    }
    // Starts from an empty list, since CollectLayers adds to what the list already holds.
    std::vector<UID> collected() const {
        LayerUIDList layers;
        suite()->CollectLayers(layers);
        return {layers.begin(), layers.end()};
    }
};

TEST_F(LayerSelection, TheSuiteCollectsTheLayersOfTheSelectedItems) {
    ASSERT_TRUE(suite());
    EXPECT_TRUE(collected().empty()) << "nothing selected";
    // The order is deliberate: 103 gives layer 3, 101 gives layer 2, 102 repeats layer 2 and adds
    // nothing, 100 gives layer 1. The expected 3, 2, 1 is thus the order of first appearance in
    // the selection.
    select({103, 101, 102, 100});
    ASSERT_TRUE(suite());
    EXPECT_EQ(collected(), (std::vector<UID>{built.uid(3), built.uid(2), built.uid(1)}));
    // Starting with layer 2 in the list shows that earlier entries stay in front and count as
    // duplicates: layer 3 is appended, 101 and 102 add nothing, layer 1 is appended, giving 2, 3,
    // 1.
    LayerUIDList layers{built.uid(2)};
    suite()->CollectLayers(layers);
    EXPECT_EQ(std::vector<UID>(layers.begin(), layers.end()), (std::vector<UID>{built.uid(2), built.uid(3), built.uid(1)}))
        << "each layer once";
}

// The active layer moves to the first selected item's layer unless it holds one.
TEST_F(LayerSelection, TheActiveLayerFollowsTheSelection) {
    const struct {
        std::vector<std::uint32_t> items;
        std::uint32_t active;
    } cases[] = {
        {{101}, 2},       // another layer's item
        {{103, 100}, 3},  // the active layer is among them
        {{100, 101}, 1},  // neither: the first's
        {{}, 3},          // nothing selected leaves it
    };
    for (const auto& c : cases) {
        // Each case starts with 103 alone selected and layer 3 active, whatever the last one left.
        // Without this the empty case would inherit layer 1 from {100, 101}, and its expected 3
        // would say nothing about an empty selection.
        select({});
        ASSERT_EQ(harness::DocumentBuilder::Select(built, {103}), true);
        ASSERT_EQ(active(), built.uid(3));
        select(c.items);
        EXPECT_EQ(active(), built.uid(c.active)) << c.items.size() << " items";
    }
}

TEST_F(LayerSelection, SelectingALayersItemsTakesTheViewsSpread) {
    select({103});
    // Replacing drops 103. Item 110 is on layer 2 as well but on the second spread, so its absence
    // from the result shows that the view limits the reach.
    suite()->SelectOnLayer(built.uid(2), view().get(), kFalse, kReplaceSelection);
    EXPECT_EQ(selectedItems(), (std::vector<std::uint32_t>{101, 102}));
    // Adding keeps 101 and 102 and puts 100 after them; the deselection that follows then removes
    // layer 2's two items and leaves 100.
    suite()->SelectOnLayer(built.uid(1), view().get(), kFalse, kAddToSelection);
    EXPECT_EQ(selectedItems(), (std::vector<std::uint32_t>{101, 102, 100}));
    suite()->DeselectOnLayer(built.uid(2), view().get(), kFalse);
    EXPECT_EQ(selectedItems(), (std::vector<std::uint32_t>{100}));
}

// Only the source layer's selected items move; they stay selected on a layer
// that can be worked on and leave the selection otherwise. One undo step.
TEST_F(LayerSelection, MovingTheSelectionToALayer) {
    // Target 3 can be worked on, so the moved items replace the selection and 100 drops out.
    // Targets 4 (hidden) and 5 (locked) cannot hold a selection, so the moved items leave it and
    // 100 stays, even though the mode is still replace.
    const struct {
        std::uint32_t target;
        std::vector<std::uint32_t> selectedAfter;
    } cases[] = {{3, {101, 102}}, {4, {100}}, {5, {100}}};
    for (const auto& c : cases) {
        select({100, 101, 102});
        ASSERT_EQ(suite()->MoveOrCopy(built.uid(2), built.uid(c.target), view().get(), kReplaceSelection, kFalse),
                  kSuccess);
        EXPECT_EQ(layerOf(101), built.uid(c.target));
        EXPECT_EQ(layerOf(102), built.uid(c.target));
        EXPECT_EQ(layerOf(100), built.uid(1)) << "not on the source layer";
        EXPECT_EQ(layerOf(110), built.uid(2)) << "not selected";
        EXPECT_EQ(selectedItems(), c.selectedAfter) << c.target;
        // A single undo has to bring both items back to layer 2, which is also what the next case
        // needs as its source.
        ASSERT_TRUE(session->Undo());
        EXPECT_EQ(layerOf(101), built.uid(2));
        EXPECT_EQ(layerOf(102), built.uid(2));
    }
}

// With copy the source layer keeps its items and copies land on the target;
// the copies are selected where they can be worked on, the originals let go.
TEST_F(LayerSelection, CopyingTheSelectionToALayer) {
    const struct {
        std::uint32_t target;
        bool copiesSelected;
    } cases[] = {{3, true}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        select({100, 101, 102});
        ASSERT_EQ(suite()->MoveOrCopy(built.uid(2), built.uid(c.target), view().get(), kAddToSelection, kTrue),
                  kSuccess);
        EXPECT_EQ(layerOf(101), built.uid(2));
        EXPECT_EQ(layerOf(102), built.uid(2));
        // Copies have no described UID, so they are found by exclusion: everything selected other
        // than 100. An original still selected would be counted here too and break the expected
        // size of 2, or of none.
        std::vector<UID> copies;
        for (std::int32_t i = 0; i < selection()->CountSelected(); ++i)
            if (selection()->GetSelected(i) != built.uid(100)) copies.push_back(selection()->GetSelected(i));
        // selectedItems passes over the copies, so {100} means that 101 and 102 were let go and
        // that the add mode kept 100.
        EXPECT_EQ(selectedItems(), (std::vector<std::uint32_t>{100})) << "originals let go: " << c.target;
        if (c.copiesSelected) {
            ASSERT_EQ(copies.size(), 2u);
            const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
            for (const UID copy : copies) EXPECT_EQ(utils->GetItemLayer({built.database, copy}), built.uid(3));
            ASSERT_TRUE(session->Undo());
            // The copies' UIDs were noted before the undo; an item that no longer exists answers
            // with kInvalidUID, which shows that the undo removed the copies.
            for (const UID copy : copies) EXPECT_EQ(utils->GetItemLayer({built.database, copy}), kInvalidUID);
        } else {
            EXPECT_TRUE(copies.empty()) << c.target;
            ASSERT_TRUE(session->Undo());
        }
        EXPECT_EQ(layerOf(101), built.uid(2));
    }
}

// Three ways to have nothing to do, each answered with kSuccess: layer 2 holds no selected item,
// source and target are the same layer, and there is no view. In the last one 100 is selected on
// the source layer, so a move would show in the checks below.
TEST_F(LayerSelection, MovingNothingChangesNothing) {
    select({100});
    EXPECT_EQ(suite()->MoveOrCopy(built.uid(2), built.uid(3), view().get(), kReplaceSelection, kFalse), kSuccess);
    EXPECT_EQ(suite()->MoveOrCopy(built.uid(1), built.uid(1), view().get(), kReplaceSelection, kFalse), kSuccess);
    EXPECT_EQ(suite()->MoveOrCopy(built.uid(1), built.uid(3), nullptr, kReplaceSelection, kFalse), kSuccess);
    EXPECT_EQ(layerOf(100), built.uid(1));
    EXPECT_EQ(selectedItems(), (std::vector<std::uint32_t>{100}));
}

// A layer hidden or locked takes its items out of the selection; shown or
// unlocked, or another layer's switch, leaves the selection as it is.
TEST_F(LayerSelection, HidingOrLockingALayerDeselectsItsItems) {
    // The meaning of yes depends on the command: false with the show command hides, true with the
    // lock command locks. Item 101 is on layer 2, so only the first two cases drop it; layer 3 is
    // hidden in the last case but holds no selected item.
    const struct {
        ClassID command;
        std::uint32_t layer;
        bool yes;
        std::vector<std::uint32_t> selectedAfter;
    } cases[] = {
        {kShowLayerCmdBoss, 2, false, {100}},
        {kLockLayerCmdBoss, 2, true, {100}},
        {kShowLayerCmdBoss, 4, true, {100, 101}},
        {kLockLayerCmdBoss, 5, false, {100, 101}},
        {kShowLayerCmdBoss, 3, false, {100, 101}},
    };
    for (const auto& c : cases) {
        select({100, 101});
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(c.command));
        ASSERT_TRUE(command);
        command->SetTarget(built.database);
        const UID layer = built.uid(c.layer);
        command->SetItemList(&layer, 1);
        // The switch's value is carried by the command itself, so it has to be set before the
        // command is processed.
        InterfacePtr<IBoolData> yes(command.get(), kBoolDataIID);
        yes->Set(c.yes ? kTrue : kFalse);
        ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
        EXPECT_EQ(selectedItems(), c.selectedAfter) << c.command.Get() << " " << c.yes;
        // Puts the layer's switch back, so the next case again finds layer 2 shown and unlocked
        // and can select 101.
        ASSERT_TRUE(session->Undo());
    }
}

// What the selection's observers hear of attribute changes: the protocol and
// the further suites the selection's extensions named.
struct AttributeChanges final : IObserver {
    // Attached for the object's whole life and detached in the destructor through a plain pointer,
    // so the subject must outlive this observer.
    explicit AttributeChanges(ISubject* subject) : subject_(subject) {
        if (subject_) subject_->AttachObserver(this, kActiveSelectionIID);
    }
    ~AttributeChanges() {
        if (subject_) subject_->DetachObserver(this, kActiveSelectionIID);
    }
    struct Heard {
        TSIID protocol;
        std::vector<TSIID> suites;
    };
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    // Reference counts are ignored because the observer lives on the test's stack and its scope
    // alone ends it.
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID, void* changedBy) override {
        // The message decides what changedBy points to, so the cast below is valid only after this
        // check.
        if (change != kSelectionAttributeChangedMessage || !changedBy) return;
        const auto& attribute = *static_cast<const SelectionAttributeChange*>(changedBy);
        Heard entry{attribute.suite, {}};
        // The suite IDs are copied out, so the tests can read them after the notification has
        // returned.
        for (const auto& suite : attribute.changedSuites) {
            entry.suites.push_back(suite.suite);
            EXPECT_EQ(suite.data, nullptr);
        }
        heard.push_back(entry);
    }
    std::vector<Heard> heard;

private:
    ISubject* subject_;
};

// Moving items to a layer tells the selection's observers that the layer
// suite's answers changed, and the active layer follows the items; other
// changes of the layer list do not name the suite.
TEST_F(LayerSelection, MovingItemsToALayerChangesTheLayerSuite) {
    const InterfacePtr<ISubject> subject(selection()->QuerySelectionSubject());
    ASSERT_TRUE(subject);
    AttributeChanges changes(subject.get());
    // Gives the distinct suites named under the layer list protocol, in the order first heard, and
    // then forgets everything heard. Each call therefore covers only what happened since the one
    // before.
    const auto suitesHeard = [&] {
        std::vector<TSIID> suites;
        for (const auto& entry : changes.heard)
            if (entry.protocol == kLayerListIID)
                for (const TSIID suite : entry.suites)
                    if (std::find(suites.begin(), suites.end(), suite) == suites.end()) suites.push_back(suite);
        changes.heard.clear();
        return suites;
    };

    select({101});
    ASSERT_EQ(active(), built.uid(2));
    // Called only to discard what selecting 101 caused, so the next call reports the move alone.
    suitesHeard();
    ASSERT_EQ(suite()->MoveOrCopy(built.uid(2), built.uid(1), view().get(), kReplaceSelection, kFalse), kSuccess);
    EXPECT_EQ(suitesHeard(), std::vector<TSIID>{kLayerSuiteIID});
    EXPECT_EQ(active(), built.uid(1)) << "the moved item's layer";

    const InterfacePtr<ICommand> hide(CmdUtils::CreateCommand(kShowLayerCmdBoss));
    ASSERT_TRUE(hide);
    hide->SetTarget(built.database);
    // Layer 3 holds no selected item, so hiding it changes neither the selection nor the active
    // layer.
    const UID other = built.uid(3);
    hide->SetItemList(&other, 1);
    InterfacePtr<IBoolData>(hide.get(), kBoolDataIID)->Set(kFalse);
    ASSERT_EQ(CmdUtils::ProcessCommand(hide.get()), kSuccess);
    EXPECT_TRUE(suitesHeard().empty()) << "hiding a layer";
    EXPECT_EQ(active(), built.uid(1));

    // The first undo shows layer 3 again, the second takes back the move, so 101 returns to layer
    // 2.
    ASSERT_TRUE(session->Undo());
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(layerOf(101), built.uid(2));
}

}  // namespace
}  // namespace stratafold
