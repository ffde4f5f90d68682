// What a run needs of a font-engine font: its style as bold and italic, and
// whether a composite's glyph comes from a component that scales it.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/TSGeometry.h"

#include <cstdint>
#include <vector>

namespace vividoc {

struct RunFontStyle {
    bool bold = false;
    bool italic = false;
};

// The font engine's style: 1 italic, 2 bold, 3 both, anything else neither.
RunFontStyle RunFontStyleOf(std::int32_t style);

// The composite's component metrics table, read in the font engine's two
// passes; empty for other fonts. An error the engine answers is raised.
std::vector<std::uint8_t> ReadComponentMetricsTable(KIVContainer font);

// The component's matrix is not the identity in scale, and the table (which
// must start 0, 1, 0, 1) marks the component as scaling. A table too short
// for the component, or an index past it, says no.
bool IsScaledComponentGlyph(const TSMatrix& componentMatrix, const std::vector<std::uint8_t>& metricsTable,
                            std::int32_t componentIndex);

}  // namespace vividoc
