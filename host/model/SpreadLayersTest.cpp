// Each spread's two parts of every layer, and what a layer command tells of
// its change: the layers it added, deleted and modified.
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayers.h"
#include "lintel/ISubject.h"
#include "testing/LayerCommandRun.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace model_testing {
namespace {

// Two spreads; bottom to top: Back (the host's), Art, Text.
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 3,
  "layers": [{"uid": 1, "name": "Back", "user": false},
             {"uid": 2, "name": "Art"},
             {"uid": 3, "name": "Text"}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 2},
                                  {"uid": 101, "group": "G", "items": [{"uid": 102, "rect": [0, 0, 5, 5]}]}]},
            {"uid": 11, "items": [{"uid": 110, "rect": [0, 0, 10, 10], "layer": 2}]}]})";

using Split = std::vector<std::vector<UID>>;  // added, deleted, modified

// Reads the split while the change is told: the command may go after.
class SplitRecorder final : public IObserver {
public:
    // Attaching and detaching are tied to the recorder's life, so the subject, held as a plain
    // pointer, must outlive it.
    explicit SplitRecorder(ISubject* subject) : subject_(subject) { subject_->AttachObserver(this, kLayerListIID); }
    ~SplitRecorder() { subject_->DetachObserver(this, kLayerListIID); }
    // A copy would detach an observer that was never attached.
    SplitRecorder(const SplitRecorder&) = delete;
    SplitRecorder& operator=(const SplitRecorder&) = delete;
    // The cast relies on the subject passing the command itself as changedBy. The layer lists are
    // then asked from that command.
    void Update(MessageID, ISubject*, TSIID, void* changedBy) override {
        const InterfacePtr<ILayerListChanges> changes(static_cast<ICommand*>(changedBy), kLayerListChangesIID);
        // The kinds serve as indexes, so kLayersAdded to kLayersModified must be 0 to 2, in the
        // order of Split.
        Split split(3);
        // Without the changes interface the loop does not run and three empty lists are recorded,
        // which match none of the cases below.
        for (std::int32_t kind = kLayersAdded; changes && kind <= kLayersModified; ++kind)
            for (std::int32_t i = 0; i < changes->GetCount(kind); ++i) split[kind].push_back(changes->GetLayer(kind, i));
        heard.push_back(split);
    }
    // Hands itself out uncounted: the recorder lives on the stack of the test.
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    std::vector<Split> heard;

private:
    ISubject* subject_;
};

class SpreadLayers : public BuiltDocumentTest {
protected:
    // The host session is made before the document is built in it.
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "spread-layers.json", document_, error)) << error;
    }
    // The spread is given by its number in kDocument, but the layer by its UID in the database,
    // because a layer made by a command has no number there.
    UID part(std::uint32_t spread, UID layer, bool guides) const {
        return query<ISpread>(spread)->GetSpreadLayer(layer, guides ? kTrue : kFalse);
    }
    InterfacePtr<ISpreadLayer> spreadLayer(UID uid) const {
        return InterfacePtr<ISpreadLayer>(static_cast<ISpreadLayer*>(database()->Instantiate(uid, kSpreadLayerIID)));
    }
    InterfacePtr<ILayerUtils> utils() const { return layerUtils(); }
    // Only the show and lock cases give yes a value, 0 or 1, and only the move case gives an
    // anchor; the defaults stand for not given.
    ErrorCode run(ClassID command, std::vector<UID> layers, int yes = -1, UID anchor = kInvalidUID) const {
        return runLayerCommand(database(), command, std::move(layers), yes, anchor);
    }
    // The list runs from bottom to top, so its last layer is the top one. The tests count on a new
    // or duplicated layer landing there.
    UID topLayer() const {
        const auto list = root<ILayerList>();
        return list->GetLayer(list->GetCount() - 1);
    }
};

// Two spreads, three layers and two kinds give 12 parts, and the set proves that no two share a
// UID.
TEST_F(SpreadLayers, EverySpreadHasAnItemsAndAGuidesPartOfEachLayer) {
    std::set<UID> seen;
    for (const std::uint32_t spread : {20u, 21u}) {
        for (const std::uint32_t layer : {1u, 2u, 3u}) {
            for (const bool guides : {false, true}) {
                const UID made = part(spread, uid(layer), guides);
                ASSERT_NE(made, kInvalidUID);
                EXPECT_TRUE(seen.insert(made).second) << "each part is its own";
                const auto answered = spreadLayer(made);
                ASSERT_TRUE(answered);
                EXPECT_EQ(answered->GetDocLayerUID(), uid(layer));
                EXPECT_EQ(answered->GetSpreadUID(), uid(spread));
                EXPECT_EQ(answered->IsGuideLayer() != kFalse, guides);
            }
        }
    }
    // Not a layer: no part.
    EXPECT_EQ(part(20, uid(100), false), kInvalidUID);
    // An item, or a child through its page item, lies on its layer's items part of its spread.
    EXPECT_EQ(utils()->GetItemSpreadLayer({database(), uid(100)}), part(20, uid(2), false));
    // Neither item 102 nor its group 101 names a layer; the part expected is that of layer 3, the
    // document's active layer.
    EXPECT_EQ(utils()->GetItemSpreadLayer({database(), uid(102)}), part(20, uid(3), false));
    // Item 110 shares layer 2 with item 100, but its page 11 is on spread 21, so its part is
    // another one.
    EXPECT_EQ(utils()->GetItemSpreadLayer({database(), uid(110)}), part(21, uid(2), false));
    // A spread is no item and lies on no part.
    EXPECT_EQ(utils()->GetItemSpreadLayer({database(), uid(20)}), kInvalidUID);
}

