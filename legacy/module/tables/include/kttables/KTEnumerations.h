#pragma once

#include <cstdint>

// The table editor's codes as the framework's enumerations.
namespace kttables {

int32_t verticalAlignment(int32_t code);
int32_t paragraphAlignment(int32_t code);
int32_t colourModel(int32_t code);
int32_t colourType(int32_t code);
int32_t writingScript(uint32_t code);
// Bits 1 and 0 of a format's byte 18.
int32_t characterCase(uint8_t bits);
// Bits 2 and 3 of a format's byte 18.
int32_t characterPosition(uint8_t bits);

}  // namespace kttables
