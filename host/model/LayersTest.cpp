// The document's layers: built from a description, counted and queried by the
// layer utilities, changed by the host's layer commands, each change one undo
// step that the document's subject reports.
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommandState.h"
#include "lintel/ICopyCmdData.h"
#include "lintel/IHierarchy.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ILayers.h"
#include "lintel/IPlaceCursor.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/SessionPreferences.h"
#include "lintel/TSString.h"
#include "testing/LayerCommandRun.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace model_testing {
namespace {

// Bottom to top: Back (the host's own, hidden), Art, Text (active, locked).
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 3,
  "layers": [{"uid": 1, "name": "Back", "user": false, "visible": false},
             {"uid": 2, "name": "Art", "color": [255, 0, 0], "printable": false},
             {"uid": 3, "name": "Text", "locked": true}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "rect": [0, 0, 10, 10], "layer": 2},
    {"uid": 101, "group": "G", "items": [{"uid": 102, "rect": [0, 0, 5, 5]}]},
    {"uid": 103, "rect": [0, 0, 10, 10], "layer": 2}
  ]}]})";

class Layers : public BuiltDocumentTest {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "layers.json", document_, error)) << error;
    }
    InterfacePtr<ILayerUtils> utils() const { return layerUtils(); }
    // Layer names in list order, bottom first.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        const auto list = root<ILayerList>();
        for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            InterfacePtr<IDocumentLayer> layer(
                static_cast<IDocumentLayer*>(database()->Instantiate(list->GetLayer(i), kDocumentLayerIID)));
            const TSString name = layer->GetName();
            found.emplace_back(name.GrabTString(), name.GrabTString() + name.UnitLength());
        }
        return found;
    }
    InterfacePtr<IDocumentLayer> layer(UID uid) const {
        return InterfacePtr<IDocumentLayer>(static_cast<IDocumentLayer*>(database()->Instantiate(uid, kDocumentLayerIID)));
    }
    ErrorCode run(ClassID command, std::vector<UID> layers, int yes = -1, UID anchor = kInvalidUID) const {
        return runLayerCommand(database(), command, std::move(layers), yes, anchor);
    }
    std::int32_t count(std::vector<std::int32_t> criteria) const {
        criteria.resize(kLayerCriteria, kLayerAnyValue);
        return utils()->CountLayers(database(), criteria.data());
    }
};

constexpr std::int32_t kAny = kLayerAnyValue;

TEST_F(Layers, BuiltLayersAnswerTheirSwitchesInListOrder) {
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Text"}));
    const auto list = root<ILayerList>();
    EXPECT_EQ(list->GetLayerIndex(uid(3)), 2);
    EXPECT_EQ(list->GetLayerIndex(uid(100)), -1);
    EXPECT_EQ(list->GetLayer(3), kInvalidUID);
    const auto art = layer(uid(2));
    EXPECT_TRUE(art->IsVisible() && !art->IsLocked() && !art->IsPrintable() && art->IsUserLayer());
    EXPECT_TRUE(art->IsDeletable());
    InterfacePtr<IColorData> color(static_cast<IColorData*>(database()->Instantiate(art->GetColorUID(), kColorDataIID)));
    ASSERT_TRUE(color);
    EXPECT_EQ(color->GetRGB(), 0xFF0000u);
    EXPECT_FALSE(layer(uid(1))->IsUserLayer() || layer(uid(1))->IsDeletable());
    EXPECT_TRUE(layer(uid(3))->IsLocked());

    // Items without a layer lie on the active one; a child on its page item's.
    const auto layers = utils();
    EXPECT_EQ(layers->GetActiveLayer(database()), uid(3));
    EXPECT_EQ(layers->GetItemLayer({database(), uid(100)}), uid(2));
    EXPECT_EQ(layers->GetItemLayer({database(), uid(102)}), uid(3));
    EXPECT_EQ(layers->GetLayerUsage({database(), uid(2)}), static_cast<std::uint32_t>(kLayerHoldsItems));
    EXPECT_EQ(layers->GetLayerUsage({database(), uid(1)}), 0u);

    // Criteria: locked, visible, guides shown, guides locked, user, deletable, printable.
    const struct {
        std::vector<std::int32_t> criteria;
        std::int32_t count;
    } counts[] = {
        {{}, 3},
        {{kAny, kAny, kAny, kAny, kTrue}, 2},
        {{kAny, kAny, kAny, kAny, kTrue, kTrue}, 2},
        {{kTrue}, 1},
        {{kAny, kFalse}, 1},
        {{kFalse, kTrue, kAny, kAny, kTrue}, 1},
        {{kAny, kAny, kAny, kAny, kAny, kAny, kFalse}, 1},
    };
    for (const auto& expected : counts) EXPECT_EQ(count(expected.criteria), expected.count);

    bool16 outside = kFalse;
    EXPECT_FALSE(layers->AnyLayerHidden(database(), &outside));
    EXPECT_TRUE(outside);  // the host's own layer is hidden
    EXPECT_TRUE(layers->AnyLayerLocked(database(), &outside));
    EXPECT_FALSE(outside);
}

