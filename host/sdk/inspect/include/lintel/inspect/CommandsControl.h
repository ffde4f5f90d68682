#pragma once

// Host-only control of commands: scheduled commands, undo and redo, and what
// ran. Texts are UTF-8 and stay valid until the next command or start.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// Runs the commands scheduled so far, in order; answers how many ran.
LINTEL_API std::int32_t LintelRunScheduled();
// Undoes or redoes one step; 0 when there was none.
LINTEL_API std::int16_t LintelUndo();
LINTEL_API std::int16_t LintelRedo();

struct LintelStepRecord {
    const char* name;  // the first command's name, or the sequence's
    std::int32_t commands;
    std::int32_t snapshots;  // objects whose data the step keeps
};
// Steps from the most recent.
LINTEL_API std::int32_t LintelUndoCount();
LINTEL_API std::int16_t LintelUndoStepAt(std::int32_t index, LintelStepRecord* record);
LINTEL_API std::int32_t LintelRedoCount();

struct LintelCommandRecord {
    std::uint32_t commandClass;
    std::int32_t itemCount;
    std::uint32_t result;   // the global error code after it
    std::int32_t sequence;  // the enclosing sequence's number from 1, or 0
};
// How often implementations announced a change of their persistent data
// (PreDirty) in this process; tests compare two readings.
LINTEL_API std::int32_t LintelPreDirtyCount();

// While detached, the session answers no preferences (QuerySessionPreferences
// gives null), as a host without a workspace would; 0 gives them back.
LINTEL_API void LintelDetachSessionPreferences(std::int16_t detached);
// CmdUtils::CreateCommand makes no command of this class (0: every class
// again), so the callers' answer to a missing command can be tested.
LINTEL_API void LintelRefuseCommandClass(std::uint32_t commandClass);

LINTEL_API std::int32_t LintelCommandCount();
LINTEL_API std::int16_t LintelCommandAt(std::int32_t index, LintelCommandRecord* record);
}
