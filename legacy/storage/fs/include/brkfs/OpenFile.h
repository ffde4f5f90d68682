#pragma once

#include "brkvm/FileSpec.h"

#include <cstdint>
#include <cstring>

struct FSContext;

namespace brkfs {

// An open file's context starts with its 154-byte header, which callers read
// by offset; while the file is open the u32 at offset 18 is the address of the
// file record the library reaches the file through (a working copy's, when
// it made one).
inline constexpr size_t kOpenFileSpecOffset = 18;

inline _FILESPEC* openFileSpec(const FSContext* context) {
    uint32_t address = 0;
    std::memcpy(&address, reinterpret_cast<const uint8_t*>(context) + kOpenFileSpecOffset, sizeof(address));
    return reinterpret_cast<_FILESPEC*>(static_cast<uintptr_t>(address));
}

}  // namespace brkfs
