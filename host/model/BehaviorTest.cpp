// The behaviour plug-in the model plays: its event and action-kind providers
// as the session's service registry lists them, and the selection's suite that
// adds actions and turns them on or off, each change one undoable command.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/ISelection.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"
#include "testing/BehaviorTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One button with an action on a click (mouse down), another without actions, a plain item.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Actions", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20],
     "events": {"down": [{"kind": "next"}]}},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]},
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";
// The uids of the three items in kDocument.
constexpr std::uint32_t kGo = 20, kStop = 21, kPlain = 22;
// In hexadecimal these are 0x15603 and 0x15602, so kClick is the first of the event numbers that
// the provider test walks through. The document's "down" list is read back at kClick.
constexpr std::int32_t kRelease = 87555, kClick = 87554;
constexpr std::uint32_t kGoToURL = 0x15605, kOpenFile = 0x1560B;

// Nothing is selected by SetUp, so a test has to call select() before it uses suite(), which looks
// the suite up from the current selection at each call.
class BehaviorModel : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "actions.json", document_, error)) << error;
    }
    void TearDown() override {
        // The document goes before the session it was opened in; an empty text from Stop means
        // that it had nothing to report.
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    // The assertion leaves only this helper: after a failed selection the test is marked as failed
    // but goes on running.
    void select(const std::vector<std::uint32_t>& described) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, described));
    }
    // Found through the execution context and not through session_, so it works only while the
    // session runs.
    static InterfacePtr<IServiceRegistry> registry() {
        return InterfacePtr<IServiceRegistry>(GetExecutionContextSession(), UseDefaultIID());
    }
    // Fetches the service's provider at the index, then asks it for the interface. The template
    // type and iid must name the same interface, since nothing here checks that they agree. The
    // tests assert the result before using it.
    template <class I>
    static InterfacePtr<I> provider(ServiceID service, std::int32_t index, TSIID iid) {
        const InterfacePtr<ITSUnknown> boss(registry()->QueryNthServiceProvider(service, index));
        return InterfacePtr<I>(boss, iid);
    }
    // The provider of the action kind, from the registry as a plug-in finds it.
    static InterfacePtr<ITSUnknown> kindProvider(std::uint32_t kind) {
        return behavior_testing::KindProvider(kind);
    }
    static InterfacePtr<IBehaviorSuite> suite() { return harness::QuerySelectionSuite<IBehaviorSuite>(); }
    static std::string lastStepName() { return behavior_testing::LastStepName(); }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(BehaviorModel, ProvidersTellEachEventOnceAndEachKindOnce) {
    const auto services = registry();
    // Every event the plug-in defines, in the order of their numbers, each
    // accepted by a button.
    select({kStop});
    // Keyed by event number, so a number told twice makes the emplace below report false.
    std::map<std::int32_t, std::wstring> events;
    for (std::int32_t n = 0; n < services->GetServiceProviderCount(kBehaviorEventService); ++n) {
        const auto info = provider<IEventInfo>(kBehaviorEventService, n, kEventInfoIID);
        ASSERT_TRUE(info) << n;
        // Index and number run together: index 0 is 0x15602 and index 13 is 0x1560F, which makes
        // the 14 events counted below.
        EXPECT_EQ(info->GetEventNumber(), 0x15602 + n);
        // The answer depends on the selection, which is why Stop was selected first.
        EXPECT_TRUE(suite()->AcceptsEvent(info.get())) << n;
        EXPECT_TRUE(events.emplace(info->GetEventNumber(), info->GetEventName().GrabTString()).second);
    }
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(events.rbegin()->first, 0x1560F);
    EXPECT_EQ(events[kRelease], L"On Release");
    // Collects the names to find repeated ones, as the map above only rules out repeated numbers.
    std::set<std::wstring> names;
    for (const auto& [number, name] : events) {
        EXPECT_FALSE(name.empty()) << number;
        EXPECT_TRUE(names.insert(name).second) << number;
    }
    // An action goes on the last of them as on any other.
    UID made = kInvalidUID;
    ASSERT_EQ(suite()->AddBehaviorOfKind(0x1560F, kindProvider(kGoToURL).get(), &made), kSuccess);
    EXPECT_EQ(suite()->GetNthBehavior(0x1560F, 0), made);

    // The kinds' registration order is not tested; they are sorted before they are compared.
    std::vector<std::uint32_t> kinds;
    for (std::int32_t n = 0; n < services->GetServiceProviderCount(kBehaviorKindService); ++n) {
        const auto data = provider<IBehaviorData>(kBehaviorKindService, n, kBehaviorDataIID);
        ASSERT_TRUE(data) << n;
        kinds.push_back(data->GetKind().Get());
    }
    std::sort(kinds.begin(), kinds.end());
    // From 0x15601 to 0x1561C there are 28 numbers. With 28 kinds, these two ends and no
    // neighbours alike, each number in the range is present exactly once.
    ASSERT_EQ(kinds.size(), 28u);
    EXPECT_EQ(kinds.front(), 0x15601u);
    EXPECT_EQ(kinds.back(), 0x1561Cu);
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end());
}

