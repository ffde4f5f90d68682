#pragma once

#include "kiv/kiv_types.h"

#include <windows.h>

#include <cstdint>

namespace vividoc_testing {

// The kinds of calls the movie writer's test control counts.
constexpr std::int32_t kMovieCalls = 0;
constexpr std::int32_t kPortClipPaths = 1;
constexpr std::int32_t kPortFills = 2;

// The test control of the movie writer's test variant (InjectableVantry.cpp loads it in place of
// the shipped library); no call fails once it goes. Not ready under the shipped library.
class MovieWriterFailures {
public:
    MovieWriterFailures() {
        const HMODULE vantry = GetModuleHandleW(L"Vantry.dll");
        if (!vantry) return;
        failNth_ = reinterpret_cast<FailNth>(
            reinterpret_cast<void*>(GetProcAddress(vantry, "VantryTest_FailNthCall")));
        count_ =
            reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(vantry, "VantryTest_CallCount")));
    }
    ~MovieWriterFailures() {
        for (const std::int32_t kind : {kMovieCalls, kPortClipPaths, kPortFills}) failNth(kind, 0);
    }
    MovieWriterFailures(const MovieWriterFailures&) = delete;
    MovieWriterFailures& operator=(const MovieWriterFailures&) = delete;

    bool ready() const { return failNth_ && count_; }
    void failNth(std::int32_t kind, std::int32_t n) const {
        if (failNth_) failNth_(kind, n);
    }
    std::int32_t calls(std::int32_t kind) const { return count_ ? count_(kind) : 0; }

private:
    using FailNth = void(KIV_CALL*)(std::int32_t, std::int32_t);
    using Count = std::int32_t(KIV_CALL*)(std::int32_t);
    FailNth failNth_ = nullptr;
    Count count_ = nullptr;
};

}  // namespace vividoc_testing
