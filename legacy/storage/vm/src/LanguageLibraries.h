#pragma once

namespace brkvm {

// The language resource library of this library's own texts and tables.
inline constexpr const char* kOwnResourceLibrary = "BRKVMR32.RSL";

}  // namespace brkvm
