#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;
struct _FILESPEC;

namespace brkfs {

// Moves the parts of a storage file that live in its context to and from disk.
class ContextIO {
public:
    static Result writeHeader(FSContext& context);
    static Result readDescriptors(FSContext& context);
    static Result writeDescriptors(FSContext& context);
    // An extent list that cannot be read counts as empty.
    static void readExtents(FSContext& context);
    // The last-write time as the file manager reports it, 0 when unknown.
    static uint32_t fileTime(_FILESPEC& spec);
};

}  // namespace brkfs
