// The form-field plug-in the model plays: the suites of the front view's
// active selection, its utilities and attribute utilities, each change one
// command with undo, and what the selection's observers hear.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IFormFields.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/DrawingControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two buttons (one with an optional state turned off) and a plain item.
constexpr const char* kButtons = R"({"hostdoc": 1, "name": "Buttons", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "states": [{}, {"enabled": false}]},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]},
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";

// These are the uids as the JSON describes them. The built document has UIDs of its own, so
// database calls need document_.uid(kPlain), while select() takes the described number.
constexpr std::uint32_t kGo = 20, kStop = 21, kPlain = 22;

// What the front view's subject told, in order.
class SelectionListener final : public IObserver {
public:
    // Hands out this without counting a reference, and AddRef and Release do nothing: the fixture
    // holds the listener as a member, so reference counts must not decide its lifetime.
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID, void* changedBy) override {
        if (change == kSelectionChangedMessage) heard.push_back("selection");
        // The void pointer is read as a SelectionAttributeChange for this message alone, and not
        // when it is null. Changes from the button state suite become "states", those from another
        // suite "field"; other messages leave no entry.
        if (change == kSelectionAttributeChangedMessage && changedBy)
            heard.push_back(static_cast<const SelectionAttributeChange*>(changedBy)->suite ==
                                    kButtonStateSuiteIID
                                ? "states"
                                : "field");
    }
    std::vector<std::string> heard;
};

// Each test gets a fresh host session with the Buttons document open and the listener attached to
// the active selection's subject. Tests that check notices clear listener_.heard first, since
// selecting is itself told.
class FormFields : public ::testing::Test {
protected:
    // The order matters: the document and the utilities need a running session, and the listener
    // is attached last, so it hears nothing of the building.
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kButtons, "buttons.json", document_, error)) << error;
        subject_ = InterfacePtr<ISubject>(harness::QueryUtility<ISelectionUtils>()->QuerySelectionSubject());
        ASSERT_TRUE(subject_);
        subject_->AttachObserver(&listener_, kActiveSelectionIID);
    }
    void TearDown() override {
        // Detaching comes first, while the listener still exists. The subject reference is then
        // dropped and the document closed before the session stops, so the fixture holds neither
        // into the shutdown.
        subject_->DetachObserver(&listener_, kActiveSelectionIID);
        subject_ = {};
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    // Takes described uids. ASSERT_TRUE in a helper returns from the helper alone, so after a
    // failed selection the test records the failure but runs on with the earlier selection.
    void select(std::vector<std::uint32_t> described) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, described));
    }
    // Asks anew on each call, so the result belongs to the selection of that moment; it is null
    // when nothing is selected.
    static InterfacePtr<IAttributeTarget> target() {
        return InterfacePtr<IAttributeTarget>(harness::QueryUtility<ITargetUtils>()->QueryActiveTarget(0));
    }
    // Index 0 is the newest undo step, so this names the command just processed. Without a step it
    // gives an empty string, which fails a name comparison instead of reading an unset record.
    static std::string lastStepName() {
        LintelStepRecord step{};
        return LintelUndoStepAt(0, &step) ? std::string(step.name) : std::string();
    }

    // The session is declared first and so destroyed last, after the subject pointer and the
    // document record that depend on it.
    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
    InterfacePtr<ISubject> subject_;
    SelectionListener listener_;
};

TEST_F(FormFields, SuitesAnswerByWhatIsSelected) {
    struct Case {
        std::vector<std::uint32_t> selected;
        bool fieldSuite, stateSuite, fieldSelected, canConvert;
    };
    // The field suite answers for one item or several, the state suite for exactly one. Converting
    // to a field is open to the lone plain item and refused for a button or a mixed selection.
    const Case cases[] = {
        {{}, false, false, false, false},           // nothing
        {{kGo}, true, true, true, false},           // one button
        {{kPlain}, true, true, false, true},        // a plain item may become one
        {{kGo, kStop}, true, false, false, false},  // the state suite speaks of one item only
        {{kGo, kPlain}, true, false, false, false},
    };
    // One selection replaces the other within the same session, so the suites are queried again
    // for every row.
    for (const Case& c : cases) {
        select(c.selected);
        const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
        EXPECT_EQ(bool(fields), c.fieldSuite) << c.selected.size();
        EXPECT_EQ(bool(harness::QuerySelectionSuite<IButtonStateSuite>()), c.stateSuite) << c.selected.size();
        // The empty selection has no field suite, so the remaining questions would go through a
        // null pointer.
        if (!fields) continue;
        EXPECT_EQ(fields->IsFieldSelected() == kTrue, c.fieldSelected) << c.selected.size();
        EXPECT_EQ(fields->CanConvertToField(kButtonFieldKind) == kTrue, c.canConvert) << c.selected.size();
        // Checked for each selection with a suite, so even the plain item, which can become a
        // button, refuses another kind.
        EXPECT_EQ(fields->CanConvertToField(ClassID(0x1450D)), kFalse);  // only the button kind
    }
}