TEST_F(Layers, ShowAndLockAreOneUndoStepEachAndReportedOnTheLayerList) {
    InterfacePtr<ISubject> subject(static_cast<ISubject*>(database()->Instantiate(kRootUID, kSubjectIID)));
    harness::ChangeRecorder heard(subject.get(), kLayerListIID);
    ASSERT_EQ(run(kShowLayerCmdBoss, {uid(2), uid(3)}, 0), kSuccess);
    ASSERT_EQ(run(kLockLayerCmdBoss, {uid(3)}, 0), kSuccess);
    EXPECT_FALSE(layer(uid(2))->IsVisible() || layer(uid(3))->IsVisible() || layer(uid(3))->IsLocked());
    EXPECT_EQ(heard.changes().size(), 2u);
    ASSERT_TRUE(session_->Undo());
    EXPECT_TRUE(layer(uid(3))->IsLocked());
    EXPECT_FALSE(layer(uid(3))->IsVisible());
    ASSERT_TRUE(session_->Undo());
    EXPECT_TRUE(layer(uid(2))->IsVisible() && layer(uid(3))->IsVisible());
    // An item is not a layer: refused, nothing changed.
    EXPECT_NE(run(kShowLayerCmdBoss, {uid(2), uid(100)}, 0), kSuccess);
    EXPECT_TRUE(layer(uid(2))->IsVisible());
}

// An observer that makes another layer active when it hears a layer hidden:
// each change is told once, the one it heard not again with its own.
struct ActivateOnChange {
    IDataBase* database;
    UID layer;
};

TEST_F(Layers, ACommandAnObserverProcessesTellsOnlyItsOwnChange) {
    InterfacePtr<ISubject> subject(static_cast<ISubject*>(database()->Instantiate(kRootUID, kSubjectIID)));
    harness::ChangeRecorder layerList(subject.get(), kLayerListIID);
    harness::ChangeRecorder activeLayer(subject.get(), kActiveLayerIID);
    ActivateOnChange activate{database(), uid(2)};
    layerList.context = &activate;
    layerList.onUpdate = [](harness::ChangeRecorder& recorder, ISubject*) {
        const auto& to = *static_cast<ActivateOnChange*>(recorder.context);
        if (recorder.changes().size() == 1) {
            EXPECT_EQ(runLayerCommand(to.database, kSetActiveLayerCmdBoss, {to.layer}), kSuccess);
        }
    };
    ASSERT_EQ(run(kShowLayerCmdBoss, {uid(3)}, 0), kSuccess);
    EXPECT_EQ(utils()->GetActiveLayer(database()), uid(2));
    EXPECT_EQ(layerList.changes().size(), 1u);
    EXPECT_EQ(activeLayer.changes().size(), 1u);
}

