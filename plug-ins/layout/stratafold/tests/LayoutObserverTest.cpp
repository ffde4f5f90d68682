// The layout view's watch on its document's layers: the session hears whether
// drawing is blocked (every layer the panel lists is locked, or by the
// session's choice the active layer is hidden or locked) when that changes,
// and the first time it is found; the view draws again what changed; a
// deleted active layer hands over to the layer that takes its place.
#include "harness/DocumentBuilder.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/GuideSelection.h"
#include "lintel/ICommand.h"
#include "lintel/IDrawingBlocked.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ILayoutPreferences.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/LayoutViewRequests.h"
#include "panel/LayersPanelIDs.h"
#include "selection/ILayerSuite.h"
#include "tests/LayersPanelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace stratafold;

// Bottom first: Guides (the host's own, unlocked, not listed), Art, Text,
// Notes. Rows: Notes, Text, Art.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Guides", "user": false}, {"uid": 2, "name": "Art"},
             {"uid": 3, "name": "Text"}, {"uid": 4, "name": "Notes"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 2}]}]})";

// Runs a command on the layers, with its data set by `prepare`.
ErrorCode run(IDataBase* database, ClassID command, std::vector<UID> layers,
              const std::function<void(ICommand*)>& prepare = {}) {
    const InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(command));
    if (!cmd) return kFailure;
    cmd->SetTarget(database);
    cmd->SetItemList(layers.data(), static_cast<std::int32_t>(layers.size()));
    if (prepare) prepare(cmd.get());
    const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
    TSSetGlobalErrorCode(kSuccess);
    return result;
}

std::function<void(ICommand*)> yes(bool value) {
    return
        [value](ICommand* cmd) { InterfacePtr<IBoolData>(cmd, kBoolDataIID)->Set(value ? kTrue : kFalse); };
}

ErrorCode setBlockDrawingOnUnusableLayer(bool on) {
    const InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSetPreferenceCmdBoss));
    if (!cmd) return kFailure;
    InterfacePtr<IPreferenceCmdData>(cmd.get(), IPreferenceCmdData::kDefaultIID)
        ->Set(ILayoutPreferences::kDefaultIID, on ? kTrue : kFalse);
    const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
    TSSetGlobalErrorCode(kSuccess);
    return result;
}

InterfacePtr<ITSUnknown> frontView() {
    return InterfacePtr<ITSUnknown>(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
}

struct LayoutObserver : LayersPanelFixture {
    void SetUp() override {
        LayersPanelFixture::SetUp();
        open(kDocument);
    }
    // What the session was told so far, 1 for blocked.
    std::vector<int> reports() const {
        const InterfacePtr<IDrawingBlocked> told(GetExecutionContextSession(), IDrawingBlocked::kDefaultIID);
        std::vector<int> out;
        for (std::int32_t i = 0; told && i < told->CountReports(); ++i)
            out.push_back(told->GetReport(i) ? 1 : 0);
        return out;
    }
};

TEST_F(LayoutObserver, LockingEveryListedLayerBlocksDrawingOnceAndUnlockingOneFreesIt) {
    ASSERT_TRUE(InterfacePtr<IDrawingBlocked>(GetExecutionContextSession(), IDrawingBlocked::kDefaultIID));
    EXPECT_EQ(reports(), std::vector<int>{});
    clickCell(2, kPencilWidget);  // Art: the first finding, told although nothing is blocked
    EXPECT_EQ(reports(), std::vector<int>{0});
    clickCell(1, kPencilWidget);  // Text: no change to tell
    EXPECT_EQ(reports(), std::vector<int>{0});
    clickCell(0, kPencilWidget);  // Notes, the last: the host's own layer does not count
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text v l", "Art v l"}));
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
    clickCell(1, kEyeWidget);  // hiding changes no lock
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
    clickCell(1, kPencilWidget);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0}));
    clickCell(1, kPencilWidget);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text l", "Art v l"}));
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0, 1}));
}

