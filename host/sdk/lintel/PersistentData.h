#pragma once

#include "Boss.h"

#include <cstdint>
#include <vector>

namespace lintel {

// An implementation's persistent data, through its read-write callback. A
// callback that throws is a protocol violation and sets the global error code 1.
std::vector<std::uint8_t> writePersistent(const Boss::PartView& part);
// Reads data back; false when the callback threw, read past the data or left
// some of it unread.
bool readPersistent(const Boss::PartView& part, const std::vector<std::uint8_t>& data);

}  // namespace lintel