TEST_F(Layers, DeletingTheActiveLayerTakesItsItemsAndActivatesTheNextRow) {
    ASSERT_EQ(run(kDeleteLayerCmdBoss, {uid(3)}), kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art"}));
    EXPECT_EQ(utils()->GetActiveLayer(database()), uid(2));
    InterfacePtr<IHierarchy> page(static_cast<IHierarchy*>(database()->Instantiate(uid(10), kHierarchyIID)));
    EXPECT_EQ(page->GetChildCount(), 2);  // the group and its child went with the layer
    // The last user layer and the host's own are never deleted.
    EXPECT_FALSE(layer(uid(2))->IsDeletable());
    EXPECT_NE(run(kDeleteLayerCmdBoss, {uid(2)}), kSuccess);
    EXPECT_NE(run(kDeleteLayerCmdBoss, {uid(1)}), kSuccess);
    EXPECT_EQ(names().size(), 2u);
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Text"}));
    EXPECT_EQ(page->GetChildCount(), 3);
    EXPECT_EQ(utils()->GetActiveLayer(database()), uid(3));
}

TEST_F(Layers, ANewLayerSequenceMakesMovesAndActivatesTheNewLayer) {
    {
        CmdSequenceScope sequence;
        InterfacePtr<ICommand> make(CmdUtils::CreateCommand(kNewLayerCmdBoss));
        ASSERT_TRUE(make);
        make->SetTarget(database());
        ASSERT_EQ(CmdUtils::ProcessCommand(make.get()), kSuccess);
        ASSERT_EQ(run(kSetActiveLayerCmdBoss, {}), kSuccess);
        ASSERT_EQ(run(kMoveLayerCmdBoss, {}, -1, uid(3)), kSuccess);  // directly under Text
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Layer 4", "Text"}));
    const UID made = root<ILayerList>()->GetLayer(2);
    EXPECT_EQ(utils()->GetActiveLayer(database()), made);
    EXPECT_TRUE(layer(made)->IsVisible() && !layer(made)->IsLocked() && layer(made)->IsUserLayer());
    // A taken name gets the next free number.
    EXPECT_EQ(std::wstring(root<ILayerList>()->MakeUniqueName(TSString(L"Art")).GrabTString()), L"Art 2");
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names().size(), 3u);
    EXPECT_EQ(utils()->GetActiveLayer(database()), uid(3));
    // A host layer is never made active; a layer is not moved under itself.
    EXPECT_NE(run(kSetActiveLayerCmdBoss, {uid(1)}), kSuccess);
    EXPECT_NE(run(kMoveLayerCmdBoss, {uid(2)}, -1, uid(2)), kSuccess);
}

TEST_F(Layers, MergingMovesTheItemsToTheDestination) {
    ASSERT_EQ(run(kMergeLayersCmdBoss, {uid(3), uid(2)}), kSuccess);
    const auto layers = utils();
    EXPECT_EQ(layers->GetItemLayer({database(), uid(100)}), uid(3));
    EXPECT_EQ(layers->GetItemLayer({database(), uid(103)}), uid(3));
    EXPECT_EQ(layers->GetLayerUsage({database(), uid(2)}), 0u);
    EXPECT_NE(run(kMergeLayersCmdBoss, {uid(3)}), kSuccess);
}

TEST_F(Layers, TheFurtherSwitchesNameAndColourAreEachOneUndoStep) {
    const struct {
        ClassID command;
        bool16 (IDocumentLayer::*read)() const;
    } switches[] = {
        {kPrintLayerCmdBoss, &IDocumentLayer::IsPrintable},
        {kShowGuidesCmdBoss, &IDocumentLayer::IsGuideVisible},
        {kLockGuidesCmdBoss, &IDocumentLayer::IsGuideLocked},
        {kSuppressWrapWhenHiddenCmdBoss, &IDocumentLayer::IsWrapSuppressedWhenHidden},
    };
    for (const auto& entry : switches) {
        const bool before = (layer(uid(3)).get()->*entry.read)() != kFalse;
        ASSERT_EQ(run(entry.command, {uid(3)}, before ? 0 : 1), kSuccess) << entry.command.Get();
        EXPECT_EQ((layer(uid(3)).get()->*entry.read)() != kFalse, !before) << entry.command.Get();
        ASSERT_TRUE(session_->Undo());
        EXPECT_EQ((layer(uid(3)).get()->*entry.read)() != kFalse, before) << entry.command.Get();
    }

    const auto rename = [&](std::vector<UID> layers, const wchar_t* name) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSetLayerNameCmdBoss));
        cmd->SetTarget(database());
        cmd->SetItemList(layers.data(), static_cast<std::int32_t>(layers.size()));
        InterfacePtr<IStringData>(cmd.get(), kStringDataIID)->Set(TSString(name));
        const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
        TSSetGlobalErrorCode(kSuccess);
        return result;
    };
    ASSERT_EQ(rename({uid(3)}, L"Words"), kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Words"}));
    // Empty, taken by another layer, or one name for two layers: refused.
    EXPECT_NE(rename({uid(3)}, L""), kSuccess);
    EXPECT_NE(rename({uid(3)}, L"Art"), kSuccess);
    EXPECT_NE(rename({uid(2), uid(3)}, L"Both"), kSuccess);
    EXPECT_EQ(rename({uid(3)}, L"Words"), kSuccess);  // its own name stays its own
    ASSERT_TRUE(session_->Undo());
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Text"}));

    // The colour's value is copied: the layers keep colours of their own.
    const UID red = layer(uid(2))->GetColorUID();
    ASSERT_EQ(run(kSetLayerColorCmdBoss, {uid(3)}, -1, red), kSuccess);
    const auto rgb = [&](UID color) {
        return InterfacePtr<IColorData>(static_cast<IColorData*>(database()->Instantiate(color, kColorDataIID)))->GetRGB();
    };
    EXPECT_NE(layer(uid(3))->GetColorUID(), red);
    EXPECT_EQ(rgb(layer(uid(3))->GetColorUID()), 0xFF0000u);
    EXPECT_NE(run(kSetLayerColorCmdBoss, {uid(3)}, -1, uid(100)), kSuccess);  // not a colour
}

