#pragma once

#include <windows.h>

#include <cstddef>

namespace zelui::datatransfer {

// A new global block of `flags` holding `size` bytes from `bytes`; null when the
// system has no memory for it.
HGLOBAL GlobalBlockOf(UINT flags, const void* bytes, std::size_t size);
// A copy of a global block in a new block of `flags`; null when the block cannot
// be read or copied.
HGLOBAL CopyGlobalBlock(HGLOBAL block, UINT flags);

}  // namespace zelui::datatransfer
