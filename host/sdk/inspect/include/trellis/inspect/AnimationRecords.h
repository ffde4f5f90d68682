#pragma once

// Host-only: what the animation widgets were asked, one entry a call, in the
// order asked: "load <movie> <0|1>", "fallback <plug-in> <resource>",
// "play <frame>" and "stop" (numbers in decimal).
#include "trellis/TrellisAPI.h"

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
    std::vector<std::wstring> calls;
    for (std::int32_t n = 0; n < TrellisAnimationCallCount(); ++n) {
        std::wstring call(static_cast<std::size_t>(TrellisAnimationCallAt(n, nullptr, 0)), L'\0');
        TrellisAnimationCallAt(n, call.data(), static_cast<std::int32_t>(call.size() + 1));
        calls.push_back(call);
    }
    return calls;
}
