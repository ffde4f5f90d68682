#pragma once

#include "brkfs/FSError.h"
#include "brkvm/Result.h"

namespace brkfs {

// The result of this library's steps: one of its own codes or one of the file manager's
// passed on.
using Result = brkvm::BasicResult<FSError, brkvm::VMError>;

}  // namespace brkfs