TEST_F(Layers, ItemsMoveToALayerAndBothLayersAreReported) {
    InterfacePtr<ISubject> subject(static_cast<ISubject*>(database()->Instantiate(kRootUID, kSubjectIID)));
    harness::ChangeRecorder heard(subject.get(), kLayerListIID);
    ASSERT_EQ(run(kMoveItemsToLayerCmdBoss, {uid(100), uid(101)}, -1, uid(1)), kSuccess);
    EXPECT_EQ(utils()->GetItemLayer({database(), uid(100)}), uid(1));
    EXPECT_EQ(utils()->GetItemLayer({database(), uid(102)}), uid(1));  // the child goes with its group
    ASSERT_EQ(heard.changes().size(), 1u);
    // A child alone, a layer as an item, or no layer: refused.
    EXPECT_NE(run(kMoveItemsToLayerCmdBoss, {uid(102)}, -1, uid(2)), kSuccess);
    EXPECT_NE(run(kMoveItemsToLayerCmdBoss, {uid(2)}, -1, uid(2)), kSuccess);
    EXPECT_NE(run(kMoveItemsToLayerCmdBoss, {uid(100)}, -1, uid(100)), kSuccess);
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(utils()->GetItemLayer({database(), uid(100)}), uid(2));
}

TEST_F(Layers, DuplicatingCopiesTheSettingsAndItemsUnderAFreeName) {
    const auto duplicate = [&](UID source, LayerSettings settings) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kDuplicateLayerCmdBoss));
        cmd->SetTarget(database());
        cmd->SetItemList(&source, 1);
        InterfacePtr<INewLayerData>(cmd.get(), kNewLayerDataIID)->Set(settings);
        const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
        TSSetGlobalErrorCode(kSuccess);
        return result;
    };
    LayerSettings settings;
    settings.printable = kFalse;
    settings.locked = kTrue;
    ASSERT_EQ(duplicate(uid(2), settings), kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Text", "Art 2"}));
    const UID copy = root<ILayerList>()->GetLayer(3);
    EXPECT_TRUE(layer(copy)->IsLocked() && !layer(copy)->IsPrintable());
    InterfacePtr<IHierarchy> page(static_cast<IHierarchy*>(database()->Instantiate(uid(10), kHierarchyIID)));
    ASSERT_EQ(page->GetChildCount(), 5);  // both of Art's rectangles, copied
    for (std::int32_t i = 3; i < 5; ++i) {
        const UID made = page->GetChildUID(i);
        EXPECT_EQ(utils()->GetItemLayer({database(), made}), copy);
    }
    EXPECT_EQ(utils()->GetItemLayer({database(), uid(100)}), uid(2));
    // A taken name, a host layer or two sources: refused.
    settings.name = TSString(L"Text");
    EXPECT_NE(duplicate(uid(2), settings), kSuccess);
    EXPECT_NE(duplicate(uid(1), LayerSettings{}), kSuccess);
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Text"}));
    EXPECT_EQ(page->GetChildCount(), 3);
}

