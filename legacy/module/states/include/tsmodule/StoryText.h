#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>

namespace tsmodule {

// The legacy text bytes as the framework's text takes them: control bytes of
// the old layout become the framework's marks in place. Answers the byte a
// legacy byte stands for.
uint8_t ConvertStoryByte(uint8_t legacy);

// The byte the framework takes as an inline graphic's anchor.
inline constexpr uint8_t kInlineGraphicMark = 27;

// Converts `count` bytes in place; every inline-graphic anchor appends its
// position, counted from `first`, to `inlinePositions`.
void ConvertStoryBytes(uint8_t* text, uint32_t count, uint32_t first, ModuleVector<uint32_t>& inlinePositions);

// A paragraph that holds a drop cap keeps its tabs out of the way of the
// dropped letters: in each paragraph that holds a drop-cap start, converted
// bytes 9 and 14 before its last character become byte 1. Paragraphs
// are taken by their stored lengths and stop at the end of the text.
void ApplyDropCapTabRule(uint8_t* text, uint32_t count, const ModuleVector<uint32_t>& paragraphLengths,
                         const ModuleVector<uint32_t>& dropCapStarts);

}  // namespace tsmodule
