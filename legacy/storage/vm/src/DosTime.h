#pragma once

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// Times travel through the file records as one u32: the DOS date in the high
// 16 bits and the DOS time in the low 16 bits, both in local time.
bool fileTimeToDos(const FILETIME& utc, uint32_t& dos);
bool dosToFileTime(uint32_t dos, FILETIME& utc);
uint32_t currentDosTime();

// The last-write time of a file on disk; false when it cannot be had.
bool lastWriteTimeOfPath(const char* path, uint32_t& dos);

}  // namespace brkvm