// Two commands are run and then undone in reverse order, with the parts checked after each step.
TEST_F(SpreadLayers, PartsComeWithANewLayerAndGoWithADeletedOneUntilUndone) {
    ASSERT_EQ(run(kNewLayerCmdBoss, {}), kSuccess);
    const UID made = topLayer();
    const UID items = part(21, made, false);
    ASSERT_NE(items, kInvalidUID);
    EXPECT_NE(part(20, made, true), kInvalidUID);
    EXPECT_EQ(spreadLayer(items)->GetDocLayerUID(), made);

    // The UID is kept from before the deletion, since afterwards the spread no longer leads to it.
    const UID artItems = part(20, uid(2), false);
    ASSERT_EQ(run(kDeleteLayerCmdBoss, {uid(2)}), kSuccess);
    EXPECT_EQ(part(20, uid(2), false), kInvalidUID);
    // The object can still be instantiated, but its record has left the table, so it answers
    // kInvalidUID for its layer.
    EXPECT_EQ(spreadLayer(artItems)->GetDocLayerUID(), kInvalidUID);  // answers as none
    ASSERT_TRUE(session_->Undo());
    // Undo brings back the very same part, not a new one made for the layer.
    EXPECT_EQ(part(20, uid(2), false), artItems);
    EXPECT_EQ(spreadLayer(artItems)->GetDocLayerUID(), uid(2));
    // This undoes the new layer, and its parts go with it.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(part(21, made, false), kInvalidUID);
}

// Runs one command per case on the same starting document and compares the split it tells. Moving
// a layer counts as deleting and adding it, duplicating also modifies the source, and merging
// lists both layers as modified. The lists are compared in order, so {text, art} is not {art,
// text}.
TEST_F(SpreadLayers, EachCommandSplitsItsChangeIntoAddedDeletedAndModified) {
    // Changes of the layer list are told by the subject of the document's root.
    InterfacePtr<ISubject> subject(static_cast<ISubject*>(database()->Instantiate(kRootUID, kSubjectIID)));
    const UID art = uid(2), text = uid(3);
    const struct Case {
        ClassID command;
        std::vector<UID> layers;
        int yes;
        UID anchor;
        Split expected;  // kInvalidUID stands for the layer the command made
    } cases[] = {
        {kShowLayerCmdBoss, {art, text}, 0, kInvalidUID, {{}, {}, {art, text}}},
        {kLockLayerCmdBoss, {text}, 1, kInvalidUID, {{}, {}, {text}}},
        {kNewLayerCmdBoss, {}, -1, kInvalidUID, {{kInvalidUID}, {}, {}}},
        {kDuplicateLayerCmdBoss, {art}, -1, kInvalidUID, {{kInvalidUID}, {}, {art}}},
        {kMoveLayerCmdBoss, {text}, -1, art, {{text}, {text}, {}}},
        {kMergeLayersCmdBoss, {text, art}, -1, kInvalidUID, {{}, {}, {text, art}}},
        {kDeleteLayerCmdBoss, {art}, -1, kInvalidUID, {{}, {art}, {}}},
    };
    for (const Case& c : cases) {
        // A recorder for each case keeps the splits apart. It is still attached during the Undo
        // below, which is why its count is checked before that.
        SplitRecorder recorder(subject.get());
        ASSERT_EQ(run(c.command, c.layers, c.yes, c.anchor), kSuccess) << c.command.Get();
        ASSERT_EQ(recorder.heard.size(), 1u) << c.command.Get();
        // The UID of a made layer is known only after the command has run, so it is filled into a
        // copy, and before Undo takes the layer away.
        Split expected = c.expected;
        for (UID& layer : expected[kLayersAdded])
            if (layer == kInvalidUID) layer = topLayer();
        EXPECT_EQ(recorder.heard.front(), expected) << c.command.Get();
        // The next case needs both layers back as they were.
        ASSERT_TRUE(session_->Undo());
    }
}

}  // namespace
}  // namespace model_testing
