/*
 * Maps the error codes of the compound-file procedures to fixed phrases; they are string literals,
 * so a caller may keep the pointer and must not free it.
 */
#include "tscompound/CompoundError.h"

namespace tscompound {

const char* compoundErrorText(CompoundError error) {
    switch (error) {
    case CompoundError::None:
        return "no error";
    case CompoundError::SeekFailed:
        return "the main stream cannot be positioned or holds fewer bytes";
    case CompoundError::NotCompound:
        return "not a compound-file specification";
    case CompoundError::CreateFailed:
        return "the compound file cannot be created";
    case CompoundError::OpenFailed:
        return "the compound file or its main stream cannot be opened";
    case CompoundError::BadMode:
        return "unsupported open mode";
    case CompoundError::Other:
        return "the compound file operation failed";
    }
    // Reached by a number that matches no case, such as a foreign code cast to the enumeration.
    return "unknown code";
}

}  // namespace tscompound
