#include "vividoc_interactivity/ClassCodeCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes unitOfSize(std::size_t size) {
    Bytes bytes(size, 0x00);
    const Bytes header{0x10, 0x00, 0x2E, 0x00};
    std::copy(header.begin(), header.begin() + std::min(size, header.size()), bytes.begin());
    return bytes;
}

TEST(ClassCodeChecks, TakeOnlyUnitsOfThePlayersVersionAndASaneSize) {
    const struct {
        const char* what;
        Bytes bytes;
        bool usable;
    } kCases[] = {
        {"empty", {}, false},
        {"truncated header", {0x10, 0x00, 0x2E}, false},
        {"header only", {0x10, 0x00, 0x2E, 0x00}, false},
        {"unit", unitOfSize(16), true},
        {"other major", {0x10, 0x00, 0x2F, 0x00, 0x00}, false},
        {"other minor", {0x0F, 0x00, 0x2E, 0x00, 0x00}, false},
        {"a movie", {'F', 'W', 'S', 0x0A, 0x00}, false},
        {"just under the limit", unitOfSize(vividoc::kMaxClassCodeSize - 1), true},
        {"at the limit", unitOfSize(vividoc::kMaxClassCodeSize), false},
    };
    for (const auto& entry : kCases) EXPECT_EQ(vividoc::IsUsableClassCode(entry.bytes), entry.usable) << entry.what;
}

}  // namespace
