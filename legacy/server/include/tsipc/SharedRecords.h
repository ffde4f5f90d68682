#pragma once

#include <cstdint>
#include <cstring>

namespace tsipc {

// The other side may change the buffer while this one works, so a record is
// copied out once and every check and use looks at that copy only.
template <typename Record>
Record readShared(const uint8_t* buffer) {
    Record record;
    std::memcpy(&record, buffer, sizeof record);
    return record;
}

template <typename Record>
void writeShared(uint8_t* buffer, const Record& record) {
    std::memcpy(buffer, &record, sizeof record);
}

}  // namespace tsipc
