#pragma once

#include <cstdint>

class TSValidationContext;

// The checks of a character-format block (38 bytes, laid out as a character
// run) and of a paragraph-format block (92 bytes, laid out as a paragraph
// run). The table indices and style RIDs they hold are judged against the
// context's publication copy. Each returns true when it set a field.
bool check_character_format(TSValidationContext& context, uint8_t* block);
bool check_paragraph_format(TSValidationContext& context, uint8_t* block);
// One 18-byte rule block of a paragraph format.
bool check_rule(TSValidationContext& context, uint8_t* rule);

inline constexpr uint32_t kCharacterFormatBytes = 38;
inline constexpr uint32_t kParagraphFormatBytes = 92;
