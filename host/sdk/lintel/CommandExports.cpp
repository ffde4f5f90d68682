// Commands, persistence and the session's preferences, and their host-only control.
#include "Host.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/CommandsControl.h"

using lintel::Host;

namespace {

// Texts handed out stay valid until the next call.
std::vector<std::string>& heldTexts() {
    static std::vector<std::string> texts;
    return texts;
}

std::int32_t preDirtyCalls = 0;
// Test controls: a session that answers no preferences, and a command class
// that cannot be made.
bool sessionPreferencesDetached = false;
// Zero refuses no class.
std::uint32_t refusedCommandClass = 0;

}  // namespace

void PreDirtyImplementation(ITSUnknown* boss, ITSUnknown* implementation) {
    // Counted before the checks, so calls without a host or with a null argument are included.
    ++preDirtyCalls;
    Host* host = Host::current();
    if (!host || !boss || !implementation) return;
    // Every boss a plug-in's implementation is given is one of the host's.
    auto& owner = *static_cast<lintel::Boss*>(boss);
    // The snapshot is written from the object as it is now, so the caller must come here before it
    // changes the data; a later call for the same object in the same step keeps nothing new.
    host->commands().preDirty(owner, implementation);
    host->markModified(owner);
}

std::int32_t LintelPreDirtyCount() { return preDirtyCalls; }

ITSUnknown* QuerySessionPreferences(TSIID iid) {
    Host* host = Host::current();
    if (sessionPreferencesDetached) return nullptr;
    return host && host->workspace() ? host->workspace()->QueryInterface(iid) : nullptr;
}

void LintelDetachSessionPreferences(std::int16_t detached) { sessionPreferencesDetached = detached != 0; }

void LintelRefuseCommandClass(std::uint32_t commandClass) { refusedCommandClass = commandClass; }

ICommand* CmdUtils::CreateCommand(ClassID commandClass) {
    Host* host = Host::current();
    // To the caller a refusal looks the same as a missing host: a null command.
    if (refusedCommandClass != 0 && commandClass.Get() == refusedCommandClass) return nullptr;
    return host ? static_cast<ICommand*>(host->createObject(commandClass, kCommandIID)) : nullptr;
}

ErrorCode CmdUtils::ProcessCommand(ICommand* command) {
    Host* host = Host::current();
    // Without a host the failure is only returned; the global error code is not set.
    return host ? host->commands().process(command) : kFailure;
}

void CmdUtils::ScheduleCommand(ICommand* command) {
    if (Host* host = Host::current()) host->commands().schedule(command);
}

ICommandSequence* CmdUtils::BeginCommandSequence() {
    Host* host = Host::current();
    // Abort on this sequence is refused; a caller that may need it has to use
    // BeginAbortableCmdSeq.
    return host ? host->commands().begin(false) : nullptr;
}

ICommandSequence* CmdUtils::BeginAbortableCmdSeq() {
    Host* host = Host::current();
    return host ? host->commands().begin(true) : nullptr;
}

ErrorCode CmdUtils::EndCommandSequence(ICommandSequence* sequence) {
    Host* host = Host::current();
    // A null sequence, as the Begin calls give without a host, ends nothing and answers the
    // current error code, so a caller may pair the calls without checking.
    return host && sequence ? host->commands().end(sequence) : TSGetGlobalErrorCode();
}

std::int32_t LintelRunScheduled() {
    Host* host = Host::current();
    // Answers how many commands were taken from the queue, whether or not they succeeded.
    return host ? host->commands().runScheduled() : 0;
}

std::int16_t LintelUndo() {
    Host* host = Host::current();
    return host && host->commands().undo() ? 1 : 0;
}

std::int16_t LintelRedo() {
    Host* host = Host::current();
    return host && host->commands().redo() ? 1 : 0;
}

std::int32_t LintelUndoCount() {
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->commands().undoSteps().size()) : 0;
}

std::int32_t LintelRedoCount() {
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->commands().redoSteps().size()) : 0;
}

std::int16_t LintelUndoStepAt(std::int32_t index, LintelStepRecord* record) {
    Host* host = Host::current();
    if (!host || !record || index < 0) return 0;
    // Newest first: index 0 is the step the next undo takes back.
    const auto steps = host->commands().undoSteps();
    if (static_cast<std::size_t>(index) >= steps.size()) return 0;
    // steps is a copy that dies on return, so the name is kept in heldTexts for the record to
    // point at.
    heldTexts().push_back(steps[index].name);
    *record = {heldTexts().back().c_str(), steps[index].commands, steps[index].snapshots};
    return 1;
}

std::int32_t LintelCommandCount() {
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->commands().log().size()) : 0;
}

std::int16_t LintelCommandAt(std::int32_t index, LintelCommandRecord* record) {
    Host* host = Host::current();
    if (!host || !record || index < 0) return 0;
    // Oldest first, unlike the undo steps. The log also holds commands that failed or were skipped
    // because of an earlier error.
    const auto& log = host->commands().log();
    if (static_cast<std::size_t>(index) >= log.size()) return 0;
    *record = {log[index].commandClass, log[index].itemCount, log[index].result, log[index].sequence};
    return 1;
}
