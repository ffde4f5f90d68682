#pragma once

#include "brkvm/Result.h"

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// Decompression of strips, chunk by chunk, with a code table and a code
// buffer made once.
class LzwDecompressor {
public:
    static Result open(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer);
    static Result decompress(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer,
                             HGLOBAL codeTable, uint32_t capacity, HGLOBAL output);
    static Result close(HGLOBAL codeTable, HGLOBAL codeBuffer);
};

}  // namespace brkvm
