// The action data holder below the actions list shows the data panel of the
// selected action's kind, or none; the Sound panel loads the action's sound
// and play option and writes a change back as one step, leaving the action's
// volume and synchronous flag as they were.
#include "BehaviorNodeID.h"
#include "EventListData.h"
#include "KnobwellSampleContract.h"
#include "TestParts.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/CommandData.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IIntData.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/TestDepth.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ks = knobwell_sample;
using harness::HostSession;
using knobwell::BehaviorNodeID;

constexpr std::int32_t kClick = 87555, kDown = 87554;
constexpr std::int32_t kSoundKind = 0x1561B, kExitKind = 0x1560D, kCloseKind = 0x1560C, kNoAction = 0x15600;
// The kinds with a panel, in the registry's order of their providers: the
// page steps, Go To URL, Go To Page, Movie, Show/Hide Buttons, Open File,
// Close, Exit, Go To Anchor, the two view steps, View Zoom and Sound.
const std::vector<std::int32_t> kPanelKinds{0x15601, 0x15602, 0x15603, 0x15604,    0x15605,   0x1561C,
                                            0x15606, 0x15607, 0x1560B, kCloseKind, kExitKind, 0x15617,
                                            0x15618, 0x15619, 0x1561A, kSoundKind};
// A kind no document description names, whose actions have no panel.
constexpr std::int32_t kKindWithoutPanel = 0x15608;
// The Movie panel's option list shares its ID with the Sound panel's: both
// are looked for in the Sound panel.
constexpr WidgetID kSoundList = 0x1592F, kOptionList = 0x1592C;
constexpr TSIID kKindIID{0x1002}, kActionIID{0x1004};
// "Go" on a click: pause "Chime" (half volume, synchronous), exit, go to a
// URL (a kind without a data panel), stop a sound that names the button
// itself, not a sound. On mouse down it closes. "Stop" has no action.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Panels",
  "sounds": [{"uid": 30, "name": "Chime"}, {"uid": 31, "name": "Gong"}, {"uid": 32, "name": "Bell"}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "sound", "sound": 30, "play": 2, "volume": 0.5, "synchronous": true},
                {"kind": "exit"}, {"kind": "url", "url": "https://example.org/"},
                {"kind": "sound", "sound": 20, "play": 1}],
      "down": [{"kind": "close"}]}},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]},
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";
constexpr std::uint32_t kGo = 20, kStop = 21, kPlain = 22;
enum Row { kChime, kExit, kURL, kNotASound };