TEST_F(FormFields, TheButtonStateSuiteReadsTheSelectedButton) {
    select({kGo});
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_TRUE(states);
    EXPECT_EQ(states->GetButtonName(), TSString(L"Go"));
    bool16 enabled = kTrue;
    // The return value says whether the state exists, the out parameter whether it is enabled.
    // Go's second entry in the JSON is state 1 with enabled false, so the call succeeds and writes
    // kFalse.
    EXPECT_EQ(states->GetStateEnabled(1, &enabled), kTrue);
    EXPECT_EQ(enabled, kFalse);
    EXPECT_EQ(states->GetStateEnabled(2, &enabled), kFalse);  // no click state
    // Go has states 0 and 1, which makes 2 the next one to add.
    EXPECT_EQ(states->GetNextNewState(), 2);
    EXPECT_EQ(states->GetActiveState(), 0);
    EXPECT_EQ(states->CanEditActions(), kTrue);
    EXPECT_EQ(states->GetStateName(1), TSString(L"Rollover"));
    // A plain item has a state suite with no states, so its normal state can make it a button.
    select({kPlain});
    // Queried again because the selection changed; the suite now speaks of the plain item.
    const auto plain = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->HasState(0), kFalse);
    EXPECT_EQ(plain->CanEditActions(), kFalse);
    // With no states at all the answer is -1, not 0: the normal state comes from converting, not
    // from being added as the next state.
    EXPECT_EQ(plain->GetNextNewState(), -1);
}

// A state holds content only with an appearance of its own: a state that
// exists without one (Go's rollover, a state just added) holds none, and
// only content in states other than the active one makes converting lose it.
TEST_F(FormFields, StatesExistWithOrWithoutContentOfTheirOwn) {
    // A second document beside the fixture's. Selecting in it makes the suites answer for it, and
    // it is closed before the test goes back to the fixture's buttons.
    harness::BuiltDocument shown;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(R"({"hostdoc": 1, "pages": [{"uid": 10, "items": [
      {"uid": 30, "button": "Shown", "box": [0, 0, 60, 20], "states": [
        {"items": [{"uid": 31, "rect": [0, 0, 60, 20]}]}, {}, {"items": [{"uid": 32, "rect": [0, 0, 60, 20]}]}]}
    ]}]})",
                                                "shown.json", shown, error))
        << error;
    // Two digits for a state: whether it exists, then whether it holds content, so "10" is a state
    // without content and "00" no state. It queries the suite on each call and follows the current
    // selection, which must be a single item.
    const auto contentOf = [](std::int32_t state) {
        const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
        return std::to_string(states->HasState(state)) + std::to_string(states->StateHasContent(state));
    };
    // Converting has to be possible in each case here; what varies is the out flag, which tells
    // whether states other than the active one would lose content.
    const auto othersHoldContent = [] {
        bool16 others = kFalse;
        EXPECT_EQ(harness::QuerySelectionSuite<IFormFieldSuite>()->CanConvertToObject(&others), kTrue);
        return others == kTrue;
    };
    ASSERT_TRUE(harness::DocumentBuilder::Select(shown, {30}));
    // Normal gives "11", the empty rollover "10" and click "11", joined to "111011".
    EXPECT_EQ(contentOf(0) + contentOf(1) + contentOf(2), "111011");
    EXPECT_TRUE(othersHoldContent());  // the click state's
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    // The rollover exists but is empty, so deleting its content fails rather than succeeding
    // without effect.
    EXPECT_EQ(states->DeleteStateContent(1), kFailure);  // nothing to delete
    EXPECT_EQ(states->DeleteStateContent(2), kSuccess);
    EXPECT_EQ(lastStepName(), "Delete State Content");
    EXPECT_EQ(contentOf(2), "10");  // the state stays
    EXPECT_FALSE(othersHoldContent());
    // One undo brings back the deleted content, which shows that the deletion was a single step.
    ASSERT_NE(LintelUndo(), 0);
    EXPECT_EQ(contentOf(2), "11");
    // Only the normal state's content, the active one's, stays on converting.
    ASSERT_EQ(states->DeleteStateContent(2), kSuccess);
    EXPECT_FALSE(othersHoldContent());
    // No content changes here. With the rollover active, the normal state's content belongs to a
    // state that is not active, so the same button now answers that converting would lose
    // something.
    ASSERT_EQ(states->SetActiveState(1), kSuccess);
    EXPECT_TRUE(othersHoldContent());
    harness::DocumentBuilder::Close(shown);

    select({kGo});  // normal and rollover without content
    // Go has normal and rollover, both without content, and no click state: "10", "10" and "00".
    EXPECT_EQ(contentOf(0) + contentOf(1) + contentOf(2), "101000");
    EXPECT_FALSE(othersHoldContent());
    select({kStop});
    // Adding a state gives it no appearance, so it exists without content and converting still
    // loses nothing.
    ASSERT_EQ(harness::QuerySelectionSuite<IButtonStateSuite>()->AddState(2), kSuccess);
    EXPECT_EQ(contentOf(2), "10");
    EXPECT_FALSE(othersHoldContent());
}