// The panels show a layer's colour through the UI-colour utilities: its
// components and the host's name for it.
TEST_F(Layers, TheUIColourUtilitiesGiveALayersColourAsComponentsAndName) {
    const InterfacePtr<IUIColorUtils> colours(
        static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(IUIColorUtils::kDefaultIID)));
    ASSERT_TRUE(colours);
    const auto name = [&](UIDRef color) {
        const TSString text = colours->GetColorName(color);
        return std::wstring(text.GrabTString(), text.GrabTString() + text.UnitLength());
    };
    double rgb[4] = {-1, -1, -1, -1};
    const UIDRef art{database(), layer(uid(2))->GetColorUID()};
    ASSERT_EQ(colours->GetComponents(art, rgb, 4), 3);
    EXPECT_EQ((std::vector<double>(rgb, rgb + 4)), (std::vector<double>{1, 0, 0, -1}));
    EXPECT_EQ(name(art), L"Custom");  // not one of the host's layer colours
    // A new layer takes the next of the host's colours, named.
    ASSERT_EQ(run(kNewLayerCmdBoss, {}), kSuccess);
    const UIDRef made{database(), layer(root<ILayerList>()->GetLayer(3))->GetColorUID()};
    ASSERT_EQ(colours->GetComponents(made, rgb, 3), 3);
    EXPECT_EQ((std::vector<double>(rgb, rgb + 3)), (std::vector<double>{0x4F / 255.0, 0x4F / 255.0, 1}));
    EXPECT_EQ(name(made), L"Blue");
    EXPECT_EQ(colours->CountLayerColors(), 10);
    EXPECT_EQ(colours->GetLayerColor(0), 0x4F99FFu);
    EXPECT_EQ(colours->GetLayerColor(10), 0u);
    EXPECT_TRUE(colours->GetLayerColorName(-1).IsEmpty());
    // No colour: nothing.
    EXPECT_EQ(colours->GetComponents({database(), uid(100)}, rgb, 3), 0);
    EXPECT_TRUE(colours->GetColorName({database(), uid(100)}).IsEmpty());
    EXPECT_EQ(colours->GetComponents({nullptr, uid(100)}, rgb, 3), 0);
}

// A colour drop-down hands commands the document's colour object of a host
// colour: one per colour, made once, kept through undo, and a layer given it
// takes its value.
TEST_F(Layers, EachHostColourHasAColourObjectOfTheDocument) {
    const InterfacePtr<IUIColorUtils> colours(
        static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(IUIColorUtils::kDefaultIID)));
    ASSERT_TRUE(colours);
    const auto rgb = [&](UID color) {
        const InterfacePtr<IColorData> data(static_cast<IColorData*>(database()->Instantiate(color, kColorDataIID)));
        return data ? data->GetRGB() : 0xFFFFFFFFu;
    };
    // Three layers: the next new one takes the fourth colour, Blue.
    EXPECT_EQ(colours->GetNextLayerColor(database()), 3);
    const UID blue = colours->GetLayerColorUID(database(), 3);
    ASSERT_NE(blue, kInvalidUID);
    EXPECT_EQ(colours->GetLayerColorUID(database(), 3), blue);
    EXPECT_EQ(rgb(blue), 0x4F4FFFu);
    EXPECT_EQ(colours->GetColorName({database(), blue}), TSString(L"Blue"));
    for (const std::int32_t outside : {-1, 10}) EXPECT_EQ(colours->GetLayerColorUID(database(), outside), kInvalidUID);
    EXPECT_EQ(colours->GetLayerColorUID(nullptr, 3), kInvalidUID);

    // Made inside a command that is undone, it is made again when asked for.
    const UID art = layer(uid(2))->GetColorUID();
    InterfacePtr<ICommand> recolor(CmdUtils::CreateCommand(kSetLayerColorCmdBoss));
    ASSERT_TRUE(recolor);
    recolor->SetTarget(database());
    const UID text = uid(3);
    recolor->SetItemList(&text, 1);
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    const UID green = colours->GetLayerColorUID(database(), 2);
    InterfacePtr<IUIDData>(recolor.get(), kUIDDataIID)->Set({database(), green});
    ASSERT_EQ(CmdUtils::ProcessCommand(recolor.get()), kSuccess);
    ASSERT_EQ(CmdUtils::EndCommandSequence(sequence), kSuccess);
    EXPECT_EQ(rgb(layer(uid(3))->GetColorUID()), 0x4FFF4Fu);
    EXPECT_EQ(rgb(art), 0xFF0000u);
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(rgb(layer(uid(3))->GetColorUID()), 0x4F99FFu);
    const UID again = colours->GetLayerColorUID(database(), 2);
    EXPECT_TRUE(database()->IsValidUID(again));
    EXPECT_EQ(rgb(again), 0x4FFF4Fu);
    EXPECT_EQ(colours->GetLayerColorUID(database(), 3), blue);
}

TEST_F(Layers, PasteRemembersLayersIsASessionPreferenceOutsideUndo) {
    InterfacePtr<ILayerPreferences> preferences(QuerySessionPreferences<ILayerPreferences>());
    ASSERT_TRUE(preferences);
    EXPECT_FALSE(preferences->GetPasteRemembersLayers());
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPasteRemembersLayersCmdBoss));
    ASSERT_TRUE(cmd);
    InterfacePtr<IBoolData>(cmd.get(), kBoolDataIID)->Set(kTrue);
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    EXPECT_TRUE(preferences->GetPasteRemembersLayers());
    session_->Undo();
    EXPECT_TRUE(preferences->GetPasteRemembersLayers());
    preferences->SetPasteRemembersLayers(kFalse);  // the session outlives this test
}

