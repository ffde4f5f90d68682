#include "ScriptResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <utility>

namespace halvorn {
namespace {

// Scripts test these numbers, so they never change: this table is the one place that pins
// them; everywhere else names the result.
TEST(ScriptResult, NumbersNeverChange) {
    const std::pair<ScriptResult, std::int32_t> numbers[] = {
        {ScriptResult::Done, 0},
        {ScriptResult::WrongArgumentCount, 20},
        {ScriptResult::PackageOpenOrCreateFailed, 32},
        {ScriptResult::NoSuchPackage, 45},
        {ScriptResult::WrongArgumentType, 47},
        {ScriptResult::BadPathOrAddFailed, 48},
        {ScriptResult::SourceUnreadable, 50},
        {ScriptResult::EndFailed, 51},
        {ScriptResult::PackageErrorOrBadEntryPath, 52},
    };
    ASSERT_EQ(std::size(numbers), kScriptResultCount);
    for (const auto& [result, number] : numbers) {
        EXPECT_EQ(Code(result), number);
        EXPECT_STRNE(ScriptResultText(number), "unknown result") << number;
    }
}

}  // namespace
}  // namespace halvorn