TEST_F(FormFields, EachChangeIsOneNamedCommandThatUndoes) {
    select({kGo});
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_TRUE(states);
    // Drops the "selection" notice that select() caused, so the list compared below holds just the
    // four changes.
    listener_.heard.clear();
    const bool16 on = kTrue;
    // Turns on the rollover that the JSON built disabled; the value is passed by pointer and read
    // back below.
    ASSERT_EQ(states->SetStateEnabled(1, 1, &on), kSuccess);
    EXPECT_EQ(lastStepName(), "Enable State");
    ASSERT_EQ(states->AddState(2), kSuccess);
    ASSERT_EQ(states->SetActiveState(2), kSuccess);
    ASSERT_EQ(states->SetButtonName(TSString(L"Onwards")), kSuccess);
    EXPECT_EQ(lastStepName(), "Button Name");
    // One notice for each command in the order made: enabling, adding and activating are told by
    // the state suite, the name by the field suite. None of them is told as a new selection.
    EXPECT_EQ(listener_.heard, (std::vector<std::string>{"states", "states", "states", "field"}));
    bool16 enabled = kFalse;
    EXPECT_EQ(states->GetStateEnabled(1, &enabled), kTrue);
    EXPECT_EQ(enabled, kTrue);
    EXPECT_EQ(states->GetActiveState(), 2);
    EXPECT_EQ(states->GetButtonName(), TSString(L"Onwards"));

    // Refused changes make no command: nothing to undo, nothing told.
    const std::int32_t steps = LintelUndoCount();
    listener_.heard.clear();
    EXPECT_NE(states->SetButtonName(TSString(L"  ")), kSuccess);
    EXPECT_NE(states->DeleteState(0), kSuccess);  // the normal state makes the button
    EXPECT_NE(states->AddState(2), kSuccess);     // it is there already
    EXPECT_EQ(LintelUndoCount(), steps);
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);  // the next change is not refused for them

    listener_.heard.clear();
    ASSERT_TRUE(session_->Undo());  // the name
    EXPECT_EQ(states->GetButtonName(), TSString(L"Go"));
    // Undoing is told as a changed selection, not as an attribute change, so an observer has to
    // read everything again.
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"selection"});
    // Steps come off newest first: this one takes back the activation of state 2, the next one its
    // adding. The enabled rollover, the oldest of the four changes, stays.
    ASSERT_TRUE(session_->Undo());
    ASSERT_TRUE(session_->Undo());  // the click state
    EXPECT_EQ(states->HasState(2), kFalse);
}