// By the session's choice drawing stops while the active layer is hidden or
// locked; the choice itself, a hidden active layer and a locked layer made
// active are each told when they change the state.
TEST_F(LayoutObserver, TheSessionsChoiceBlocksDrawingOnAHiddenOrLockedActiveLayer) {
    ASSERT_EQ(active(), built.uid(4));  // Notes, the topmost
    ASSERT_EQ(setBlockDrawingOnUnusableLayer(true), kSuccess);
    EXPECT_EQ(reports(), std::vector<int>{0});
    ASSERT_EQ(run(built.database, kShowLayerCmdBoss, {built.uid(4)}, yes(false)), kSuccess);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
    ASSERT_EQ(run(built.database, kShowLayerCmdBoss, {built.uid(4)}, yes(true)), kSuccess);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(run(built.database, kLockLayerCmdBoss, {built.uid(2)}, yes(true)),
              kSuccess);  // Art, not active
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0}));
    ASSERT_EQ(run(built.database, kSetActiveLayerCmdBoss, {built.uid(2)}), kSuccess);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0, 1}));
    ASSERT_EQ(setBlockDrawingOnUnusableLayer(false), kSuccess);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0, 1, 0}));
    // Without the choice a hidden active layer blocks nothing.
    ASSERT_EQ(run(built.database, kShowLayerCmdBoss, {built.uid(2)}, yes(false)), kSuccess);
    EXPECT_EQ(reports(), (std::vector<int>{0, 1, 0, 1, 0}));
}

// Hiding or locking a layer lets go of its selected page items; a change of
// its guides, or any change while the selection works on guides, lets go of
// what lies among its guides, which holds no page item.
TEST_F(LayoutObserver, OnlyChangesThatConcernItsPageItemsLetGoOfThem) {
    const struct {
        const char* what;
        ClassID command;
        bool value, onGuides, kept;
    } cases[] = {
        {"hide", kShowLayerCmdBoss, false, false, false},
        {"lock", kLockLayerCmdBoss, true, false, false},
        {"hide guides", kShowGuidesCmdBoss, false, false, true},
        {"lock guides", kLockGuidesCmdBoss, true, false, true},
        {"hide, guides selected", kShowLayerCmdBoss, false, true, true},
        {"lock, guides selected", kLockLayerCmdBoss, true, true, true},
    };
    const auto selection = harness::QueryUtility<ISelectionUtils>();
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(built, {100}));  // on Art
        const InterfacePtr<ITSUnknown> manager(CreateObject(kAbstractSelectionBoss, kBossIID));
        InterfacePtr<IBoolData>(manager.get(), kGuideSelectionIID)->Set(c.onGuides ? kTrue : kFalse);
        ASSERT_EQ(run(built.database, c.command, {built.uid(2)}, yes(c.value)), kSuccess) << c.what;
        EXPECT_EQ(selection->CountSelected(), c.kept ? 1 : 0) << c.what;
        ASSERT_TRUE(session->Undo()) << c.what;
    }
}

InterfacePtr<ISessionContext> sessionContext() {
    return InterfacePtr<ISessionContext>(GetExecutionContextSession(), kSessionContextIID);
}

bool attachedToContext(IObserver* observer) {
    const InterfacePtr<ISubject> subject(sessionContext()->QueryContextSubject());
    return subject && subject->IsAttached(observer, kSessionContextIID);
}

// Only the view in front tells the session: what changed while another view
// (here none) was in front is told when this one is back, once.
TEST_F(LayoutObserver, TheViewBackInFrontTellsWhatChangedWhileItWasAway) {
    const InterfacePtr<ITSUnknown> view = frontView();
    clickCell(2, kPencilWidget);  // Art
    EXPECT_EQ(reports(), std::vector<int>{0});
    sessionContext()->SetContextView(nullptr);
    ASSERT_EQ(run(built.database, kLockLayerCmdBoss, {built.uid(3), built.uid(4)}, yes(true)), kSuccess);
    EXPECT_EQ(reports(), std::vector<int>{0});
    sessionContext()->SetContextView(view.get());
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
    sessionContext()->SetContextView(view.get());  // no change
    EXPECT_EQ(reports(), (std::vector<int>{0, 1}));
}

// The rows follow the layout view in front: with none, nothing tells them of
// a change; the view back in front shows what changed, and they follow it again.
TEST_F(LayoutObserver, TheRowsFollowTheLayoutViewInFront) {
    const InterfacePtr<ITSUnknown> view = frontView();
    ASSERT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v"}));
    sessionContext()->SetContextView(nullptr);
    ASSERT_EQ(run(built.database, kLockLayerCmdBoss, {built.uid(4)}, yes(true)), kSuccess);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v"}));
    sessionContext()->SetContextView(view.get());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text v", "Art v"}));
    ASSERT_EQ(run(built.database, kShowLayerCmdBoss, {built.uid(3)}, yes(false)), kSuccess);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text", "Art v"}));
    clickCell(2, kEyeWidget);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v l", "Text", "Art"}));
}

