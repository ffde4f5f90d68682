#pragma once

#include <stdint.h>

#include "brkvm/FileSpec.h"

namespace brkvm {

// The buffering layer between the file manager and every file system. Files
// get no buffers of their own yet, so every transfer goes straight to its file
// system; the hooks are where the file manager writes out and drops buffers.
class FileBuffering {
public:
    static uint16_t setUp(_FILESPEC& spec);
    static uint16_t release(_FILESPEC& spec);
    static uint16_t writeOut(_FILESPEC& spec);
    static void dropReadBuffers(_FILESPEC& spec);
};

}  // namespace brkvm
