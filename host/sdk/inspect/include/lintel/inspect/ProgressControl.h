#pragma once

// Host-only control of the progress bars: the cancel a user would give at a
// step, and what the bars were told.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// The next range bar made reports a cancel from its step-th question on
// (1 = the first); 0 clears the queue.
LINTEL_API void LintelQueueProgressCancelAt(std::int32_t step);
// The next cancel signal made (the cancel button of a sub-task's bar) is
// raised at its question-th IsCancelled (1 = the first); 0 clears the queue.
LINTEL_API void LintelQueueSignalCancelAt(std::int32_t question);

// One line per event of every bar made in this process, oldest first:
// "range <id> <title> <first> <last>", "position <id> <n>", "task <id> <text>",
// "asked <id> <0|1>", "foldup <id> <title> <first> <last>", "end <id>".
// The text stays valid until the next call; LintelClearProgressLog empties it.
LINTEL_API const char* LintelProgressLog();
LINTEL_API void LintelClearProgressLog();
}

extern "C" {
// How many export helpers (0xA2F) are held by exports running now.
LINTEL_API std::int32_t LintelExportHelpersHeld();
}