// Another document in front brings its own rows, which follow its changes;
// the first one back in front brings its rows back.
TEST_F(LayoutObserver, TheRowsShowTheDocumentInFront) {
    harness::BuiltDocument second;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(
        R"({"hostdoc": 1, "layers": [{"uid": 1, "name": "One"}, {"uid": 2, "name": "Two"}], "pages": [{"uid": 10}]})",
        "second.json", second, error))
        << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(second, {}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Two v", "One v"}));
    ASSERT_EQ(run(second.database, kLockLayerCmdBoss, {second.uid(1)}, yes(true)), kSuccess);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Two v", "One v l"}));
    ASSERT_TRUE(harness::DocumentBuilder::Select(built, {}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v"}));
    harness::DocumentBuilder::Close(second);
}

// Both observers hear of the context only while attached.
TEST_F(LayoutObserver, DetachingLetsGoOfTheContext) {
    const InterfacePtr<IObserver> layout(frontView().get(), kLayoutLayerListObserverIID);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(attachedToContext(layout.get()));
    layout->AutoDetach();
    EXPECT_FALSE(attachedToContext(layout.get()));
    layout->AutoAttach();
    EXPECT_TRUE(attachedToContext(layout.get()));

    const InterfacePtr<IObserver> rowsObserver(list().get(), IObserver::kDefaultIID);
    ASSERT_TRUE(rowsObserver);
    EXPECT_TRUE(attachedToContext(rowsObserver.get()));
    rowsObserver->AutoDetach();
    EXPECT_FALSE(attachedToContext(rowsObserver.get()));
    EXPECT_EQ(rows(), std::vector<std::string>{});
    rowsObserver->AutoAttach();
    EXPECT_TRUE(attachedToContext(rowsObserver.get()));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v"}));
}

struct Requested {
    std::int32_t kind;
    UID spreadLayer;
    bool operator==(const Requested&) const = default;
};

struct ViewRequests : LayoutObserver {
    std::vector<Requested> taken() const {
        const InterfacePtr<ILayoutViewRequests> log(frontView().get(), ILayoutViewRequests::kDefaultIID);
        std::vector<Requested> out;
        for (std::int32_t i = 0; log && i < log->CountRequests(); ++i) {
            const LayoutViewRequest asked = log->GetRequest(i);
            out.push_back({asked.kind, asked.spreadLayer});
            EXPECT_EQ(asked.value, 0);
        }
        log->ClearRequests();
        return out;
    }
    // The spread's part of the layer for its guides or its page items.
    UID part(UID layer, bool guides) const {
        const UIDRef spread =
            InterfacePtr<ILayoutControlData>(frontView().get(), ILayoutControlData::kDefaultIID)
                ->GetSpreadRef();
        const InterfacePtr<ISpread> found(
            static_cast<ISpread*>(built.database->Instantiate(spread.uid, kSpreadIID)));
        return found ? found->GetSpreadLayer(layer, guides ? kTrue : kFalse) : kInvalidUID;
    }
};

TEST_F(ViewRequests, TheViewDrawsAgainWhatEachLayerChangeShowsDifferently) {
    const UID text = built.uid(3), art = built.uid(2);
    const Requested reset{kLayoutViewReset, kInvalidUID}, update{kLayoutViewUpdated, kInvalidUID},
        invalidate{kLayoutViewInvalidated, kInvalidUID};
    const Requested guides{kLayoutViewLayerRedrawn, part(text, true)},
        items{kLayoutViewLayerRedrawn, part(text, false)};
    ASSERT_NE(guides.spreadLayer, kInvalidUID);
    ASSERT_NE(items.spreadLayer, kInvalidUID);
    taken();
    const UID artColour = layer(art)->GetColorUID();
    const struct {
        const char* what;
        ClassID command;
        UID layer;
        std::function<void(ICommand*)> prepare;
        std::vector<Requested> expected;
    } cases[] = {
        {"hide", kShowLayerCmdBoss, text, yes(false), {guides, items, reset, update}},
        {"show", kShowLayerCmdBoss, text, yes(true), {guides, items, reset, update}},
        {"hide guides", kShowGuidesCmdBoss, text, yes(false), {guides, reset, update}},
        {"colour",
         kSetLayerColorCmdBoss,
         text,
         [&](ICommand* cmd) {
             InterfacePtr<IUIDData>(cmd, kUIDDataIID)->Set({built.database, artColour});
         },
         {guides, items}},
        {"lock", kLockLayerCmdBoss, text, yes(true), {}},
        {"move",
         kMoveLayerCmdBoss,
         text,
         [&](ICommand* cmd) {
             InterfacePtr<IUIDData>(cmd, kUIDDataIID)->Set({built.database, art});
         },
         {invalidate}},
        {"delete", kDeleteLayerCmdBoss, built.uid(4), {}, {invalidate, reset, update}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(built.database, c.command, {c.layer}, c.prepare), kSuccess) << c.what;
        EXPECT_EQ(taken(), c.expected) << c.what;
    }
    // With three spreads shown, drawing all of the view again is quicker than each layer.
    const UID spreads[] = {guides.spreadLayer, items.spreadLayer, text};  // any three
    InterfacePtr<ILayoutControlData>(frontView().get(), ILayoutControlData::kDefaultIID)
        ->ShowSpreads(spreads, 3);
    ASSERT_EQ(run(built.database, kShowLayerCmdBoss, {art}, yes(false)), kSuccess);
    EXPECT_EQ(taken(), (std::vector<Requested>{invalidate, reset, update}));
    InterfacePtr<ILayoutControlData>(frontView().get(), ILayoutControlData::kDefaultIID)
        ->ShowSpreads(nullptr, 0);
}

// A delete told before the host has done it has taken nothing away yet: the
// view is left as it is until the delete is done.
TEST_F(ViewRequests, ADeleteToldBeforeItIsDoneIsLeftAlone) {
    const Requested reset{kLayoutViewReset, kInvalidUID}, update{kLayoutViewUpdated, kInvalidUID},
        invalidate{kLayoutViewInvalidated, kInvalidUID};
    const UID notes = built.uid(4);
    ASSERT_EQ(active(), notes);
    taken();
    const InterfacePtr<ICommand> remove(CmdUtils::CreateCommand(kDeleteLayerCmdBoss));
    ASSERT_TRUE(remove);
    remove->SetTarget(built.database);
    remove->SetItemList(&notes, 1);
    const InterfacePtr<ISubject> document(
        static_cast<ISubject*>(built.database->Instantiate(kRootUID, kSubjectIID)));
    document->Change(kLayersChangedMessage, kLayerListIID, remove.get());
    EXPECT_EQ(taken(), std::vector<Requested>{});
    EXPECT_EQ(active(), notes);
    ASSERT_EQ(CmdUtils::ProcessCommand(remove.get()), kSuccess);
    EXPECT_EQ(taken(), (std::vector<Requested>{invalidate, reset, update}));
}

// Bottom first: A, B, C, D; B active.
constexpr const char* kFourLayers = R"({"hostdoc": 1, "activeLayer": 2,
  "layers": [{"uid": 1, "name": "A"}, {"uid": 2, "name": "B"}, {"uid": 3, "name": "C"}, {"uid": 4, "name": "D"}],
  "pages": [{"uid": 10}]})";

