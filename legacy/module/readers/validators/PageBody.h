#pragma once

#include <cstdint>

class TSValidationContext;

// The checks a regular page and a master page share, on the page body that
// begins `base` bytes into the record of class `recordClass`: guide counts,
// column words, margin boxes against the publication's page rectangles,
// gutters, and the drawing-object table. True when a reported field changed.
bool check_page_body(TSValidationContext& context, uint8_t* record, uint32_t base, uint8_t recordClass);

// The page body's bytes from its start to the end of its right margin box.
inline constexpr uint32_t kPageBodyBytes = 464;