class ActionDataPanels : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "panels.json", document, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
        ASSERT_NE(ui.ShowPanel(ks::kActionsPanel), nullptr);
        harness::Ui::RunMessages();
        chooseEvent(kClick);
    }
    void TearDown() override {
        ui.HidePanel(ks::kActionsPanel);
        harness::DocumentBuilder::Close(document);
        EXPECT_EQ(session.Stop(), "");
    }

    InterfacePtr<ITSUnknown> widget(WidgetID id) const { return ui.FindWidget(ks::kActionsPanel, id); }
    template <class I>
    InterfacePtr<I> part(WidgetID id, TSIID iid = I::kDefaultIID) const {
        return InterfacePtr<I>(widget(id), iid);
    }
    void chooseEvent(std::int32_t event) {
        const auto events =
            part<IListControlDataOf<knobwell::EventListRow>>(ks::kEventList, IListControlData::kDefaultIID);
        ASSERT_TRUE(events);
        for (std::int32_t i = 0; i < events->Length(); ++i)
            if (events->Get(i).second == event) {
                part<IDropDownListController>(ks::kEventList)->Select(i);
                harness::Ui::RunMessages();
                return;
            }
        FAIL() << "no event " << event;
    }
    void selectRow(int row) {
        const auto tree = part<ITreeViewController>(ks::kActionsTree);
        tree->DeselectAll(kFalse, kFalse);
        tree->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kAction, row));
        harness::Ui::RunMessages();
    }
    // The kinds of the holder's panels, in order, and which one shows (0: none).
    std::vector<std::int32_t> holderKinds() const {
        std::vector<std::int32_t> kinds;
        const auto panels = part<IPanelControlData>(ks::kDataHolder);
        for (std::int32_t n = 0; panels && n < panels->Length(); ++n) {
            const InterfacePtr<IIntData> kind(panels->GetWidget(n), kKindIID);
            kinds.push_back(kind ? kind->Get() : -1);
        }
        return kinds;
    }
    // A widget of the holder's Sound panel, shown or not.
    template <class I>
    InterfacePtr<I> soundPart(WidgetID id, TSIID iid = I::kDefaultIID) const {
        const auto panels = part<IPanelControlData>(ks::kDataHolder);
        for (std::int32_t n = 0; panels && n < panels->Length(); ++n) {
            const InterfacePtr<IIntData> kind(panels->GetWidget(n), kKindIID);
            const InterfacePtr<IPanelControlData> sound(panels->GetWidget(n), IPanelControlData::kDefaultIID);
            if (kind && kind->Get() == kSoundKind && sound)
                return InterfacePtr<I>(sound->FindWidget(id), iid);
        }
        return {};
    }
    std::vector<std::int32_t> shownKinds() const {
        std::vector<std::int32_t> shown;
        const auto panels = part<IPanelControlData>(ks::kDataHolder);
        for (std::int32_t n = 0; panels && n < panels->Length(); ++n) {
            const InterfacePtr<IControlView> view(panels->GetWidget(n), IControlView::kDefaultIID);
            const InterfacePtr<IIntData> kind(panels->GetWidget(n), kKindIID);
            if (view && view->IsVisible()) shown.push_back(kind ? kind->Get() : -1);
        }
        return shown;
    }
    std::int32_t panelKind() const {
        const InterfacePtr<IIntData> kind(ui.FindWidget(ks::kActionsPanel, ks::kActionsPanel), kKindIID);
        return kind ? kind->Get() : -1;
    }
    UID panelAction() const {
        const InterfacePtr<IUIDData> action(ui.FindWidget(ks::kActionsPanel, ks::kActionsPanel), kActionIID);
        return action ? action->Get().uid : UID(12345);
    }
    static InterfacePtr<IBehaviorSuite> suite() { return harness::QuerySelectionSuite<IBehaviorSuite>(); }
    UID actionAt(int row) const { return suite()->GetNthBehavior(kClick, row); }
    InterfacePtr<IBehaviorData> dataOf(UID action) const {
        return InterfacePtr<IBehaviorData>(
            action == kInvalidUID
                ? nullptr
                : static_cast<IBehaviorData*>(document.database->Instantiate(action, kBehaviorDataIID)));
    }
    InterfacePtr<IBehaviorData> data(int row) const { return dataOf(actionAt(row)); }
    // The provider of the action kind, as the session's registry lists it; counted.
    static ITSUnknown* kindProvider(std::uint32_t kind) {
        const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
        for (std::int32_t n = 0; n < registry->GetServiceProviderCount(kBehaviorKindService); ++n) {
            InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kBehaviorKindService, n));
            const InterfacePtr<IBehaviorData> data(provider, kBehaviorDataIID);
            if (data && data->GetKind() == ClassID(kind)) return provider.forget();
        }
        return nullptr;
    }
    std::vector<UID> sounds() const {
        const InterfacePtr<ISoundList> list(
            static_cast<ISoundList*>(document.database->Instantiate(kRootUID, kSoundListIID)));
        return list ? list->GetSounds() : std::vector<UID>();
    }
    std::vector<std::wstring> soundNames() const {
        std::vector<std::wstring> names;
        const auto list = soundPart<IListControlData>(kSoundList);
        for (std::int32_t n = 0; list && n < list->Length(); ++n)
            names.push_back(list->GetRowText(n).GrabTString());
        return names;
    }
    // Seeded random steps, each followed by the checks that list, panel and
    // model agree.
    void storm(int steps, unsigned seed);
    std::int32_t chosen(WidgetID list) const {
        return soundPart<IDropDownListController>(list)->GetSelected();
    }
    // As a user picks an entry of one of the Sound panel's drop-downs.
    void choose(WidgetID list, std::int32_t index) {
        soundPart<IDropDownListController>(list)->Select(index);
        harness::Ui::RunMessages();
    }

    HostSession session{{HostSession::plugin(L"Knobwell.dll"), HostSession::plugin(L"KnobwellSample.dll")}};
    harness::BuiltDocument document;
    harness::Ui ui;
};

