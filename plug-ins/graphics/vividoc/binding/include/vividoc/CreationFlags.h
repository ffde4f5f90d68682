// The flag words the creating operations build from their callers' booleans.
// The orders are the host's: a path's second and fourth booleans trade places
// with their bits.
#pragma once

#include "kiv/kiv_types.h"

namespace vividoc {

constexpr KIVInt32 BaseColorSpaceFlags(bool first, bool second, bool third, bool fourth, bool fifth) {
    return (first ? 1 : 0) | (second ? 2 : 0) | (third ? 4 : 0) | (fourth ? 8 : 0) | (fifth ? 16 : 0);
}

constexpr KIVInt32 PathFlags(bool first, bool second, bool third, bool fourth) {
    return (first ? 1 : 0) | (fourth ? 2 : 0) | (second ? 4 : 0) | (third ? 8 : 0);
}

constexpr KIVInt32 TextPathFlags(bool first, bool second) { return (first ? 4 : 0) | (second ? 2 : 0); }

}  // namespace vividoc
