#pragma once

#include "marvosa/MarvosaApi.h"

#include <cstddef>
#include <cstdint>

// A file type a reader announces. A four-character code keeps its first
// character in the most significant byte.
struct Format {
    uint32_t type;
    uint32_t creator;
    char ext[12];
};
static_assert(sizeof(Format) == 20 && offsetof(Format, creator) == 4 && offsetof(Format, ext) == 8,
              "readers hand the framework arrays of this exact record");

// Copies at most size - 1 bytes and always ends dst with a zero byte (nothing is
// written when size is 0 or dst is null); answers the length of src, a null src
// counting as empty.
MARVOSA_API std::size_t MVStrlcpy(char* dst, const char* src, std::size_t size);