TEST_F(ActionDataPanels, TheHolderHoldsOneHiddenPanelPerKindThatHasOne) {
    // The kinds' providers in the registry's order; kinds whose panel the
    // plug-in cannot make have none.
    EXPECT_EQ(holderKinds(), kPanelKinds);
    // Hiding and showing the panel again reads a new view with a holder of its own.
    ui.HidePanel(ks::kActionsPanel);
    ASSERT_NE(ui.ShowPanel(ks::kActionsPanel), nullptr);
    harness::Ui::RunMessages();
    EXPECT_EQ(holderKinds(), kPanelKinds);
}

TEST_F(ActionDataPanels, TheSelectedActionsKindShowsItsPanelAlone) {
    const struct {
        int row;
        std::vector<std::int32_t> shown;
        std::int32_t kind;
    } cases[] = {
        {kChime, {kSoundKind}, kSoundKind},
        {kExit, {kExitKind}, kExitKind},
        {kURL, {0x15605}, 0x15605},
        {kNotASound, {kSoundKind}, kSoundKind},
        {kNotASound + 1, {}, kKindWithoutPanel},  // added below
    };
    const InterfacePtr<ITSUnknown> withoutPanel(kindProvider(kKindWithoutPanel));
    UID added = kInvalidUID;
    ASSERT_EQ(suite()->AddBehaviorOfKind(kClick, withoutPanel.get(), &added), kSuccess);
    harness::Ui::RunMessages();
    ASSERT_EQ(actionAt(kNotASound + 1), added);
    for (const auto& c : cases) {
        selectRow(c.row);
        EXPECT_EQ(shownKinds(), c.shown) << c.row;
        EXPECT_EQ(panelKind(), c.kind) << c.row;
        EXPECT_EQ(panelAction(), actionAt(c.row)) << c.row;
    }
    // Another event's action, then the empty row of a button without actions.
    chooseEvent(kDown);
    EXPECT_EQ(shownKinds(), (std::vector<std::int32_t>{kCloseKind}));
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kStop}));
    harness::Ui::RunMessages();
    EXPECT_EQ(shownKinds(), std::vector<std::int32_t>{});
    EXPECT_EQ(panelKind(), kNoAction);
    EXPECT_EQ(panelAction(), kInvalidUID);
}

TEST_F(ActionDataPanels, TheSoundPanelLoadsTheActionsSoundAndOption) {
    selectRow(kChime);
    EXPECT_EQ(soundNames(), (std::vector<std::wstring>{L"Chime", L"Gong", L"Bell"}));
    EXPECT_EQ(chosen(kSoundList), 0);
    EXPECT_EQ(chosen(kOptionList), 2);  // Pause
    const auto options = soundPart<IListControlData>(kOptionList);
    ASSERT_EQ(options->Length(), 4);
    const auto rows =
        soundPart<IListControlDataOf<knobwell::EventListRow>>(kOptionList, IListControlData::kDefaultIID);
    EXPECT_EQ(std::wstring(rows->Get(3).first.GrabTString()), L"$$$/Dialog/Behaviors/Sound/Resume");
    EXPECT_EQ(rows->Get(3).second, 3);
    // The list shows the chosen option's text, not its key.
    const auto view = soundPart<IControlView>(kOptionList);
    ASSERT_TRUE(view);
    const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(200, 20));
    const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(bitmap.get()));
    view->Draw(port.get());
    std::string log(static_cast<std::size_t>(LintelRecordingPortLog(port.get(), nullptr, 0)) + 1, '\0');
    LintelRecordingPortLog(port.get(), log.data(), static_cast<std::int32_t>(log.size()));
    EXPECT_NE(log.find("show \"Pause\""), std::string::npos) << log;
    // A sound the document does not hold: no sound chosen.
    selectRow(kNotASound);
    EXPECT_EQ(chosen(kSoundList), -1);
    EXPECT_EQ(chosen(kOptionList), 1);  // Stop
}

