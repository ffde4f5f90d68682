#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>

namespace tsmodule {

// One font of a composite font's ranges and the Shift-JIS codes it covers.
struct CompositeFontRange {
    ModuleString font;
    uint16_t first = 0;
    uint16_t last = 0;
};

// One line of a composite-font definition file.
struct CompositeFontDefinition {
    ModuleString name;
    ModuleString firstFont;
    ModuleString secondFont;
    int32_t firstPercent = 100;
    int32_t secondPercent = 0;
    ModuleString kanaFont;
    ModuleVector<CompositeFontRange> ranges;
};

// Appends the definitions of a file's text, one a line. The text is outside
// input: nothing is read past `length`, and a line that breaks the grammar
// still gives what it holds.
void ParseCompositeFonts(const char* text, uint32_t length, ModuleVector<CompositeFontDefinition>& definitions);

}  // namespace tsmodule
