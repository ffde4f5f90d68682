// Commands through a real plug-in: processing, undo and redo, sequences and
// their rollback, scheduled commands, and the notifications observers hear.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IIntData.h"
#include "lintel/SessionPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using harness::ChangeRecorder;
using harness::HostSession;
using harness::ObservedChange;
using harness::Recorder;
using namespace services_sample;

// The two notifications the tests compare against: the one a level setter sends, and the one an
// observer hears when a rollback puts the former values back.
const ObservedChange kLevelChanged{MessageID(1), kServicesPrefsIID};
const ObservedChange kLevelRestored{kRestoreMessage, kServicesPrefsIID};

// Each test gets a host of its own with the sample plug-in loaded, so levels, undo steps and logs
// start afresh. The checks on the host's report run in the destructor, while session_ is still
// alive.
class Commands : public ::testing::Test {
protected:
    // A test may end with the global error code set, as after a throwing command, so it is cleared
    // before the host is stopped. The text Stop answers must then equal expectedProblems_.
    ~Commands() override {
        TSSetGlobalErrorCode(kSuccess);
        if (session_.running()) {
            EXPECT_EQ(session_.Stop(), expectedProblems_);
        }
    }

    // A counted command of the sample's class with its integer data set.
    static InterfacePtr<ICommand> command(ClassID commandClass, std::int32_t data) {
        InterfacePtr<ICommand> made(CmdUtils::CreateCommand(commandClass));
        EXPECT_TRUE(made);
        // The data interface is asked of the command itself, so the value stays with the command
        // after this temporary pointer is gone.
        InterfacePtr<IIntData>(made, UseDefaultIID())->Set(data);
        return made;
    }
    static ErrorCode process(ClassID commandClass, std::int32_t data) {
        // The temporary pointer lives until the end of the full expression, so the command
        // outlasts its own processing.
        return CmdUtils::ProcessCommand(command(commandClass, data).get());
    }
    static ErrorCode setLevel(std::int32_t level) { return process(kSetLevelCmdBoss, level); }

    // Asks for the preferences anew on each call, so what it reads is current after an undo, a
    // rollback or a restart.
    static std::int32_t level() {
        InterfacePtr<IServicesPrefs> prefs(QuerySessionPreferences<IServicesPrefs>());
        return prefs->GetLevel();
    }
    static std::string label() {
        InterfacePtr<IServicesPrefs> prefs(QuerySessionPreferences<IServicesPrefs>());
        return ToUTF8(prefs->GetLabel());
    }
    // The object observers attach to. The pointer is empty while the session preferences are
    // detached.
    static InterfacePtr<ITSUnknown> workspace() {
        return InterfacePtr<ITSUnknown>(QuerySessionPreferences(kSubjectIID));
    }

    HostSession session_{{HostSession::plugin(L"ServicesSample.dll")}};
    // Empty unless a test provokes violations on purpose; such a test stores the exact text Stop
    // will answer.
    std::string expectedProblems_;
};

TEST_F(Commands, AProcessedCommandIsOneUndoStepThatUndoAndRedoWalk) {
    ASSERT_EQ(setLevel(5), kSuccess);
    ASSERT_EQ(setLevel(8), kSuccess);
    EXPECT_EQ(level(), 8);
    EXPECT_EQ(label(), "Level 8");
    const auto steps = Recorder::UndoStack();
    // The undo stack lists the newest step first, while the command log below runs from the oldest
    // command on.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "Set Level");
    EXPECT_EQ(steps[0].snapshots, 1);  // both setters changed one implementation
    const auto log = Recorder::CommandLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].commandClass, kSetLevelCmdBoss);
    EXPECT_EQ(log[0].result, kSuccess);

    // The level walks back 8, 5, 0, and the third Undo finds no step left.
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(level(), 5);
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(label(), "");
    EXPECT_FALSE(session_.Undo());
    // One Redo brings back level 5 and leaves the step to level 8 as the one still to be redone.
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(label(), "Level 5");
    EXPECT_EQ(Recorder::RedoDepth(), 1);

    // A new step forgets what could be redone.
    ASSERT_EQ(setLevel(2), kSuccess);
    EXPECT_EQ(Recorder::RedoDepth(), 0);
    EXPECT_FALSE(session_.Redo());
}

// Setting 4 over 4 still makes a step, but one without a snapshot: steps[0] is the second command,
// steps[1] the first.
TEST_F(Commands, ASetterThatChangesNothingKeepsNothing) {
    ASSERT_EQ(setLevel(4), kSuccess);
    ASSERT_EQ(setLevel(4), kSuccess);
    const auto steps = Recorder::UndoStack();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].snapshots, 0);
    EXPECT_EQ(steps[1].snapshots, 1);
}