TEST_F(ActionDataPanels, ASoundChangeIsOneStepThatKeepsVolumeAndSynchronous) {
    selectRow(kChime);
    const auto chime = data(kChime);
    const struct {
        WidgetID list;
        std::int32_t index;
        std::int32_t steps;  // undo steps it adds
        std::int32_t sound, option;
    } cases[] = {
        {kSoundList, 0, 0, 0, 2},   // the sound it has: nothing written
        {kOptionList, 2, 0, 0, 2},  // the option it has
        {kSoundList, 1, 1, 1, 2},   // another sound writes the option too
        {kOptionList, 3, 1, 1, 3}, {kSoundList, 2, 1, 2, 3},
    };
    for (const auto& c : cases) {
        const std::int32_t before = LintelUndoCount();
        choose(c.list, c.index);
        EXPECT_EQ(LintelUndoCount(), before + c.steps) << c.index;
        EXPECT_EQ(chime->GetSound(), sounds()[static_cast<std::size_t>(c.sound)]) << c.index;
        EXPECT_EQ(chime->GetPlayOption(), c.option) << c.index;
        EXPECT_EQ(chime->GetVolume(), 0.5) << c.index;
        EXPECT_TRUE(chime->IsSynchronous()) << c.index;
        EXPECT_TRUE(chime->IsEnabled()) << c.index;
    }
    // Undo gives the earlier sound back, and the panel shows it.
    ASSERT_TRUE(session.Undo());
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
    harness::Ui::RunMessages();
    selectRow(kChime);
    EXPECT_EQ(chime->GetSound(), sounds()[1]);
    EXPECT_EQ(chosen(kSoundList), 1);
    EXPECT_EQ(chosen(kOptionList), 3);
}

TEST_F(ActionDataPanels, ANonSoundIsReplacedByNoneWhenTheOptionChanges) {
    selectRow(kNotASound);
    const auto action = data(kNotASound);
    const std::int32_t before = LintelUndoCount();
    choose(kOptionList, 0);
    EXPECT_EQ(LintelUndoCount(), before + 1);
    EXPECT_EQ(action->GetSound(), kInvalidUID);
    EXPECT_EQ(action->GetPlayOption(), 0);
}

TEST_F(ActionDataPanels, AnotherActionsPanelWritesNothing) {
    // Exit has no settings; choosing in the hidden Sound panel reaches no one.
    selectRow(kExit);
    const std::int32_t before = LintelUndoCount();
    choose(kOptionList, 3);
    EXPECT_EQ(LintelUndoCount(), before);
    EXPECT_EQ(data(kChime)->GetPlayOption(), 2);
}

