// What a button's actions hold besides their kind: the document's sounds a
// sound action names, the settings record every action hands out, the kinds'
// providers as scratch actions, and the suite's two readers and one writer of
// settings.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"
#include "testing/BehaviorTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// "Go" plays "Chime" on release, then stops a sound the document does not
// hold; it closes on a click. "Plain" is no button.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Sounds",
  "sounds": [{"uid": 30, "name": "Chime"}, {"uid": 31, "name": "Gong"}, {"uid": 32}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "sound", "sound": 30, "play": 2, "volume": 0.5, "synchronous": true},
                {"kind": "sound", "sound": 99, "play": 1}],
      "down": [{"kind": "close"}]}},
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";
// These match the uids in kDocument: 20 is the button with actions, 22 the rectangle.
constexpr std::uint32_t kGo = 20, kPlain = 22;
// The document's words and these numbers cross over: actions under "click" are read back at
// kRelease, and the one under "down" at kClick.
constexpr std::int32_t kRelease = 87555, kClick = 87554;
constexpr std::uint32_t kSoundKind = 0x1561B;

// Each test gets its own session and document, with Go selected. The suite is looked up from the
// selection at each call, so a test that selects Plain also changes what every later suite() call
// speaks of.
class ActionSettings : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        // If this fails, googletest skips the test's body but still runs TearDown.
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "sounds.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {kGo}));
    }
    void TearDown() override {
        // The document is closed while its session still runs. Stop returns a text, and an empty
        // one means that it had nothing to report.
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    static InterfacePtr<IBehaviorSuite> suite() { return harness::QuerySelectionSuite<IBehaviorSuite>(); }
    // Goes from event and index to a UID by the suite, then from the UID to an interface by the
    // database. The cast holds only because the interface asked for is the one it is cast to.
    InterfacePtr<IBehaviorData> action(std::int32_t event, std::int32_t index) const {
        return InterfacePtr<IBehaviorData>(static_cast<IBehaviorData*>(
            document_.database->Instantiate(suite()->GetNthBehavior(event, index), kBehaviorDataIID)));
    }
    // The list belongs to the document's root object and keeps the description's order, so [0] is
    // Chime and [1] is Gong. Without a list the result is empty, and indexing it would be out of
    // range.
    std::vector<UID> sounds() const {
        const InterfacePtr<ISoundList> list(
            static_cast<ISoundList*>(document_.database->Instantiate(kRootUID, kSoundListIID)));
        return list ? list->GetSounds() : std::vector<UID>();
    }
    // The provider comes from the registry and is not made for the test, so the tests that write
    // to it put default settings back before they end.
    static InterfacePtr<IBehaviorData> kindProvider(std::uint32_t kind) {
        return InterfacePtr<IBehaviorData>(behavior_testing::KindProvider(kind), kBehaviorDataIID);
    }
    static std::string lastStepName() { return behavior_testing::LastStepName(); }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(ActionSettings, TheDocumentListsItsSoundsByName) {
    const std::vector<UID> list = sounds();
    ASSERT_EQ(list.size(), 3u);
    std::vector<std::wstring> names;
    // The third sound has no name in the description. It is still listed, and its name reads as
    // empty text.
    for (const UID sound : list) {
        const InterfacePtr<IStringAttributes> attributes(
            static_cast<IStringAttributes*>(document_.database->Instantiate(sound, kStringAttributesIID)));
        ASSERT_TRUE(attributes);
        names.push_back(attributes->GetStringAttribute(kNameAttribute).GrabTString());
        // The attribute after the name has to be empty, so the name is not simply returned for
        // whichever number is asked.
        EXPECT_EQ(std::wstring(attributes->GetStringAttribute(kNameAttribute + 1).GrabTString()), L"");
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Chime", L"Gong", L""}));
}

TEST_F(ActionSettings, ASoundActionTellsWhatItStores) {
    // Both come from the button's "click" list, in the order written there.
    const auto chime = action(kRelease, 0), missing = action(kRelease, 1);
    ASSERT_TRUE(chime && missing);
    EXPECT_EQ(chime->GetKind(), ClassID(kSoundKind));
    EXPECT_EQ(chime->GetSound(), sounds()[0]);
    EXPECT_EQ(chime->GetPlayOption(), 2);
    EXPECT_EQ(chime->GetVolume(), 0.5);
    EXPECT_TRUE(chime->IsSynchronous());
    // A sound the document does not hold is none; the defaults stand.
    EXPECT_EQ(missing->GetSound(), kInvalidUID);
    // The entry itself says 1 here; volume and synchronous are left out of it, so those two show
    // the defaults 1.0 and false.
    EXPECT_EQ(missing->GetPlayOption(), 1);
    EXPECT_EQ(missing->GetVolume(), 1.0);
    EXPECT_FALSE(missing->IsSynchronous());

    BehaviorSettings record;
    ASSERT_TRUE(chime->GetSettings(&record));
    EXPECT_EQ(record.sound, sounds()[0]);
    EXPECT_EQ(record.volume, 0.5);
    // A null record is answered with false.
    EXPECT_FALSE(chime->GetSettings(nullptr));
    // A document's action changes only through the suite.
    chime->SetSound(kInvalidUID);
    // The setters report nothing, so the refusal shows only on reading back. The values written
    // differ from the stored ones: a volume of 1 that got through would not read as 0.5.
    chime->SetVolume(1);
    chime->SetEnabled(kFalse);
    chime->SetSettings(BehaviorSettings());
    EXPECT_EQ(chime->GetSound(), sounds()[0]);
    EXPECT_EQ(chime->GetVolume(), 0.5);
    EXPECT_TRUE(chime->IsEnabled());
}

TEST_F(ActionSettings, AKindsProviderIsAScratchAction) {
    const auto scratch = kindProvider(kSoundKind);
    ASSERT_TRUE(scratch);
    BehaviorSettings record;
    record.sound = sounds()[1];
    record.playOption = 3;
    record.volume = 0.25;
    // No getter is called for the URL in this test; the comparison of whole records below covers
    // it.
    record.url = TSString(L"https://example.org/");
    scratch->SetSettings(record);
    scratch->SetEnabled(kFalse);
    EXPECT_EQ(scratch->GetSound(), sounds()[1]);
    EXPECT_EQ(scratch->GetPlayOption(), 3);
    EXPECT_FALSE(scratch->IsEnabled());
    // A single setter may touch only its own field. The play option goes from 3 to 0, the same two
    // changes are made to the local record, and the two records must then be equal.
    scratch->SetPlayOption(0);
    scratch->SetSynchronous(kTrue);
    BehaviorSettings back;
    ASSERT_TRUE(scratch->GetSettings(&back));
    record.playOption = 0;
    record.synchronous = kTrue;
    EXPECT_EQ(back, record);
    scratch->SetEnabled(kTrue);
    scratch->SetSettings(BehaviorSettings());
}

TEST_F(ActionSettings, AllActionsComeByEventInTheirOrder) {
    // The map starts with an entry that is no action of the button, which shows that the call
    // empties it before filling it.
    BehaviorMap all{{1, UID(5)}};
    EXPECT_EQ(suite()->GetAllBehaviors(&all), document_.database);
    // Ordered by event number, 87554 before 87555, and within the release event by the actions'
    // own order.
    const BehaviorMap expected{{kClick, suite()->GetNthBehavior(kClick, 0)},
                               {kRelease, suite()->GetNthBehavior(kRelease, 0)},
                               {kRelease, suite()->GetNthBehavior(kRelease, 1)}};
    EXPECT_EQ(std::vector(all.begin(), all.end()), std::vector(expected.begin(), expected.end()));
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {kPlain}));
    // Without a button there is no database to return, and the three entries from the call before
    // must be gone.
    EXPECT_EQ(suite()->GetAllBehaviors(&all), nullptr);
    EXPECT_TRUE(all.empty());
}