TEST_F(FormFields, ConvertingMakesTheItemTheContentOfANewSelectedButtonAndBack) {
    select({kPlain});
    // Copied as a value before converting, since the same item's transform is read again once it
    // sits inside a button.
    const TSMatrix placedBefore =
        InterfacePtr<ITransform>(
            static_cast<ITransform*>(document_.database->Instantiate(document_.uid(kPlain), kTransformIID)))
            ->InnerToPasteboardMatrix();
    const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
    ASSERT_TRUE(fields);
    listener_.heard.clear();
    ASSERT_EQ(fields->ConvertToField(kButtonFieldKind), kSuccess);
    // The item keeps its place on the page, inside the button that took it.
    const InterfacePtr<ITransform> placed(
        static_cast<ITransform*>(document_.database->Instantiate(document_.uid(kPlain), kTransformIID)));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->InnerToPasteboardMatrix(), placedBefore);
    EXPECT_EQ(lastStepName(), "Convert to Button");
    EXPECT_EQ(fields->IsFieldSelected(), kTrue);  // the selection is the new button
    const auto selection = harness::QueryUtility<ISelectionUtils>();
    ASSERT_EQ(selection->CountSelected(), 1);
    // Kept by value because the selection moves to the plain item below, and the button must be
    // selected again afterwards.
    const UID button = selection->GetSelected(0);
    EXPECT_NE(button, document_.uid(kPlain));
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    EXPECT_EQ(states->GetButtonName(), TSString(L"Button"));
    EXPECT_EQ(states->HasState(0), kTrue);
    // The last notice alone is checked; what else converting tells before it is left open.
    EXPECT_EQ(listener_.heard.back(), "selection");
    // The plain item is the button's content now: it is no longer a page item of its own.
    select({kPlain});
    EXPECT_EQ(harness::QuerySelectionSuite<IFormFieldSuite>()->IsNonEditableSelection(), kTrue);
    EXPECT_EQ(harness::QuerySelectionSuite<IFormFieldSuite>()->CanConvertToField(kButtonFieldKind), kFalse);

    // The new button has no described uid, so select() cannot name it and its UID goes to the
    // selection utility directly.
    selection->Select(document_.database, &button, 1);
    // Starts as kTrue, so the kFalse below proves that the call wrote its answer.
    bool16 others = kTrue;
    // The suite obtained for the plain item is used again here and answers for the button now
    // selected: a held suite follows the selection.
    EXPECT_EQ(fields->CanConvertToObject(&others), kTrue);
    EXPECT_EQ(others, kFalse);  // only the normal state
    ASSERT_EQ(fields->ConvertToObject(), kSuccess);
    ASSERT_EQ(selection->CountSelected(), 1);
    EXPECT_EQ(selection->GetSelected(0), document_.uid(kPlain));  // the content takes its place
    EXPECT_EQ(placed->InnerToPasteboardMatrix(), placedBefore);
    // After the round trip the same item is selected, in the same place, and can be converted
    // again.
    EXPECT_EQ(fields->CanConvertToField(kButtonFieldKind), kTrue);
}

TEST_F(FormFields, AttributesReadOverSeveralFieldsAndApplyAsNamedCommands) {
    const auto attributes = harness::QueryUtility<IFormFieldAttributeUtils>();
    ASSERT_TRUE(attributes);
    select({kGo, kStop, kPlain});
    auto over = target();
    ASSERT_TRUE(over);
    // Three items are selected, but the plain one has no field name and is not counted.
    EXPECT_EQ(over->CountItems(kFieldNameAttribute), 2);
    EXPECT_EQ(over->HasAttribute(kFieldNameAttribute), kTrue);
    // Preset text shows that a mixed read, "Go" against "Stop", fails without touching the output.
    TSString name(L"unchanged");
    EXPECT_EQ(attributes->ReadTextAttribute(over.get(), kFieldNameAttribute, &name), kFalse);  // mixed
    EXPECT_EQ(name, TSString(L"unchanged"));
    bool16 flag = kTrue;
    EXPECT_EQ(attributes->ReadFlagAttribute(over.get(), 0x14539, &flag), kTrue);  // alike: both off
    EXPECT_EQ(flag, kFalse);

    // The first text names the undo step, the last is the value to set. It goes to both buttons,
    // so the read that failed as mixed now succeeds with "Same". Success is 0 here.
    ASSERT_EQ(attributes->ApplyTextAttribute(TSString(L"Button Name"), over.get(), kFieldNameAttribute,
                                             TSString(L"Same")),
              0);
    EXPECT_EQ(lastStepName(), "Button Name");
    EXPECT_EQ(attributes->ReadTextAttribute(over.get(), kFieldNameAttribute, &name), kTrue);
    EXPECT_EQ(name, TSString(L"Same"));
    // Sets the flag read above as off on both buttons, so reading it again has to agree on kTrue.
    ASSERT_EQ(attributes->ApplyState(over.get(), 0x14539, kTrue), 0);
    EXPECT_EQ(attributes->ReadFlagAttribute(over.get(), 0x14539, &flag), kTrue);
    EXPECT_EQ(flag, kTrue);
    // A name is never empty.
    EXPECT_NE(
        attributes->ApplyTextAttribute(TSString(L"Button Name"), over.get(), kFieldNameAttribute, TSString()),
        0);
    EXPECT_EQ(attributes->IsValidText(TSString(L" "), kFieldNameAttribute), kFalse);
    // No target is needed for a default. The number 0 gives the bare name, another number is
    // appended to it, as 3 gives "Button 3".
    EXPECT_EQ(attributes->DefaultText(nullptr, 0, kFieldNameAttribute), TSString(L"Button"));
    EXPECT_EQ(attributes->DefaultText(nullptr, 3, kFieldNameAttribute), TSString(L"Button 3"));
}

