#pragma once

#include "marvosa/MVValue.h"

#include <windows.h>

#include <cstdint>

// Getter answers read from the support's copy of the publication record
// whenever they are asked for.
namespace publication_fields {

// An 8-byte caret-escaped field, decoded to at most 7 characters.
Value* EscapedText(uint32_t offset);
// A plain text field of `size` bytes.
Value* PlainText(uint32_t offset, uint32_t size);
// A u16 word answered as a Boolean.
Value* WordFlag(uint32_t offset);
// One bit of a byte answered as a Boolean.
Value* ByteBit(uint32_t offset, uint8_t mask);
// The table of contents' format: 0 for code 0, 2 for code 1, 1 for others.
Value* TOCFormat();

}  // namespace publication_fields
