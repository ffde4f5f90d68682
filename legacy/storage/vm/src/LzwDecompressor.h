#pragma once

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// Decompression of strips, chunk by chunk, with a code table and a code
// buffer made once.
class LzwDecompressor {
public:
    static uint16_t open(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer);
    static uint16_t decompress(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer,
                               HGLOBAL codeTable, uint32_t capacity, HGLOBAL output);
    static uint16_t close(HGLOBAL codeTable, HGLOBAL codeBuffer);
};

}  // namespace brkvm