// The panel keeps naming an action another panel or an undo has deleted: a
// change of the shown panel then writes nothing and breaks nothing.
TEST_F(ActionDataPanels, AStoredReferenceToADeletedActionWritesNothing) {
    selectRow(kChime);
    const UID chime = actionAt(kChime);
    const InterfacePtr<IUIDData> current(ui.FindWidget(ks::kActionsPanel, ks::kActionsPanel), kActionIID);
    ASSERT_EQ(suite()->DeleteBehavior(chime), kSuccess);
    harness::Ui::RunMessages();
    selectRow(kNotASound - 1);  // the action that was last, now one up
    ASSERT_EQ(shownKinds(), (std::vector<std::int32_t>{kSoundKind}));
    current->Set(UIDRef{document.database, chime});
    const std::int32_t before = LintelUndoCount();
    choose(kOptionList, 3);
    choose(kSoundList, 1);
    EXPECT_EQ(LintelUndoCount(), before);
    EXPECT_EQ(suite()->CountBehaviors(kClick), 3);
}

// Seeded random steps of a user and of other panels; after each, the list
// shows the chosen event's actions, at most the selected action's panel
// shows, and a panel wrote only when it changed something.
TEST_F(ActionDataPanels, AStormOfStepsKeepsListAndPanelInStep) {
    storm(testing_support::testDepth(80, 4000), 20261215);
}

// A second provider of Click, nameless, and one of Mouse Down under another
// name: the Event list still offers each event once.
class SecondEvent final : public CTSUnknown<IEventInfo> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetEventName() const override { return TSString(); }
    std::int32_t GetEventNumber() const override { return kClick; }
};
class RenamedEvent final : public CTSUnknown<IEventInfo> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetEventName() const override { return TSString(L"Pressed"); }
    std::int32_t GetEventNumber() const override { return kDown; }
};
class EventProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return kBehaviorEventService; }
};

TEST_F(ActionDataPanels, NamelessAndDuplicateEventsKeepTheStormInStep) {
    using knobwell_testing::defineClass;
    using knobwell_testing::registerPart;
    ASSERT_TRUE(registerPart<EventProvider>(0xFE7821) && registerPart<SecondEvent>(0xFE7822) &&
                registerPart<RenamedEvent>(0xFE7823));
    ASSERT_TRUE(defineClass(0xFE7830,
                            {kServiceProviderIID.Get(), 0xFE7821, IEventInfo::kDefaultIID.Get(), 0xFE7822}));
    ASSERT_TRUE(defineClass(0xFE7831,
                            {kServiceProviderIID.Get(), 0xFE7821, IEventInfo::kDefaultIID.Get(), 0xFE7823}));
    LintelCollectServices();
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kStop}));
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
    const auto events =
        part<IListControlDataOf<knobwell::EventListRow>>(ks::kEventList, IListControlData::kDefaultIID);
    std::vector<std::int32_t> offered;
    for (std::int32_t i = 0; events && i < events->Length(); ++i) offered.push_back(events->Get(i).second);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kClick), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kDown), 1);
    chooseEvent(kDown);
    EXPECT_EQ(part<IPanelControlData>(ks::kActionsTree)->Length(), 1) << "Mouse Down's one action";
    storm(testing_support::testDepth(30, 1500), 7);
}

// A thousand actions on one event: all listed, the last selected with its
// panel, and the storm keeps them in step.
TEST_F(ActionDataPanels, AThousandActionsOnOneEventKeepTheStormInStep) {
    std::string description = R"({"hostdoc": 1, "name": "Many", "sounds": [{"uid": 30, "name": "Chime"}],
      "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
        {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {"click": [)";
    for (int n = 0; n < 1000; ++n)
        description += n % 2 ? R"({"kind": "close"},)" : R"({"kind": "sound", "sound": 30},)";
    description.back() = ']';
    description += R"(}}, {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20]},
        {"uid": 22, "rect": [0, 0, 50, 50]}]}]})";
    harness::DocumentBuilder::Close(document);
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(description, "many.json", document, error)) << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
    chooseEvent(kClick);
    ASSERT_EQ(part<IPanelControlData>(ks::kActionsTree)->Length(), 1000);
    const auto tree = part<ITreeViewController>(ks::kActionsTree);
    ASSERT_EQ(tree->CountSelectedItems(), 1);
    EXPECT_EQ(tree->GetNthSelectedItem(0), NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kAction, 999));
    EXPECT_EQ(shownKinds(), std::vector<std::int32_t>{kCloseKind});
    storm(testing_support::testDepth(12, 600), 1000);
}