TEST_F(Commands, LazyNotificationsOfOneCommandArriveOnceAfterIt) {
    ChangeRecorder changes(workspace().get(), kServicesPrefsIID);
    // Told once the command is through: both setters have run by then.
    changes.onUpdate = [](ChangeRecorder&, ISubject*) { EXPECT_EQ(label(), "Level 7"); };
    ASSERT_EQ(setLevel(7), kSuccess);
    // Level and label both change in this command, yet the observer hears a single change.
    EXPECT_EQ(changes.changes(), std::vector<ObservedChange>{kLevelChanged});
}

// Outside a command a lazy change is told at once: Update, then LazyUpdate
// with the objects named, each once; without data LazyUpdate names none.
TEST_F(Commands, ALazyChangeOutsideACommandIsToldAtOnceWithTheObjectsItNames) {
    ChangeRecorder changes(workspace().get(), kServicesPrefsIID);
    const InterfacePtr<ISubject> subject(workspace().get(), UseDefaultIID());
    ASSERT_TRUE(subject);
    // UID 5 is named twice on purpose: 5, 7, 5 must arrive as 5, 7.
    const ListLazyNotificationData named({UID(5), UID(7), UID(5)});
    subject->ModelChange(kLevelChanged.change, kServicesPrefsIID, nullptr, &named);
    subject->ModelChange(kLevelChanged.change, kServicesPrefsIID);
    EXPECT_EQ(changes.changes(), (std::vector<ObservedChange>{kLevelChanged, kLevelChanged}));
    EXPECT_EQ(changes.lazyItems(), (std::vector<std::vector<UID>>{{UID(5), UID(7)}, {}}));
    // A command's setters send theirs without data.
    changes.clear();
    ASSERT_EQ(setLevel(6), kSuccess);
    // One empty list stands for one LazyUpdate that named no objects, which differs from no call
    // at all.
    EXPECT_EQ(changes.lazyItems(), (std::vector<std::vector<UID>>{{}}));
}

TEST_F(Commands, AnObserverAttachedDuringADeliveryHearsOnlyLaterChanges) {
    // Declared before the first recorder, so it is destroyed after it and the context pointer
    // stays valid for as long as that recorder can be called.
    std::unique_ptr<ChangeRecorder> late;
    ChangeRecorder first(workspace().get(), kServicesPrefsIID);
    first.context = &late;
    // The lambda captures nothing and reaches the late recorder through the context. It attaches
    // one on the first delivery and leaves it in place on the second, so what that recorder heard
    // is kept.
    first.onUpdate = [](ChangeRecorder& recorder, ISubject* subject) {
        auto& attached = *static_cast<std::unique_ptr<ChangeRecorder>*>(recorder.context);
        if (!attached) attached = std::make_unique<ChangeRecorder>(subject, kServicesPrefsIID);
    };
    ASSERT_EQ(setLevel(1), kSuccess);
    ASSERT_TRUE(late);
    // The change to 1 was being delivered when the late recorder attached, so it hears nothing of
    // it. The change to 2 reaches both, which gives one entry there and two in the first.
    EXPECT_TRUE(late->changes().empty());
    ASSERT_EQ(setLevel(2), kSuccess);
    EXPECT_EQ(late->changes(), std::vector<ObservedChange>{kLevelChanged});
    EXPECT_EQ(first.changes().size(), 2u);
}

TEST_F(Commands, ASequenceEndedWithAnErrorRestoresEveryValueAndSaysSo) {
    ASSERT_EQ(setLevel(3), kSuccess);
    // Attached after the level became 3, so the recorder hears just the change to 9 and its
    // rollback.
    ChangeRecorder changes(workspace().get(), kServicesPrefsIID);
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    ASSERT_EQ(setLevel(9), kSuccess);
    EXPECT_EQ(level(), 9);
    // The failing command answers its integer data as the error code, here 2. That code then
    // decides how the sequence ends.
    EXPECT_EQ(process(kFailingCmdBoss, 2), ErrorCode(2));
    EXPECT_EQ(setLevel(10), ErrorCode(2));  // nothing runs while the code is set
    EXPECT_EQ(CmdUtils::EndCommandSequence(sequence), ErrorCode(2));

    EXPECT_EQ(level(), 3);
    EXPECT_EQ(label(), "Level 3");
    EXPECT_EQ(changes.changes(), (std::vector<ObservedChange>{kLevelChanged, kLevelRestored}));
    EXPECT_EQ(Recorder::UndoStack().size(), 1u);  // only the step before the sequence
    const auto log = Recorder::CommandLog();
    // The log keeps rolled back and refused commands too: the sets to 3 and 9, the failing
    // command, and the set to 10 that was turned away with code 2.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].sequence, 1);
    EXPECT_EQ(log[2].result, ErrorCode(2));
    EXPECT_EQ(log[3].result, ErrorCode(2));
}