// A kind's provider and its actions tell the same name; kinds the documents
// never hold have a plain one.
TEST_F(BehaviorModel, KindsAndTheirActionsTellTheKindsName) {
    // A name is stored as a "$$$/" key and becomes readable only by translation. The second case
    // has a slash inside its readable part, so cutting the key at its last slash would give "Hide
    // Fields" and fail.
    const struct {
        std::uint32_t kind;
        const wchar_t* name;
        const wchar_t* shown;  // the name as the host translates it
    } kCases[] = {{kGoToURL, L"$$$/Forms Action/Go To URL", L"Go To URL"},
                  {0x15607, L"$$$/Forms Action/Show/Hide Fields", L"Show/Hide Fields"},
                  {0x15603, L"$$$/Forms Action/Go To Next Page", L"Go To Next Page"},
                  {kOpenFile, L"$$$/Panel/Action", L"Action"}};  // the buttons plug-in's text
    select({kStop});
    for (const auto& test : kCases) {
        const auto provider = kindProvider(test.kind);
        const InterfacePtr<IBehaviorData> kind(provider, kBehaviorDataIID);
        ASSERT_TRUE(kind) << test.kind;
        EXPECT_EQ(std::wstring(kind->GetName().GrabTString()), test.name) << test.kind;
        // Translate changes the string in place, so it works on a copy. The action's name is
        // compared with the untranslated key further down.
        TSString shown = kind->GetName();
        shown.Translate();
        EXPECT_EQ(ToWide(shown), test.shown) << test.kind;
        UID made = kInvalidUID;
        // The actions pile up on the same button from case to case, so each is fetched by the UID
        // handed back and not by its index.
        ASSERT_EQ(suite()->AddBehaviorOfKind(kRelease, provider.get(), &made), kSuccess);
        const InterfacePtr<IBehaviorData> action(
            static_cast<IBehaviorData*>(document_.database->Instantiate(made, kBehaviorDataIID)));
        ASSERT_TRUE(action);
        EXPECT_EQ(std::wstring(action->GetName().GrabTString()), test.name) << test.kind;
    }
}

TEST_F(BehaviorModel, SuiteSpeaksOfOneSelectedButton) {
    // Index 0 is the click event, which a single selected button accepts.
    const auto click = provider<IEventInfo>(kBehaviorEventService, 0, kEventInfoIID);
    ASSERT_TRUE(click);
    // Only exactly one button will do: a plain item, two buttons and an empty selection are all
    // turned down.
    const struct {
        std::vector<std::uint32_t> selected;
        bool canEdit;
    } cases[] = {{{kGo}, true}, {{kPlain}, false}, {{kGo, kStop}, false}, {{}, false}};
    for (const auto& c : cases) {
        select(c.selected);
        const auto behaviors = suite();
        // A selection may have no suite at all or one that refuses; both count as not editable
        // here.
        const bool canEdit = behaviors && behaviors->CanEditBehaviors();
        EXPECT_EQ(canEdit, c.canEdit) << c.selected.size();
        EXPECT_EQ(behaviors && behaviors->AcceptsEvent(click.get()), c.canEdit) << c.selected.size();
        if (behaviors) {
            EXPECT_FALSE(behaviors->AcceptsEvent(nullptr));
        }
    }
    select({kGo});
    EXPECT_EQ(suite()->CountBehaviors(kClick), 1);
    EXPECT_EQ(suite()->CountBehaviors(kRelease), 0);
    // The click event has one action, so index 1 is just past the end. It gives the invalid UID
    // and not an error.
    EXPECT_EQ(suite()->GetNthBehavior(kClick, 1), kInvalidUID);
}

