#pragma once

#include "brkvm/FileSpec.h"

#include <windows.h>
#include <stdint.h>

namespace brkvm {

// A file held in one block of movable memory: the memory-file and clipboard
// file systems. The record keeps the block and its size in its private bytes
// (from offset 48: u32 handle, u32 size; the clipboard adds u16 format and
// u32 window).
class BlockFile {
public:
    static HGLOBAL handleOf(const _FILESPEC& spec);
    static void setHandle(_FILESPEC& spec, HGLOBAL handle);
    static uint32_t sizeOf(const _FILESPEC& spec);
    static void setSize(_FILESPEC& spec, uint32_t size);
    static uint16_t formatOf(const _FILESPEC& spec);
    static void setFormat(_FILESPEC& spec, uint16_t format);
    static HWND windowOf(const _FILESPEC& spec);
    static void setWindow(_FILESPEC& spec, HWND window);

    // A new empty block, for a file being created.
    static HGLOBAL emptyBlock();
    static bool isDiscarded(HGLOBAL handle);

    static uint16_t read(_FILESPEC* spec, uint32_t offset, uint16_t count, void* buffer);
    static uint16_t write(_FILESPEC* spec, uint32_t offset, uint16_t count, const void* buffer);
    static uint16_t setEOF(_FILESPEC* spec, uint32_t size);
    static uint32_t getEOF(_FILESPEC* spec);
    static uint16_t flush(_FILESPEC* spec);
};

}  // namespace brkvm