// A scope ends its sequence when its block closes, so the undo stack is read after each block and
// not inside it.
TEST_F(Commands, AnAbortedSequenceIsRolledBackAndAFinishedOneIsOneStep) {
    {
        CmdSequenceScope scope;
        scope->SetName(TSString(L"Two Levels"));
        ASSERT_EQ(setLevel(1), kSuccess);
        ASSERT_EQ(setLevel(2), kSuccess);
        // A refused Abort changes nothing: the sequence goes on and ends as one step holding both
        // commands.
        EXPECT_EQ(scope->Abort(), kFalse);  // not abortable
    }
    auto steps = Recorder::UndoStack();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].name, "Two Levels");
    EXPECT_EQ(steps[0].commands, 2);
    {
        CmdSequenceScope scope;
        scope->SetName(TSString(L"ServicesOnlyInEnglish"));
        ASSERT_EQ(setLevel(3), kSuccess);
    }
    EXPECT_EQ(Recorder::UndoStack().front().name, "Only in English") << "a key is named by its translation";
    {
        CmdSequenceScope scope;
        TSString untranslatable(L"ServicesOnlyInEnglish");
        // Text marked as not translatable is taken as it stands, even when it equals a key that
        // has a translation.
        untranslatable.SetTranslatable(kFalse);
        scope->SetName(untranslatable);
        ASSERT_EQ(setLevel(4), kSuccess);
    }
    EXPECT_EQ(Recorder::UndoStack().front().name, "ServicesOnlyInEnglish");
    // Takes back the levels 4 and 3, which leaves level 2 and the step "Two Levels" as the base
    // for the aborted sequence.
    ASSERT_TRUE(session_.Undo());
    ASSERT_TRUE(session_.Undo());
    {
        // The argument makes the sequence abortable. Abort then succeeds, and closing the block
        // puts level 6 back to 2 without an error code and without a step of its own.
        CmdSequenceScope scope(true);
        ASSERT_EQ(setLevel(6), kSuccess);
        EXPECT_EQ(scope->Abort(), kTrue);
    }
    EXPECT_EQ(level(), 2);
    EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(Recorder::UndoStack().size(), 1u);
    // A single Undo covers both commands of the first sequence, so the level goes from 2 straight
    // to 0.
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(level(), 0);
}

TEST_F(Commands, UndoabilityZeroKeepsACommandOffTheUndoStackButNotOutOfRollback) {
    auto quiet = command(kSetLevelCmdBoss, 4);
    quiet->SetUndoability(kNoUndo);
    ASSERT_EQ(CmdUtils::ProcessCommand(quiet.get()), kSuccess);
    EXPECT_EQ(level(), 4);
    EXPECT_TRUE(Recorder::UndoStack().empty());

    // The quiet command takes the level from 4 to 11 before the failing one sets the error code.
    // Ending the sequence must bring back 4, though no undo step would have done so.
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    auto quietToo = command(kSetLevelCmdBoss, 11);
    quietToo->SetUndoability(kNoUndo);
    ASSERT_EQ(CmdUtils::ProcessCommand(quietToo.get()), kSuccess);
    process(kFailingCmdBoss, 2);
    CmdUtils::EndCommandSequence(sequence);
    EXPECT_EQ(level(), 4);
}

TEST_F(Commands, AScheduledCommandRunsWhenTheHostIsIdle) {
    // The test's own pointer is gone after this statement, and the command still runs later with
    // its 12.
    CmdUtils::ScheduleCommand(command(kSetLevelCmdBoss, 12).get());
    EXPECT_EQ(level(), 0);
    // RunScheduled answers how many commands it ran. The 0 further down shows that the command
    // does not run a second time.
    EXPECT_EQ(session_.RunScheduled(), 1);
    EXPECT_EQ(level(), 12);
    EXPECT_EQ(session_.RunScheduled(), 0);
}

TEST_F(Commands, TestsCanTakeAwayTheSessionPreferencesAndACommandClassUntilTheNextStart) {
    ASSERT_EQ(setLevel(4), kSuccess);
    // Detaching hides the preferences without discarding them: level 4 is there again once they
    // are attached.
    session_.DetachSessionPreferences(true);
    EXPECT_FALSE(workspace());
    EXPECT_FALSE(InterfacePtr<IServicesPrefs>(QuerySessionPreferences<IServicesPrefs>()));
    session_.DetachSessionPreferences(false);
    EXPECT_EQ(level(), 4);

    session_.RefuseCommandClass(kSetLevelCmdBoss.Get());
    EXPECT_FALSE(InterfacePtr<ICommand>(CmdUtils::CreateCommand(kSetLevelCmdBoss)));
    EXPECT_TRUE(InterfacePtr<ICommand>(CmdUtils::CreateCommand(kFailingCmdBoss))) << "only that class";
    // Both are let go when the host starts again, so no test leaves them to the next.
    session_.DetachSessionPreferences(true);
    ASSERT_EQ(session_.Restart(), "");
    EXPECT_TRUE(workspace());
    EXPECT_TRUE(InterfacePtr<ICommand>(CmdUtils::CreateCommand(kSetLevelCmdBoss)));
    EXPECT_EQ(level(), 4);
}

