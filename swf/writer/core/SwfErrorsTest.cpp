#include "swf/SwfErrors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace swf {
namespace {

// The numbers are part of the host binding's error reports; they are pinned here, once.
TEST(SwfErrors, CodesKeepTheirNumbersAndTexts) {
    const std::pair<SwfErrorCode, int32_t> codes[] = {{SwfErrorCode::TooManyGlyphs, 0},
                                                      {SwfErrorCode::OutOfMemory, 1},
                                                      {SwfErrorCode::SinkWriteFailed, 4},
                                                      {SwfErrorCode::DefinitionStillOpen, 5},
                                                      {SwfErrorCode::LimitExceeded, 6}};
    for (const auto& [code, number] : codes) {
        EXPECT_EQ(static_cast<int32_t>(code), number);
        EXPECT_STRNE(SwfErrorText(code), "Unknown movie writer error.") << number;
    }
    EXPECT_STREQ(SwfErrorText(static_cast<SwfErrorCode>(2)), "Unknown movie writer error.");
}

}  // namespace
}  // namespace swf
