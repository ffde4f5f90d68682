#pragma once

#include <cstddef>

namespace vintrel {

// The first bytes of the database's binary form, without a terminating zero. A
// caller that is handed a file tells the binary form from the text by them.
inline constexpr char kRadixaBinaryMagic[] = "tolvo radixa binary";
inline constexpr std::size_t kRadixaBinaryMagicSize = sizeof(kRadixaBinaryMagic) - 1;

}  // namespace vintrel
