#pragma once

// Relocatable blocks as the Memory Manager hands them out: a handle points at
// a master pointer, which points at the block. Every live block is counted.
#include "quicktime/QuickTimeClient.h"

#include <cstddef>

namespace quicktime {

// Null for a negative size or one beyond what the stand-in grants.
Handle newHandle(long size);
// False for a handle the store did not make (or made and already disposed).
bool isHandle(Handle handle);
long handleSize(Handle handle);
void disposeHandle(Handle handle);
int liveHandles();

template <typename Record>
Record** newRecordHandle(long size = sizeof(Record)) {
    return reinterpret_cast<Record**>(newHandle(size));
}

}  // namespace quicktime