TEST_F(BehaviorModel, AddingAnActionIsOneUndoableCommand) {
    select({kStop});
    UID made = kInvalidUID;
    // The caller names the kind by passing its provider, and gets the new action's UID through the
    // last argument.
    ASSERT_EQ(suite()->AddBehaviorOfKind(kRelease, kindProvider(kGoToURL).get(), &made), kSuccess);
    ASSERT_NE(made, kInvalidUID);
    EXPECT_EQ(lastStepName(), "Add Action");
    EXPECT_EQ(suite()->CountBehaviors(kRelease), 1);
    EXPECT_EQ(suite()->GetNthBehavior(kRelease, 0), made);
    const InterfacePtr<IBehaviorData> data(
        static_cast<IBehaviorData*>(document_.database->Instantiate(made, kBehaviorDataIID)));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetKind(), ClassID(kGoToURL));
    // A new action starts enabled.
    EXPECT_TRUE(data->IsEnabled());

    // A second action goes after the first.
    UID second = kInvalidUID;
    ASSERT_EQ(suite()->AddBehaviorOfKind(kRelease, kindProvider(kOpenFile).get(), &second), kSuccess);
    EXPECT_EQ(suite()->GetNthBehavior(kRelease, 1), second);

    // Each add was a step of its own, so it takes two undos to empty the event.
    ASSERT_NE(LintelUndo(), 0);
    ASSERT_NE(LintelUndo(), 0);
    select({kStop});
    EXPECT_EQ(suite()->CountBehaviors(kRelease), 0);
}

TEST_F(BehaviorModel, NothingIsMadeWithoutAKnownKindOrEvent) {
    select({kStop});
    // The step count is taken up front, so that refused calls can be shown to leave nothing to
    // undo.
    const std::int32_t stepsBefore = LintelUndoCount();
    // A real provider from the registry, but of the event service, so it names no action kind.
    const auto notAKind = provider<IEventInfo>(kBehaviorEventService, 0, kEventInfoIID);
    const auto goToURL = kindProvider(kGoToURL);
    // The third event, 0x15601, lies just below the first event number, 0x15602, although the same
    // number is valid as a kind.
    const struct {
        std::int32_t event;
        ITSUnknown* provider;
    } cases[] = {
        {kRelease, nullptr},         // no provider: nothing, not an empty action
        {kRelease, notAKind.get()},  // a provider of something else
        {0x15601, goToURL.get()},    // not an event
        {-1, goToURL.get()},
    };
    for (const auto& c : cases) {
        // Starts as a UID other than the invalid one, so the check below proves that a refused
        // call resets it.
        UID made{99};
        EXPECT_NE(suite()->AddBehaviorOfKind(c.event, c.provider, &made), kSuccess) << c.event;
        EXPECT_EQ(made, kInvalidUID) << c.event;
        // The refusal is only in the return value; the global error code stays clear for whatever
        // runs next.
        EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);
    }
    EXPECT_EQ(suite()->CountBehaviors(kRelease), 0);
    EXPECT_EQ(LintelUndoCount(), stepsBefore);
}

TEST_F(BehaviorModel, EnablingChangesOnlyTheButtonsOwnActions) {
    select({kGo});
    const UID action = suite()->GetNthBehavior(kClick, 0);
    // Fetched once and kept: the same interface must show the flag after the change and again
    // after the undo.
    const InterfacePtr<IBehaviorData> data(
        static_cast<IBehaviorData*>(document_.database->Instantiate(action, kBehaviorDataIID)));
    ASSERT_TRUE(data && data->IsEnabled());
    ASSERT_EQ(suite()->EnableBehavior(action, kFalse), kSuccess);
    EXPECT_FALSE(data->IsEnabled());
    EXPECT_EQ(lastStepName(), "Enable Action");
    ASSERT_NE(LintelUndo(), 0);
    EXPECT_TRUE(data->IsEnabled());

    // Another button's suite does not reach it.
    select({kStop});
    // The action is on Go and still exists, but now Stop is selected. The suite reaches only
    // actions of the selected button.
    EXPECT_NE(suite()->EnableBehavior(action, kFalse), kSuccess);
    EXPECT_NE(suite()->EnableBehavior(kInvalidUID, kFalse), kSuccess);
    EXPECT_TRUE(data->IsEnabled());
}