TEST_F(FormFields, ItemsTheDocumentNoLongerHoldsOrNoSelectionAnswerNone) {
    const auto attributes = harness::QueryUtility<IFormFieldAttributeUtils>();
    TSString name;
    // A null target is an allowed input and answers like one without the attribute.
    EXPECT_EQ(attributes->ReadTextAttribute(nullptr, kFieldNameAttribute, &name), kFalse);
    select({});
    EXPECT_FALSE(target());
    EXPECT_FALSE(harness::QuerySelectionSuite<IFormFieldSuite>());
    const InterfacePtr<ILayoutUtils> layout = harness::QueryUtility<ILayoutUtils>();
    // The empty selection is not for lack of a view: the front view is still there.
    EXPECT_TRUE(InterfacePtr<ITSUnknown>(layout->QueryFrontView()));

    select({kGo});
    EXPECT_TRUE(InterfacePtr<ITSUnknown>(layout->QueryFrontDocument()));
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();  // held across the undo below
    ASSERT_TRUE(states);
    // Like the suite above, the target is held on purpose, to see what it answers once its items
    // are gone.
    auto held = target();
    listener_.heard.clear();
    // Selecting made no undo step, so a single undo reaches the building and takes the selected
    // button away.
    ASSERT_TRUE(session_->Undo());  // the whole document's building
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"selection"});
    EXPECT_FALSE(harness::QuerySelectionSuite<IFormFieldSuite>());
    EXPECT_EQ(harness::QueryUtility<ISelectionUtils>()->CountSelected(), 0);
    // The held suite stays callable without its button: it reads an empty name and no states, and
    // refuses changes.
    EXPECT_EQ(states->GetButtonName(), TSString());
    EXPECT_EQ(states->HasState(0), kFalse);
    EXPECT_NE(states->SetButtonName(TSString(L"Ghost")), kSuccess);
    // The held target still refers to the removed button, so reading must fail and applying must
    // return something other than 0.
    EXPECT_EQ(attributes->ReadTextAttribute(held.get(), kFieldNameAttribute, &name), kFalse);
    EXPECT_NE(attributes->ApplyTextAttribute(TSString(L"x"), held.get(), kFieldNameAttribute, TSString(L"y")),
              0);
    // A closed document leaves nothing selected.
    ASSERT_TRUE(session_->Redo());
    select({kGo});
    harness::DocumentBuilder::Close(document_);
    // Clears the record so that TearDown does not close the same document a second time.
    document_ = {};
    EXPECT_EQ(harness::QueryUtility<ISelectionUtils>()->CountSelected(), 0);
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(layout->QueryFrontDocument()));
}

TEST_F(FormFields, FieldKindsAndStateRowsFromTheFormFieldUtilities) {
    const auto fields = harness::QueryUtility<IFormFieldUtils>();
    ASSERT_TRUE(fields);
    const InterfacePtr<ITSUnknown> pushObject(fields->QueryFieldObject(kPushButtonFieldBoss));
    // A second interface asked of the same object; pushObject may be null, which the next line
    // catches.
    const InterfacePtr<IFieldKind> push(pushObject.get(), IFieldKind::kDefaultIID);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->GetDefaultName(), TSString(L"Button"));
    // The kind that the suite converts to is not a field class: this utility answers null for it,
    // though it knows kPushButtonFieldBoss.
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(fields->QueryFieldObject(kButtonFieldKind)));
    // The normal state is required and so cannot be deleted; click can, and 3 is no deletable
    // state either.
    EXPECT_EQ(fields->IsRequiredState(0), kTrue);
    EXPECT_EQ(fields->IsDeletableState(0), kFalse);
    EXPECT_EQ(fields->IsDeletableState(2), kTrue);
    EXPECT_EQ(fields->IsDeletableState(3), kFalse);
    // The selected button's field kind.
    select({kStop});
    // The suite answers with an object, not an id, so its class is read through IBoss and compared
    // with the push button's.
    const InterfacePtr<IBoss> kind(
        static_cast<IBoss*>(harness::QuerySelectionSuite<IFormFieldSuite>()->QuerySelectedField()));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->GetClass(), kPushButtonFieldBoss);
}

