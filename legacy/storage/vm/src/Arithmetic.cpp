// 16-bit arithmetic that saturates instead of wrapping.
#include "brkvm/BRKVM32CJK.h"

#include <stdlib.h>

namespace {

constexpr int32_t kLargest = 32767;

// The range is symmetric: -32768 becomes -32767, so a clamped value can be negated without leaving
// 16 bits.
int32_t clampToShort(int64_t value) {
    if (value > kLargest) return kLargest;
    if (value < -kLargest) return -kLargest;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" {

int16_t VMAPI addABC(int16_t a, int16_t b, int16_t c) {
    return static_cast<int16_t>(clampToShort(int64_t{a} + b + c));
}

// Works on magnitudes and restores the sign last, so d rounds both signs alike: a=-7, b=3, c=2,
// d=1 gives (21+1)/2 = 11, returned as -11. A zero c yields 0.
int16_t VMAPI ABdivC(int16_t a, int16_t b, int16_t c, int16_t d) {
    if (c == 0) return 0;
    const int32_t product = int32_t{a} * b;
    int32_t quotient = (abs(product) + d) / abs(int32_t{c});
    if (quotient > kLargest) quotient = kLargest;
    const bool negative = (product < 0) != (c < 0) && product != 0;
    return static_cast<int16_t>(negative ? -quotient : quotient);
}

int16_t VMAPI LABdivCpZ(int32_t a, int16_t b, int16_t c, int16_t z, int16_t* result) {
    if (c == 0) {
        if (result) *result = 0;
        return 0;
    }
    const int64_t product = int64_t{a} * b;
    const int64_t divisor = llabs(int64_t{c});
    // Adding half the divisor rounds to nearest, with halves away from zero: 7/2 becomes (7+1)/2 =
    // 4.
    int64_t quotient = (llabs(product) + divisor / 2) / divisor;
    if ((product < 0) != (c < 0)) quotient = -quotient;
    const int64_t value = quotient + z;
    // Tells the caller which way the sum with z saturated: 1 above, -1 below, 0 when it fitted.
    int16_t answer = 0;
    if (value > kLargest) answer = 1;
    if (value < -kLargest) answer = -1;
    if (result) *result = static_cast<int16_t>(clampToShort(value));
    return answer;
}

}  // extern "C"