// A button with three actions on release, in the order A, B, C.
class BehaviorOrder : public BehaviorModel {
protected:
    // Each add puts its action at the end, so actions_[0], [1] and [2] are A, B and C. The adds
    // are undo steps themselves, so the tests compare step counts with a count taken later.
    void SetUp() override {
        BehaviorModel::SetUp();
        select({kStop});
        for (UID& made : actions_)
            ASSERT_EQ(suite()->AddBehaviorOfKind(kRelease, kindProvider(kGoToURL).get(), &made), kSuccess);
    }
    // Spells the event's actions as letters by finding each UID in actions_: the one at index 2
    // becomes 'A' + 2, which is C. An action not made by SetUp shows as '?', and an event without
    // actions gives an empty string.
    std::string order(std::int32_t event = kRelease) const {
        std::string text;
        for (std::int32_t n = 0; n < suite()->CountBehaviors(event); ++n) {
            const UID uid = suite()->GetNthBehavior(event, n);
            const auto at = std::find(std::begin(actions_), std::end(actions_), uid);
            text += at == std::end(actions_) ? '?' : static_cast<char>('A' + (at - std::begin(actions_)));
        }
        return text;
    }
    // The UIDs stay the actions' identity through moves and through the undo of a delete, so the
    // letters keep their meaning.
    UID actions_[3] = {kInvalidUID, kInvalidUID, kInvalidUID};
};

// The selection's observers hear which change the suite's command made.
TEST_F(BehaviorOrder, TheSelectionTellsEachChangeByItsID) {
    // Lives on the test's stack, so its reference counting does nothing. It has to be detached
    // before the test ends, or the subject would keep a pointer to an object that is gone.
    struct Listener final : IObserver {
        ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
        void AddRef() override {}
        void Release() override {}
        void Update(MessageID change, ISubject*, TSIID, void* changedBy) override {
            // The type of changedBy is known only from the message, so the message is checked
            // before the cast below.
            if (change != kSelectionAttributeChangedMessage || !changedBy) return;
            const auto& attribute = *static_cast<const SelectionAttributeChange*>(changedBy);
            // Changes told by other suites are passed over; only the behaviour suite's are
            // recorded.
            if (attribute.suite == kBehaviorSuiteIID) heard.push_back(attribute.changeID);
        }
        std::vector<MessageID> heard;
    } listener;
    const InterfacePtr<ISubject> subject(harness::QueryUtility<ISelectionUtils>()->QuerySelectionSubject());
    ASSERT_TRUE(subject);
    // Attached after SetUp has made its three actions, so those adds are not among the messages
    // heard.
    subject->AttachObserver(&listener, kActiveSelectionIID);
    UID made = kInvalidUID;
    EXPECT_EQ(suite()->EnableBehavior(actions_[0], kFalse), kSuccess);
    // Position 3 is the count, which sends A to the end. It is a real move; one that left the
    // order alone would make no step.
    EXPECT_EQ(suite()->MoveBehavior(actions_[0], kRelease, 3), kSuccess);
    EXPECT_EQ(suite()->DeleteBehavior(actions_[1]), kSuccess);
    EXPECT_EQ(suite()->AddBehaviorOfKind(kRelease, kindProvider(kOpenFile).get(), &made), kSuccess);
    // Detached under the same interface ID it was attached with.
    subject->DetachObserver(&listener, kActiveSelectionIID);
    // One message for each of the four calls, in the order of the calls.
    EXPECT_EQ(listener.heard, (std::vector<MessageID>{kBehaviorEnabledMessage, kBehaviorMovedMessage,
                                                      kBehaviorDeletedMessage, kBehaviorAddedMessage}));
}

