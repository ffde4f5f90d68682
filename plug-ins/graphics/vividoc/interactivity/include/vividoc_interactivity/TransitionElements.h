#pragma once

#include "lintel/IXMLOutStream.h"

#include <cstdint>
#include <optional>

namespace vividoc {

// The transition a spread carries, as the page-transition facade answers it:
// a kind (0 for none), a direction and a speed in sixtieths of a second.
struct SpreadTransition {
    std::uint32_t kind = 0;
    std::int32_t direction = 0;
    std::int32_t speed = 40;
};

// One element of the embedded document's transitions. Without a frame the
// transition applies to every frame (f -1). A negative speed, which only an
// old record can hold, is written as 0 instead of a huge duration.
void WriteTransition(IXMLOutStream* stream, std::int32_t direction, std::uint32_t kind, std::int32_t speed,
                     std::optional<std::uint32_t> frame);

}  // namespace vividoc
