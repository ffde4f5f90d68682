#pragma once

#include "Result.h"

#include <cstdint>

struct _FILESPEC;

namespace brkfs {

struct TSFileHeader;

// Checks that every place a header names (the class table, the extent list,
// each extent, the end of space) lies inside the file, before anything is read
// from there or written. A header that points outside its file is damaged: used
// as it stands it would make the open read past the end and grow the file to
// cover space that was never there.
class HeaderBounds {
public:
    // `header` as read from the file; `swapped`: its numbers stand in the other byte order.
    static Result check(_FILESPEC& spec, const TSFileHeader& header, bool swapped, uint32_t fileSize);
};

}  // namespace brkfs
