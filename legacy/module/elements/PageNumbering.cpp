#include "tsmodule/PageNumbering.h"

namespace {

// Legacy numbering codes 0 to 6 in the framework's numbering styles.
constexpr int32_t kNumberingStyles[] = {0, 11, 5, 10, 4, 2, 3};

}  // namespace

namespace tsmodule {

int32_t PageNumberingStyle(uint16_t code) {
    return code < sizeof kNumberingStyles / sizeof kNumberingStyles[0] ? kNumberingStyles[code] : 0;
}

}  // namespace tsmodule
