#pragma once

#include <cstdint>

namespace tsmodule {

// The framework's page-numbering style of a legacy numbering code.
int32_t PageNumberingStyle(uint16_t code);

}  // namespace tsmodule