// A move naming no layer to go under takes the layers to the top, in their order.
TEST_F(Layers, AMoveWithoutAnAnchorGoesToTheTop) {
    {
        CmdSequenceScope sequence;
        ASSERT_EQ(run(kMoveLayerCmdBoss, {uid(1)}), kSuccess);
        ASSERT_EQ(run(kMoveLayerCmdBoss, {uid(2)}, -1, uid(1)), kSuccess);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Text", "Art", "Back"}));
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Art", "Text"}));
}

// What the layer utilities count and where the list places each layer, as
// the layers themselves answer, walked one by one: every criterion (any,
// yes, no for each of seven), after each of a run of random changes and
// after each undo back to the start.
std::vector<std::int32_t> everyCount(IDataBase* database, ILayerUtils& utils) {
    const InterfacePtr<ILayerList> list(
        static_cast<ILayerList*>(database->Instantiate(kRootUID, kLayerListIID)));
    std::vector<std::array<bool, kLayerCriteria>> facts;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) {
        EXPECT_EQ(list->GetLayerIndex(list->GetLayer(i)), i);
        const InterfacePtr<IDocumentLayer> layer(
            static_cast<IDocumentLayer*>(database->Instantiate(list->GetLayer(i), kDocumentLayerIID)));
        facts.push_back({layer->IsLocked() != kFalse, layer->IsVisible() != kFalse,
                         layer->IsGuideVisible() != kFalse, layer->IsGuideLocked() != kFalse,
                         layer->IsUserLayer() != kFalse, layer->IsDeletable() != kFalse,
                         layer->IsPrintable() != kFalse});
    }
    std::vector<std::int32_t> counts;
    std::int32_t criteria[kLayerCriteria];
    for (int combination = 0; combination < 2187; ++combination) {  // 3^7
        for (int i = 0, rest = combination; i < kLayerCriteria; ++i, rest /= 3)
            criteria[i] = rest % 3 == 0 ? kLayerAnyValue : rest % 3 == 1 ? kTrue : kFalse;
        std::int32_t walked = 0;
        for (const auto& layer : facts) {
            bool matches = true;
            for (int i = 0; i < kLayerCriteria; ++i)
                matches = matches && (criteria[i] == kLayerAnyValue || (criteria[i] != kFalse) == layer[i]);
            walked += matches ? 1 : 0;
        }
        EXPECT_EQ(utils.CountLayers(database, criteria), walked) << "criteria " << combination;
        counts.push_back(walked);
    }
    bool16 outside = kFalse;
    counts.push_back(utils.AnyLayerHidden(database, &outside));
    counts.push_back(outside);
    counts.push_back(utils.AnyLayerLocked(database, &outside));
    counts.push_back(outside);
    return counts;
}

TEST_F(Layers, CountsAndPlacesFollowEveryChangeAndItsUndo) {
    const ClassID switches[] = {kShowLayerCmdBoss, kLockLayerCmdBoss, kShowGuidesCmdBoss, kLockGuidesCmdBoss,
                                kPrintLayerCmdBoss};
    std::mt19937 random(106);
    const auto pick = [&](std::size_t size) { return static_cast<std::size_t>(random() % size); };
    std::vector<std::vector<std::int32_t>> before{everyCount(database(), *utils().get())};
    for (int step = 0; step < 150 && !HasFailure(); ++step) {
        const auto list = root<ILayerList>();
        std::vector<UID> layers;
        for (std::int32_t i = 0; i < list->GetCount(); ++i) layers.push_back(list->GetLayer(i));
        const UID some = layers[pick(layers.size())], other = layers[pick(layers.size())];
        ErrorCode done = kFailure;
        switch (pick(7)) {
        case 0: {
            InterfacePtr<ICommand> make(CmdUtils::CreateCommand(kNewLayerCmdBoss));
            make->SetTarget(database());
            done = CmdUtils::ProcessCommand(make.get());
            TSSetGlobalErrorCode(kSuccess);
            break;
        }
        case 1:
            done = run(kDeleteLayerCmdBoss, {some});
            break;
        case 2:
            done = run(kMoveLayerCmdBoss, {some}, -1, other);
            break;
        default:
            done = run(switches[pick(std::size(switches))], {some, other}, static_cast<int>(pick(2)));
            break;
        }
        if (done == kSuccess) before.push_back(everyCount(database(), *utils().get()));
    }
    ASSERT_GT(before.size(), 75u) << "most steps change the layers";
    for (before.pop_back(); !before.empty() && !HasFailure(); before.pop_back()) {
        ASSERT_TRUE(session_->Undo());
        EXPECT_EQ(everyCount(database(), *utils().get()), before.back());
    }
}

