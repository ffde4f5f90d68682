/*
 * Runs commands and gathers what they change into steps that can be undone, redone or rolled back.
 * A step opens with the first command or sequence and closes when the outermost sequence ends, or
 * after the command if no sequence is open. While it is open, preDirty keeps an object's earlier
 * data, and noteCreated and keepDeleted record objects that come and go. closeStep then rolls the
 * step back if it failed, stacks it for undo, or lets it go. Steps hold references to their
 * commands and bosses, which release gives back.
 */
#include "Commands.h"

#include "Database.h"
#include "Host.h"
#include "HostLog.h"
#include "PersistentData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "resources/ByteReader.h"

#include <algorithm>

namespace lintel {
namespace {

// A step is named as the user reads it: a translatable key by its
// translation, any other name as it is.
std::string UndoName(TSString name) {
    name.Translate();
    return ToUTF8(name);
}

}  // namespace

class Commands::Sequence final : public ICommandSequence {
public:
    Sequence(bool abortable, int number) : abortable_(abortable), number_(number) {}
    void SetName(const TSString& name) override { name_ = UndoName(name); }
    bool16 Abort() override {
        if (abortable_) aborted_ = true;
        return abortable_ ? kTrue : kFalse;
    }
    const std::string& name() const { return name_; }
    bool aborted() const { return aborted_; }
    int number() const { return number_; }

private:
    std::string name_;
    bool abortable_;
    bool aborted_ = false;
    int number_;
};

namespace {

// Runs a call into a plug-in's command; an escaping exception fails it.
template <class Call>
void commandCall(const char* what, Call&& call) {
    if (!guardedCall(std::string("a command's ") + what, call)) TSSetGlobalErrorCode(kFailure);
}

std::uint32_t classOf(ICommand* command) {
    InterfacePtr<IBoss> boss(command, kBossIID);
    return boss ? boss->GetClass().Get() : 0;
}

}  // namespace

Commands::Commands() = default;

Commands::~Commands() = default;

Commands::Step& Commands::openStep() {
    if (!open_) open_.emplace();
    return *open_;
}

ErrorCode Commands::process(ICommand* command) {
    if (!command) return kFailure;
    // The outermost sequence's number is logged, even for a command run inside a nested one.
    const int sequence = sequences_.empty() ? 0 : sequences_.front()->number();
    // With an error already set the command does not run and joins no step, but it is still
    // logged.
    if (TSGetGlobalErrorCode() == kSuccess) {
        Step& step = openStep();
        command->AddRef();
        step.commands.push_back(command);
        // One undoable command makes the whole step undoable.
        step.undoable = step.undoable || command->GetUndoability() != kNoUndo;
        if (step.name.empty()) {
            TSString name;
            commandCall("name", [&] { command->GetName(&name); });
            step.name = UndoName(name);
        }
        LazyNotifications& lazy = Host::current()->lazy();
        // Lazy notifications wait until the command has succeeded, so observers do not hear of the
        // changes of one that failed.
        lazy.beginCollecting();
        commandCall("Do", [&] { command->DoCommand(); });
        if (TSGetGlobalErrorCode() == kSuccess) commandCall("DoNotify", [&] { command->DoNotifyCommand(); });
        lazy.endCollecting();
        if (TSGetGlobalErrorCode() == kSuccess) {
            lazy.deliver();
        } else {
            lazy.clear();  // observers hear the restoring notifications instead
        }
    }
    log_.push_back({classOf(command), command->GetItemCount(), TSGetGlobalErrorCode().Get(), sequence});
    // Inside a sequence the step stays open until end closes it.
    if (sequences_.empty() && open_) closeStep(TSGetGlobalErrorCode() != kSuccess);
    return TSGetGlobalErrorCode();
}

void Commands::schedule(ICommand* command) {
    if (!command) return;
    command->AddRef();
    scheduled_.push_back(command);
}

int Commands::runScheduled() {
    std::deque<ICommand*> now;
    // Swapped out first, so a command scheduled by one of these waits for the next call.
    now.swap(scheduled_);
    for (ICommand* command : now) {
        process(command);
        // Gives back the reference schedule took; a step that kept the command holds its own.
        command->Release();
    }
    return static_cast<int>(now.size());
}

ICommandSequence* Commands::begin(bool abortable) {
    openStep();
    sequences_.push_back(std::make_unique<Sequence>(abortable, ++sequenceCount_));
    return sequences_.back().get();
}

ErrorCode Commands::end(ICommandSequence* sequence) {
    const auto found = std::find_if(sequences_.begin(), sequences_.end(),
                                    [&](const auto& open) { return open.get() == sequence; });
    if (found == sequences_.end()) {
        hostLog().violation("end of a command sequence that is not open");
        return TSGetGlobalErrorCode();
    }
    if (found != sequences_.end() - 1) hostLog().violation("command sequences ended out of order");
    const bool outermost = found == sequences_.begin();
    // A named outermost sequence overrides the name taken from a command; names of inner sequences
    // are not used.
    if (outermost && open_ && !(*found)->name().empty()) open_->name = (*found)->name();
    // An aborted inner sequence takes the whole outer step with it.
    abortedInside_ = abortedInside_ || (*found)->aborted();
    // Inner sequences still open go with the one that ends, and pointers to them become invalid.
    sequences_.erase(found, sequences_.end());
    if (outermost) {
        // Abort fails the step without setting an error code, so this may roll back and still
        // answer kSuccess.
        const bool failed = abortedInside_ || TSGetGlobalErrorCode() != kSuccess;
        abortedInside_ = false;
        closeStep(failed);
    }
    return TSGetGlobalErrorCode();
}

void Commands::preDirty(Boss& boss, ITSUnknown* object) {
    const auto part = boss.partOf(object);
    if (!part || !part->readWrite || !open_) return;
    // Only the first snapshot in a step counts: when a value goes from 0 to 5 to 9, undo must
    // return to 0, not 5.
    const bool kept =
        std::any_of(open_->snapshots.begin(), open_->snapshots.end(), [&](const Snapshot& snapshot) {
            return snapshot.boss == &boss && snapshot.part.id == part->id;
        });
    if (kept) return;
    boss.AddRef();
    open_->snapshots.push_back({&boss, *part, writePersistent(*part), {}});
}

void Commands::noteCreated(Database& database, Boss* boss) {
    if (!open_ || !boss) return;
    // The step's own reference keeps the boss alive while an undo has it out of the database.
    boss->AddRef();
    open_->lifetimes.push_back({&database, database.GetUID(boss), boss, true});
}

bool Commands::keepDeleted(Database& database, UID uid, Boss* boss) {
    if (!open_) return false;
    // No AddRef: the caller's reference passes to the step. After a false answer it is still the
    // caller's.
    open_->lifetimes.push_back({&database, uid, boss, false});
    return true;
}

void Commands::closeStep(bool failed) {
    if (!open_) return;
    Step step = std::move(*open_);
    // Emptied before restoring, so preDirty records nothing while old data is read back.
    open_.reset();
    if (failed) {
        restore(step, true);
        release(step);
    } else if (step.undoable) {
        // Undone steps rest on the state this step has just changed, so they can no longer be
        // redone.
        for (Step& undone : redo_) release(undone);
        redo_.clear();
        undo_.push_back(std::move(step));
    } else {
        release(step);
    }
}

void Commands::restore(Step& step, bool toBefore) {
    // Objects first, newest change first going back, so the data put back
    // below finds the objects it names.
    const auto relive = [&](Lifetime& lifetime) {
        // Going back, a created object must be absent and a deleted one present; going forward it
        // is the reverse.
        const bool present = lifetime.created != toBefore;
        if (present) {
            // This reference is for the database; it is given back if adopt refuses the object.
            lifetime.boss->AddRef();
            if (lifetime.database->adopt(lifetime.boss, lifetime.uid) == kInvalidUID) lifetime.boss->Release();
        } else if (Boss* boss = lifetime.database->detach(lifetime.uid)) {
            boss->Release();
        }
    };
    if (toBefore) {
        for (auto lifetime = step.lifetimes.rbegin(); lifetime != step.lifetimes.rend(); ++lifetime) relive(*lifetime);
    } else {
        for (auto& lifetime : step.lifetimes) relive(lifetime);
    }
    for (auto snapshot = step.snapshots.rbegin(); snapshot != step.snapshots.rend(); ++snapshot) {
        // The later state is written only now. If a value went from 3 to 8, before holds 3; undo
        // stores 8 in after and puts back 3, and redo reads 8.
        if (toBefore) snapshot->after = writePersistent(snapshot->part);
        readPersistent(snapshot->part, toBefore ? snapshot->before : snapshot->after);
    }
    // A second pass, so observers hear of a change only when all the step's data is back.
    for (auto snapshot = step.snapshots.rbegin(); snapshot != step.snapshots.rend(); ++snapshot) {
        InterfacePtr<ISubject> subject(snapshot->boss, kSubjectIID);
        if (subject) subject->Change(kRestoreMessage, snapshot->part.protocol, nullptr);
    }
}

bool Commands::undo() {
    // Refused while a step is open, since restoring old data would mix with the changes that step
    // is gathering.
    if (undo_.empty() || open_) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    restore(step, true);
    redo_.push_back(std::move(step));
    return true;
}

bool Commands::redo() {
    if (redo_.empty() || open_) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    restore(step, false);
    undo_.push_back(std::move(step));
    return true;
}

void Commands::release(Step& step) {
    for (ICommand* command : step.commands) command->Release();
    for (Snapshot& snapshot : step.snapshots) snapshot.boss->Release();
    for (Lifetime& lifetime : step.lifetimes) lifetime.boss->Release();
    step.commands.clear();
    step.snapshots.clear();
    step.lifetimes.clear();
}

void Commands::clear() {
    // Released without being restored: what the open step changed stays changed.
    if (open_) release(*open_);
    open_.reset();
    sequences_.clear();
    for (Step& step : undo_) release(step);
    for (Step& step : redo_) release(step);
    undo_.clear();
    redo_.clear();
    for (ICommand* command : scheduled_) command->Release();
    scheduled_.clear();
    log_.clear();
    sequenceCount_ = 0;
    abortedInside_ = false;
}

void Commands::forget(const Database& database) {
    const auto touches = [&](const Step& step) {
        return std::any_of(step.snapshots.begin(), step.snapshots.end(),
                           [&](const Snapshot& snapshot) { return database.holds(snapshot.boss); }) ||
               std::any_of(step.lifetimes.begin(), step.lifetimes.end(),
                           [&](const Lifetime& lifetime) { return lifetime.database == &database; });
    };
    for (auto* steps : {&undo_, &redo_}) {
        for (auto step = steps->begin(); step != steps->end();) {
            if (!touches(*step)) {
                ++step;
                continue;
            }
            // The whole step goes, even if it also changed objects of other databases.
            release(*step);
            step = steps->erase(step);
        }
    }
}

Commands::StepView Commands::viewOf(const Step& step) {
    return {step.name, static_cast<std::int32_t>(step.commands.size()),
            static_cast<std::int32_t>(step.snapshots.size())};
}

std::vector<Commands::StepView> Commands::undoSteps() const {
    std::vector<StepView> views;
    // Newest first, the order in which undo takes them.
    for (auto step = undo_.rbegin(); step != undo_.rend(); ++step) views.push_back(viewOf(*step));
    return views;
}

std::vector<Commands::StepView> Commands::redoSteps() const {
    std::vector<StepView> views;
    for (auto step = redo_.rbegin(); step != redo_.rend(); ++step) views.push_back(viewOf(*step));
    return views;
}

}  // namespace lintel
