#pragma once

// The export the host calls in Trellis.dll (beside the program) when it starts,
// right after the document model registered: Trellis registers the host's
// widget classes and their parts. Answers 0 when it registered.
#include <cstdint>

extern "C" {
using TrellisRegisterProc = std::int32_t (*)();
inline constexpr const char* kTrellisRegisterName = "TrellisRegister";
}