// What the place cursor has loaded marks the layers it needs; loading is not
// undone with the document's steps.
TEST_F(Layers, ThePlaceCursorMarksTheLayersItsSnippetNeeds) {
    const auto cursor = root<IPlaceCursor>();
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->IsLoaded());
    // Back holds no items, Art holds two.
    const UID needed[] = {uid(1), uid(2)};
    cursor->Load(needed, 2);
    EXPECT_TRUE(cursor->IsLoaded() && cursor->NeedsLayer(uid(1)) && !cursor->NeedsLayer(uid(3)));
    EXPECT_EQ(utils()->GetLayerUsage({database(), uid(2)}),
              static_cast<std::uint32_t>(kLayerHoldsItems | kLayerNeededByPlaceCursor));
    EXPECT_EQ(utils()->GetLayerUsage({database(), uid(1)}), static_cast<std::uint32_t>(kLayerNeededByPlaceCursor));
    ASSERT_EQ(run(kShowLayerCmdBoss, {uid(2)}, 0), kSuccess);
    ASSERT_TRUE(session_->Undo());
    EXPECT_TRUE(cursor->NeedsLayer(uid(2)));
    cursor->Load(nullptr, 0);
    EXPECT_FALSE(cursor->IsLoaded());
    EXPECT_EQ(utils()->GetLayerUsage({database(), uid(1)}), 0u);
    EXPECT_EQ(utils()->GetLayerUsage({database(), uid(2)}), static_cast<std::uint32_t>(kLayerHoldsItems));
}

// Copying items to a layer: the duplicate command copies them onto the
// layer of the spread layer it names, its receiver gets the copies, and a move
// to a layer naming no items in the same sequence moves the copies.
TEST_F(Layers, DuplicatedItemsAreWhatTheFollowingMoveTakes) {
    InterfacePtr<IHierarchy> page(static_cast<IHierarchy*>(database()->Instantiate(uid(10), kHierarchyIID)));
    const std::int32_t before = page->GetChildCount();
    const UID items[] = {uid(100), uid(103)};
    InterfacePtr<ICommand> copy(CmdUtils::CreateCommand(kDuplicateCmdBoss));
    ASSERT_TRUE(copy);
    copy->SetTarget(database());
    InterfacePtr<ICopyCmdData> data(copy.get(), ICopyCmdData::kDefaultIID);
    ASSERT_TRUE(data);
    data->Set(copy.get(), UIDList{database(), items, 2},
              {database(), utils()->GetItemSpreadLayer({database(), uid(100)})}, 0);
    // A move naming no items; its error stays set, so the sequence rolls back.
    const auto moveTo = [&](UID layer) {
        InterfacePtr<ICommand> move(CmdUtils::CreateCommand(kMoveItemsToLayerCmdBoss));
        move->SetTarget(database());
        InterfacePtr<IUIDData>(move.get(), kUIDDataIID)->Set({database(), layer});
        CmdUtils::ProcessCommand(move.get());
        return move;
    };
    {
        CmdSequenceScope sequence;
        ASSERT_EQ(CmdUtils::ProcessCommand(copy.get()), kSuccess);
        moveTo(kInvalidUID);
        EXPECT_EQ(TSGetGlobalErrorCode(), kFailure) << "a move needs its layer";
    }
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(page->GetChildCount(), before) << "the failed move took the copies back";
    {
        CmdSequenceScope sequence;
        ASSERT_EQ(CmdUtils::ProcessCommand(copy.get()), kSuccess);
        ASSERT_EQ(copy->GetItemCount(), 2);
        const auto move = moveTo(uid(3));
        ASSERT_EQ(TSGetGlobalErrorCode(), kSuccess);
        EXPECT_EQ(move->GetItem(0), copy->GetItem(0));
    }
    EXPECT_EQ(page->GetChildCount(), before + 2);
    EXPECT_EQ(utils()->GetItemLayer({database(), copy->GetItem(0)}), uid(3));
    EXPECT_EQ(utils()->GetItemLayer({database(), copy->GetItem(1)}), uid(3));
    EXPECT_EQ(utils()->GetItemLayer({database(), uid(100)}), uid(2));
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(page->GetChildCount(), before);
    // Nothing to copy, or no spread layer to copy onto, fails; so does a
    // layer's part for guides, which takes no page items.
    data->Set(copy.get(), UIDList{database(), items, 0}, {database(), kInvalidUID}, 0);
    EXPECT_NE(CmdUtils::ProcessCommand(copy.get()), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    const InterfacePtr<ISpreadLayer> itemsPart(static_cast<ISpreadLayer*>(
        database()->Instantiate(utils()->GetItemSpreadLayer({database(), uid(100)}), kSpreadLayerIID)));
    ASSERT_TRUE(itemsPart);
    const InterfacePtr<ISpread> spread(
        static_cast<ISpread*>(database()->Instantiate(itemsPart->GetSpreadUID(), kSpreadIID)));
    ASSERT_TRUE(spread);
    const UIDRef guides{database(), spread->GetSpreadLayer(uid(2), kTrue)};
    data->Set(copy.get(), UIDList{database(), items, 2}, guides, 0);
    EXPECT_NE(CmdUtils::ProcessCommand(copy.get()), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(page->GetChildCount(), before);
}

// Observers may be told of a layer command before the host has done it: it
// answers pending until done, and stays pending when it failed.
TEST_F(Layers, ALayerCommandIsPendingUntilTheHostHasDoneIt) {
    const auto deleteCommand = [&](UID layer) {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kDeleteLayerCmdBoss));
        command->SetTarget(database());
        command->SetItemList(&layer, 1);
        return command;
    };
    const auto pending = [](ICommand* command) {
        const InterfacePtr<ICommandState> state(command, kCommandStateIID);
        return state ? state->IsPending() != kFalse : false;
    };
    const auto doomed = deleteCommand(uid(3));
    ASSERT_TRUE(InterfacePtr<ICommandState>(doomed.get(), kCommandStateIID));
    EXPECT_TRUE(pending(doomed.get()));
    ASSERT_EQ(CmdUtils::ProcessCommand(doomed.get()), kSuccess);
    EXPECT_FALSE(pending(doomed.get()));
    const auto refused = deleteCommand(uid(1));  // the host's own layer
    EXPECT_NE(CmdUtils::ProcessCommand(refused.get()), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_TRUE(pending(refused.get()));
}

// A copy that stops at an item it cannot copy (a text frame after a plain
// rectangle) fails as a whole: the rectangle copied before it is gone again,
// alone or inside the sequence a copy to a layer runs, and a move that follows
// finds no copies left to take.
constexpr const char* kWithTextFrame = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Art"}, {"uid": 2, "name": "Text"}],
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "rect": [0, 0, 10, 10], "layer": 1},
    {"uid": 101, "frame": [0, 0, 200, 100], "story": 300, "layer": 1}]}],
  "stories": [{"uid": 300, "paragraphs": ["Stays"]}]})";

