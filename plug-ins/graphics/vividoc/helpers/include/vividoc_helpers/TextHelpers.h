// Texts the export writes: link addresses and the YRF names of line styles.
#pragma once

#include "lintel/TSString.h"

#include <cstdint>

namespace vividoc {

// A link without "http://" or "https://" at its start gets "http://" put there.
void PrefixHTTP(TSString& link);

TSString LineCapName(std::int32_t cap);
TSString LineJoinName(std::int32_t join);

}  // namespace vividoc