TEST_F(BehaviorOrder, AMoveGoesBeforeTheActionNowAtThePosition) {
    // The position refers to the list before the action is taken out. In the third case position 2
    // is C's place in ABC, so A lands before C and the order is BAC, not BCA.
    const struct {
        int action, position;
        const char* order;
        bool step;
    } cases[] = {
        {0, 3, "BCA", true},   // the count: at the end
        {2, 0, "CAB", true},
        {0, 2, "BAC", true},   // before C, counted before A leaves
        {1, 1, "ABC", false},  // before itself
        {0, 1, "ABC", false},  // before the action that follows it
        {2, 3, "ABC", false},
    };
    for (const auto& c : cases) {
        const std::int32_t steps = LintelUndoCount();
        // A move that changes nothing still succeeds; only the step count tells it from a real
        // one.
        EXPECT_EQ(suite()->MoveBehavior(actions_[c.action], kRelease, c.position), kSuccess) << c.order;
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(LintelUndoCount(), steps + (c.step ? 1 : 0)) << c.order;
        if (c.step) {
            EXPECT_EQ(lastStepName(), "Move Action");
            // Undoing brings the order back to ABC, which the next case starts from.
            ASSERT_NE(LintelUndo(), 0);
            select({kStop});
            EXPECT_EQ(order(), "ABC");
        }
    }
}

TEST_F(BehaviorOrder, AMoveToAnotherEventLeavesItsOwn) {
    // Stop has no action on click yet, so position 0 is also the end of that list.
    ASSERT_EQ(suite()->MoveBehavior(actions_[1], kClick, 0), kSuccess);
    EXPECT_EQ(order(), "AC");
    EXPECT_EQ(order(kClick), "B");
    ASSERT_EQ(suite()->MoveBehavior(actions_[0], kClick, 1), kSuccess);
    // Click holds B and A by now; C goes in before A at position 1, which gives BCA.
    ASSERT_EQ(suite()->MoveBehavior(actions_[2], kClick, 1), kSuccess);
    EXPECT_EQ(order(), "");
    EXPECT_EQ(order(kClick), "BCA");
}

TEST_F(BehaviorOrder, BadMovesChangeNothing) {
    const std::int32_t steps = LintelUndoCount();
    // Release has three actions, so 3 is the last good position and 4 is too far. Click has none,
    // so 1 is already too far there. The others fail on the event number or on the action's UID.
    const struct {
        UID action;
        std::int32_t event, position;
    } cases[] = {
        {actions_[0], kRelease, 4}, {actions_[0], kRelease, -1}, {actions_[0], kClick, 1},
        {actions_[0], 0x15601, 0},  {kInvalidUID, kRelease, 0},  {UID(12345), kRelease, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NE(suite()->MoveBehavior(c.action, c.event, c.position), kSuccess) << c.position;
        EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);
    }
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(LintelUndoCount(), steps);
    // Another button's suite does not reach the actions.
    select({kGo});
    // Go has an action on click, so event and position are good here, and the refusal can only
    // come from the action being on another button.
    EXPECT_NE(suite()->MoveBehavior(actions_[0], kClick, 0), kSuccess);
    EXPECT_NE(suite()->DeleteBehavior(actions_[0]), kSuccess);
}

TEST_F(BehaviorOrder, DeletingIsOneUndoableCommand) {
    ASSERT_EQ(suite()->DeleteBehavior(actions_[1]), kSuccess);
    EXPECT_EQ(lastStepName(), "Delete Action");
    EXPECT_EQ(order(), "AC");
    // A kept reference to the deleted action reads as nothing, and it cannot be changed.
    const InterfacePtr<IBehaviorData> gone(
        static_cast<IBehaviorData*>(document_.database->Instantiate(actions_[1], kBehaviorDataIID)));
    // The database may give no interface for a deleted action or one that reads as disabled; the
    // test takes either.
    if (gone) {
        EXPECT_FALSE(gone->IsEnabled());
    }
    // All three calls are refused and add no step, so the single undo below reaches the delete
    // itself.
    EXPECT_NE(suite()->DeleteBehavior(actions_[1]), kSuccess);
    EXPECT_NE(suite()->EnableBehavior(actions_[1], kFalse), kSuccess);
    EXPECT_NE(suite()->MoveBehavior(actions_[1], kRelease, 0), kSuccess);
    ASSERT_NE(LintelUndo(), 0);
    select({kStop});
    // The undo puts B back between A and C under its old UID; a new UID would show as '?'.
    EXPECT_EQ(order(), "ABC");
}

}  // namespace