TEST_F(ActionSettings, ChangingIsOneUndoableCommandThatKeepsTheEnabledFlag) {
    const auto chime = action(kRelease, 0);
    const auto scratch = kindProvider(kSoundKind);
    BehaviorSettings record;
    ASSERT_TRUE(chime->GetSettings(&record));
    scratch->SetSettings(record);
    // From here the scratch action differs from the document's only in this flag. The flag does
    // not count as a change, so the first call below succeeds without a step.
    scratch->SetEnabled(kFalse);
    const UID uid = suite()->GetNthBehavior(kRelease, 0);

    // The same settings: no step.
    const std::int32_t steps = LintelUndoCount();
    EXPECT_EQ(suite()->ChangeBehavior(kRelease, uid, scratch.get()), kSuccess);
    EXPECT_EQ(LintelUndoCount(), steps);

    scratch->SetSound(sounds()[1]);
    scratch->SetPlayOption(0);
    ASSERT_EQ(suite()->ChangeBehavior(kRelease, uid, scratch.get()), kSuccess);
    // Two fields changed, yet it is one step, which one undo takes back.
    EXPECT_EQ(LintelUndoCount(), steps + 1);
    EXPECT_EQ(lastStepName(), "Change Action");
    EXPECT_EQ(chime->GetSound(), sounds()[1]);
    EXPECT_EQ(chime->GetPlayOption(), 0);
    EXPECT_EQ(chime->GetVolume(), 0.5);
    // The scratch action is disabled, but its flag is not carried over.
    EXPECT_TRUE(chime->IsEnabled());
    ASSERT_NE(LintelUndo(), 0);
    // The interface fetched before the change follows both the change and its undo.
    EXPECT_EQ(chime->GetSound(), sounds()[0]);
    EXPECT_EQ(chime->GetPlayOption(), 2);
    scratch->SetEnabled(kTrue);
    scratch->SetSettings(BehaviorSettings());
}

TEST_F(ActionSettings, BadChangesAreRefused) {
    const auto scratch = kindProvider(kSoundKind);
    // Gong is not what the action stores, so a change let through would add a step and not pass as
    // the same settings.
    scratch->SetSound(sounds()[1]);
    const UID uid = suite()->GetNthBehavior(kRelease, 0);
    const std::int32_t steps = LintelUndoCount();
    const struct {
        std::int32_t event;
        UID action;
        IBehaviorData* settings;
    } cases[] = {
        {kClick, uid, scratch.get()},  // another event's action
        {kRelease, UID(12345), scratch.get()},
        {kRelease, uid, nullptr},
        {-1, uid, scratch.get()},
    };
    for (const auto& c : cases) {
        EXPECT_NE(suite()->ChangeBehavior(c.event, c.action, c.settings), kSuccess) << c.event;
        // A refusal is told by the return value alone and leaves no global error behind.
        EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);
    }
    EXPECT_EQ(LintelUndoCount(), steps);
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {kPlain}));
    // The action and settings are good here; only the selection is wrong.
    EXPECT_NE(suite()->ChangeBehavior(kRelease, uid, scratch.get()), kSuccess);
    scratch->SetSettings(BehaviorSettings());
}

}  // namespace
