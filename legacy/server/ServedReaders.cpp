/*
 * Maps handles to readers, so that a handle from a request is looked up and never cast back to a
 * pointer.
 */
#include "ServedReaders.h"

uint64_t ServedReaders::add(ITSReader* reader) {
    // In a 32-bit process, address 0x80001000 becomes handle 0xFFFFFFFF80001000.
    const auto handle = static_cast<uint64_t>(
        static_cast<int64_t>(static_cast<intptr_t>(reinterpret_cast<uintptr_t>(reader))));
    readers_[handle] = reader;
    return handle;
}

ITSReader* ServedReaders::find(uint64_t handle) const {
    const auto found = readers_.find(handle);
    return found == readers_.end() ? nullptr : found->second;
}

// Drops the entry without deleting the reader.
void ServedReaders::remove(uint64_t handle) { readers_.erase(handle); }

ServedReaders& served_readers() {
    static ServedReaders readers;
    return readers;
}