void ActionDataPanels::storm(int steps, unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](std::int32_t count) {
        return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(count));
    };
    const std::uint32_t items[] = {kGo, kStop, kPlain};
    const std::uint32_t kinds[] = {0x1561B, 0x1560D, 0x1560C, 0x15605};
    const auto event = [&] {
        const auto events =
            part<IListControlDataOf<knobwell::EventListRow>>(ks::kEventList, IListControlData::kDefaultIID);
        const std::int32_t at = part<IDropDownListController>(ks::kEventList)->GetSelected();
        return at >= 0 && at < events->Length() ? static_cast<std::int32_t>(events->Get(at).second) : -1;
    };
    const auto count = [&] {
        const auto behaviors = suite();
        return behaviors && behaviors->CanEditBehaviors() ? behaviors->CountBehaviors(event()) : 0;
    };
    for (int step = 0; step < steps; ++step) {
        const auto behaviors = suite();
        const std::int32_t actions = count();
        switch (pick(8)) {
        case 0:
            ASSERT_TRUE(harness::DocumentBuilder::Select(document, {items[pick(3)]}));
            break;
        case 1:
            chooseEvent(pick(2) ? kClick : kDown);
            break;
        case 2:
            if (actions > 0) selectRow(pick(actions));
            break;
        case 3:
            if (behaviors && event() >= 0) {
                const InterfacePtr<ITSUnknown> kind(kindProvider(kinds[pick(4)]));
                UID made = kInvalidUID;
                behaviors->AddBehaviorOfKind(event(), kind.get(), &made);
            }
            break;
        case 4:
            if (behaviors && actions > 0)
                behaviors->DeleteBehavior(behaviors->GetNthBehavior(event(), pick(actions)));
            break;
        case 5:
        case 6: {
            const WidgetID list = pick(2) ? kSoundList : kOptionList;
            const UID shown = panelAction();
            const auto action = dataOf(shown);
            BehaviorSettings before, after;
            if (action) action->GetSettings(&before);
            const std::int32_t steps = LintelUndoCount();
            choose(list, pick(soundPart<IListControlData>(list)->Length() + 1) - 1);
            if (action) action->GetSettings(&after);
            EXPECT_EQ(LintelUndoCount() != steps, before != after) << step;
            break;
        }
        default:
            if (pick(2) ? session.Undo() : session.Redo()) {
                ASSERT_TRUE(harness::DocumentBuilder::Select(document, {items[pick(3)]}));
            }
            break;
        }
        harness::Ui::RunMessages();

        // The rows: one per action of the chosen event, or the empty row.
        const auto rows = part<IPanelControlData>(ks::kActionsTree);
        const std::int32_t now = count();
        ASSERT_EQ(rows->Length(), now > 0 ? now : 1) << step;
        for (std::int32_t n = 0; n < rows->Length(); ++n) {
            const InterfacePtr<INodeIDData> node(rows->GetWidget(n), INodeIDData::kDefaultIID);
            const NodeID id = node ? node->Get() : NodeID();
            const auto* own = id.As<BehaviorNodeID>();
            ASSERT_TRUE(own) << step;
            EXPECT_EQ(own->GetKind(), now > 0 ? BehaviorNodeID::kAction : BehaviorNodeID::kEmpty) << step;
        }
        // At most one panel, the one of the selected action's kind.
        const auto shown = shownKinds();
        ASSERT_LE(shown.size(), 1u) << step;
        const auto selected = dataOf(panelAction());
        if (!shown.empty()) {
            ASSERT_TRUE(selected) << step;
            EXPECT_EQ(shown.front(), static_cast<std::int32_t>(selected->GetKind().Get())) << step;
        }
    }
}

}  // namespace
