#pragma once

#include <cstdint>

// The English layouts' records that the 6.5 Japanese layout widened by its new
// format fields: one source record into one canonical record. Version 6 and
// 6.5 English store them alike.
void convertParagraphFormatRun(const uint8_t* source, uint8_t* destination);  // class 11, 80 -> 92
void convertParagraphStyle(const uint8_t* source, uint8_t* destination);      // class 20, 334 -> 354
void convertClass22(const uint8_t* source, uint8_t* destination);             // class 22, 278 -> 298
void convertStory(const uint8_t* source, uint8_t* destination);               // class 26, 36 -> 40
void convertCharacterFormatRun(const uint8_t* source, uint8_t* destination);  // class 28, 30 -> 38

// The English records the canonical ones came from: the same conversions run
// backwards, the fields the 6.5 Japanese layout added dropped.
void unconvertParagraphStyle(const uint8_t* canonical, uint8_t* source);  // class 20, 354 -> 334
void unconvertStory(const uint8_t* canonical, uint8_t* source);           // class 26, 40 -> 36