TEST_F(Commands, AThrowingCommandIsSurvivedAsAFailureAndRolledBack) {
    ASSERT_EQ(setLevel(3), kSuccess);
    // The level -1 makes the command throw. The host turns that into kFailure and records the
    // exception's text as a violation.
    EXPECT_EQ(process(kSetLevelCmdBoss, -1), kFailure);
    EXPECT_EQ(Recorder::GlobalErrorCode(), kFailure);
    EXPECT_EQ(level(), 3);
    ASSERT_EQ(session_.Violations().size(), 1u);
    EXPECT_NE(session_.Violations()[0].find("negative level"), std::string::npos);
    // Stop reports each violation behind this prefix, so the fixture is given the same text to
    // compare with.
    expectedProblems_ = "protocol violation: " + session_.Violations()[0];
}

}  // namespace

namespace {

TEST_F(Commands, AnObserverThatThrowsIsSurvivedAndFailsTheCommand) {
    ChangeRecorder changes(workspace().get(), kServicesPrefsIID);
    changes.onUpdate = [](ChangeRecorder&, ISubject*) { throw std::runtime_error("observer gives up"); };
    // The lazy notification is told before ProcessCommand returns: the command
    // fails with it and is rolled back, and the observer hears the restoring too.
    EXPECT_EQ(setLevel(5), kFailure);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(changes.changes(), (std::vector<ObservedChange>{kLevelChanged, kLevelRestored}));
    const auto violations = session_.Violations();
    // The observer throws on the change and again on the restoring, which makes one violation for
    // each. Stop joins them with a semicolon.
    ASSERT_EQ(violations.size(), 2u);
    EXPECT_NE(violations[0].find("observer gives up"), std::string::npos);
    expectedProblems_ = "protocol violation: " + violations[0] + "; protocol violation: " + violations[1];
}

TEST(CommandData, TheHostsImplementationsKeepWhatTheyAreGiven) {
    HostSession session({HostSession::plugin(L"ServicesSample.dll")});
    {
        // The block lets go of the command and its data interfaces before the host is stopped.
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetLevelCmdBoss));
        InterfacePtr<IBoolData> flag(command, UseDefaultIID());
        InterfacePtr<IUIDData> reference(command, UseDefaultIID());
        InterfacePtr<IUIDListData> list(command, UseDefaultIID());
        InterfacePtr<IStringData> text(command, UseDefaultIID());
        InterfacePtr<IFileData> file(command, UseDefaultIID());
        InterfacePtr<IUIFlagData> ui(command, UseDefaultIID());
        ASSERT_TRUE(flag && reference && list && text && file && ui);
        // Values before anything was set: false, no database, full UI and no target.
        EXPECT_EQ(flag->Get(), kFalse);
        EXPECT_EQ(reference->Get().database, nullptr);
        EXPECT_EQ(ui->Get(), kFullUI);
        EXPECT_EQ(command->GetTarget(), nullptr);
        command->SetTarget(GetWorkspaceDataBase());
        EXPECT_EQ(command->GetTarget(), GetWorkspaceDataBase());
        const UID items[] = {kRootUID};
        command->SetItemList(items, 1);
        EXPECT_EQ(command->GetItem(0), kRootUID);
        // One item was given, so index 1 is past the end and answers the invalid UID. The UID list
        // does the same at index 2.
        EXPECT_EQ(command->GetItem(1), kInvalidUID);

        flag->Set(kTrue);
        reference->Set({GetWorkspaceDataBase(), kRootUID});
        const UID uids[] = {UID(2), UID(5)};
        list->Set(GetWorkspaceDataBase(), uids, 2);
        text->Set(TSString(L"name"));
        BVFile target;
        target.SetTString(L"C:\\out\\movie.swf");
        file->Set(target);
        ui->Set(kSuppressUI);

        EXPECT_EQ(flag->Get(), kTrue);
        EXPECT_EQ(reference->Get().uid, kRootUID);
        EXPECT_EQ(list->Length(), 2);
        EXPECT_EQ(list->At(1), UID(5));
        EXPECT_EQ(list->At(2), kInvalidUID);
        EXPECT_EQ(list->GetDataBase(), GetWorkspaceDataBase());
        EXPECT_EQ(ToUTF8(text->Get()), "name");
        EXPECT_TRUE(file->Get() == target);
        EXPECT_EQ(ui->Get(), kSuppressUI);
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
