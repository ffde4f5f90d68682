#pragma once

#include <cstdint>

// The framework's real number, as the module's utilities take it.
using MVReal = double;

// Byte order of legacy values.
void SwapBytes16(void* bytes);
void SwapBytes32(void* bytes);
// Turn a big-endian value into host order in place; null is left alone.
void FromBigEndian16(uint16_t* value);
void FromBigEndian32(uint32_t* value);

// The largest whole number not above the value, within the 32-bit range.
double FloorValue(double value);
double RoundValue(double value);

// Comparisons of reals that take values within 1e-8 as equal.
bool RealEquals(MVReal real, double value);
bool IsLessTolerant(double p, double q);
bool IsGreaterTolerant(double p, double q);

// The framework's length unit of a legacy measurement-unit code.
uint32_t MapLayoutCode(const uint16_t* code);

// Snaps a page within 3.6 points of a standard paper size to that size, either
// way round; JIS B5 takes the place of ISO B5 in a Japanese document.
void SnapPageSize(MVReal& height, MVReal& width);

// Copies a text with its caret escapes decoded into `out`, at most size - 1
// bytes and a terminating zero. Answers 1.
uint16_t DecodeCaretEscapes(const char* text, char* out, uint16_t size);