class LayersWithText : public Layers {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kWithTextFrame, "text.json", document_, error)) << error;
    }
};

TEST_F(LayersWithText, ACopyStoppedByAnItemItCannotCopyLeavesNoCopies) {
    InterfacePtr<IHierarchy> page(static_cast<IHierarchy*>(database()->Instantiate(uid(10), kHierarchyIID)));
    ASSERT_EQ(page->GetChildCount(), 2);
    const UID items[] = {uid(100), uid(101)};
    const auto copyCommand = [&] {
        InterfacePtr<ICommand> copy(CmdUtils::CreateCommand(kDuplicateCmdBoss));
        copy->SetTarget(database());
        InterfacePtr<ICopyCmdData>(copy.get(), ICopyCmdData::kDefaultIID)
            ->Set(copy.get(), UIDList{database(), items, 2},
                  {database(), utils()->GetItemSpreadLayer({database(), uid(100)})}, 0);
        return copy;
    };
    const std::size_t steps = harness::Recorder::UndoStack().size();

    EXPECT_NE(CmdUtils::ProcessCommand(copyCommand().get()), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(page->GetChildCount(), 2);

    {
        CmdSequenceScope sequence;
        const auto copy = copyCommand();
        EXPECT_NE(CmdUtils::ProcessCommand(copy.get()), kSuccess);
        EXPECT_EQ(copy->GetItemCount(), 0) << "no copies handed on";
    }
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(page->GetChildCount(), 2);
    EXPECT_EQ(harness::Recorder::UndoStack().size(), steps) << "nothing to undo";

    // The next move naming no items has no copies of the failed run to take.
    EXPECT_NE(runLayerCommand(database(), kMoveItemsToLayerCmdBoss, {}, -1, uid(2)), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(utils()->GetItemLayer({database(), uid(100)}), uid(1));
}

}  // namespace
}  // namespace model_testing