// A preview of each state the button has, none of one it lacks or of no
// button; it paints the button's outline through the matrix given.
TEST_F(FormFields, StatePreviewsShowTheButtonsOutlineInTheirBounds) {
    select({kGo});
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_TRUE(states);
    // Neither of Go's states has content and the rollover is disabled, yet both must give a
    // preview.
    for (const std::int32_t state : {0, 1}) {
        IStatePreview* made = nullptr;
        ASSERT_EQ(states->GetStatePreview(state, 128, 128, &made), kSuccess) << state;
        // The preview comes through a raw out pointer and belongs to the caller, so it is taken
        // into a unique_ptr at once.
        const std::unique_ptr<IStatePreview> preview(made);
        ASSERT_TRUE(preview);
        // The bounds are the button's own box, not the 128 by 128 asked for.
        EXPECT_EQ(preview->GetBounds(), (TSRect{0, 0, 60, 20}));
        const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(40, 40));
        // The recording port is built on the bitmap port, which is declared first and therefore
        // released last.
        const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(bitmap.get()));
        // Halves the box and moves it by 4 and 6: the corner (60, 20) lands at (34, 16), so the
        // outline from (4, 6) fits the 40 by 40 bitmap.
        const std::unique_ptr<IStateDrawable> drawable(preview->MakeDrawable({0.5, 0, 0, 0.5, 4, 6}));
        ASSERT_TRUE(drawable);
        drawable->Paint(port.get());
        std::string log(4096, '\0');
        // The call returns the length of the log, and the buffer is cut to it so that the search
        // and the failure message see just what was recorded.
        log.resize(static_cast<std::size_t>(LintelRecordingPortLog(port.get(), log.data(), 4096)));
        EXPECT_NE(log.find("stroke"), std::string::npos) << log;
    }
    // Go has no click state, and 3 and -1 are no states of it either.
    for (const std::int32_t state : {2, 3, -1}) {
        // A pointer that is not null and is never followed: finding nullptr afterwards proves that
        // a failed call clears the output.
        IStatePreview* made = reinterpret_cast<IStatePreview*>(1);
        EXPECT_NE(states->GetStatePreview(state, 128, 128, &made), kSuccess) << state;
        EXPECT_EQ(made, nullptr);
    }
    EXPECT_NE(states->GetStatePreview(0, 128, 128, nullptr), kSuccess);
}

// The field kinds' defaults: their names, no description, both flags on a
// button and only the first on a generic field.
TEST_F(FormFields, FieldKindsHoldTheDefaultsOfTheirSettings) {
    // The flag marks where the two kinds differ: the default of the second flag attribute.
    const struct {
        ClassID kind;
        bool second;
    } cases[] = {{kPushButtonFieldBoss, true}, {kGenericFieldBoss, false}};
    for (const auto& c : cases) {
        const InterfacePtr<IFieldDataHolder> holder(
            static_cast<IFieldDataHolder*>(CreateObject(c.kind, IFieldDataHolder::kDefaultIID)));
        ASSERT_TRUE(holder) << c.kind.Get();
        // A plain pointer that is not released here; it is used while its holder is alive.
        const IFieldData* data = holder->GetFieldData();
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->GetDefaultString(kFieldNameAttribute).IsEmpty());
        EXPECT_TRUE(data->GetDefaultString(kFieldDescriptionAttribute).IsEmpty());
        EXPECT_EQ(data->GetDefaultBool(kFieldFlagAttributes[0]), kTrue);
        EXPECT_EQ(data->GetDefaultBool(kFieldFlagAttributes[1]) == kTrue, c.second);
        // An attribute the kind does not know reads as kFalse instead of failing.
        EXPECT_EQ(data->GetDefaultBool(0x12345), kFalse);
    }
}

}  // namespace
