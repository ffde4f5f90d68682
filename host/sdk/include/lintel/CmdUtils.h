#pragma once

#include "lintel/ICommand.h"

// A command sequence: every command processed while it is open is one undo
// step. It is rolled back at its end when the global error code is not 0 then,
// or when it was aborted.
class ICommandSequence {
public:
    virtual void SetName(const TSString& name) = 0;
    // Only an abortable sequence can be aborted; answers whether it was.
    virtual bool16 Abort() = 0;

protected:
    ~ICommandSequence() = default;
};

class LINTEL_API CmdUtils {
public:
    // A new command of the class, or null for an unknown class or one without ICommand.
    static ICommand* CreateCommand(ClassID commandClass);
    // Runs Do then DoNotify and delivers the lazy notifications; answers the
    // global error code. Nothing runs while the code is already set.
    static ErrorCode ProcessCommand(ICommand* command);
    // Queues the command (holding a reference) for the host's next idle moment.
    static void ScheduleCommand(ICommand* command);

    static ICommandSequence* BeginCommandSequence();
    static ICommandSequence* BeginAbortableCmdSeq();
    // Ends it (and rolls it back when it failed); answers the global error code.
    static ErrorCode EndCommandSequence(ICommandSequence* sequence);
};

// A sequence that ends with its scope.
class CmdSequenceScope {
public:
    explicit CmdSequenceScope(bool abortable = false)
        : sequence_(abortable ? CmdUtils::BeginAbortableCmdSeq() : CmdUtils::BeginCommandSequence()) {}
    ~CmdSequenceScope() { CmdUtils::EndCommandSequence(sequence_); }
    CmdSequenceScope(const CmdSequenceScope&) = delete;
    CmdSequenceScope& operator=(const CmdSequenceScope&) = delete;
    ICommandSequence* operator->() const { return sequence_; }

private:
    ICommandSequence* sequence_;
};
