#pragma once

// Host-only: what the animation widgets were asked, one entry a call, in the
// order asked: "load <movie> <0|1>", "fallback <plug-in> <resource>",
// "play <frame>" and "stop" (numbers in decimal).
#include "trellis/TrellisAPI.h"
#include "trellis/inspect/RecordEntries.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
TRELLIS_API std::int32_t TrellisAnimationCallCount();
// The entry's full length, or -1 for an index out of the record.
TRELLIS_API std::int32_t TrellisAnimationCallAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity);
TRELLIS_API void TrellisClearAnimationCalls();
}

// The whole record, oldest call first.
inline std::vector<std::wstring> TrellisAnimationCalls() {
    return TrellisRecordEntries(TrellisAnimationCallCount, TrellisAnimationCallAt);
}