struct DeletedActiveLayer : LayersPanelFixture {
    void SetUp() override {
        LayersPanelFixture::SetUp();
        open(kFourLayers);
    }
    ErrorCode remove(std::uint32_t described) {
        return run(built.database, kDeleteLayerCmdBoss, {built.uid(described)});
    }
    ErrorCode activate(std::uint32_t described) {
        return run(built.database, kSetActiveLayerCmdBoss, {built.uid(described)});
    }
};

// The layer that takes the deleted active one's place in the list becomes
// active (the row above it); past the top, or with two layers left, the bottom
// one. Deleting another layer leaves the active one.
TEST_F(DeletedActiveLayer, TheLayerThatTakesItsPlaceBecomesActive) {
    ASSERT_EQ(remove(2), kSuccess);  // B: C takes its place
    EXPECT_EQ(active(), built.uid(3));
    ASSERT_EQ(activate(4), kSuccess);
    ASSERT_EQ(remove(4), kSuccess);  // D, two left: the bottom one
    EXPECT_EQ(active(), built.uid(1));
    // The choice is part of the delete's undo step.
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(session->Undo());
    EXPECT_EQ(rows(), (std::vector<std::string>{"D v", "C v", "B v", "A v"}));
    EXPECT_EQ(active(), built.uid(2));
    ASSERT_EQ(remove(3), kSuccess);  // not the active one
    EXPECT_EQ(active(), built.uid(2));
    ASSERT_TRUE(session->Undo());
    ASSERT_EQ(activate(4), kSuccess);
    ASSERT_EQ(remove(4), kSuccess);  // the topmost: past the top, the bottom one
    EXPECT_EQ(active(), built.uid(1));
    EXPECT_EQ(rows(), (std::vector<std::string>{"C v", "B v", "A v"}));
    EXPECT_EQ(selected(), std::vector<std::int32_t>{2});
}

}  // namespace
