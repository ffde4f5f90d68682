#pragma once

#include <cstddef>
#include <cstdint>

namespace halvorn {

// What the three script functions return; the engine takes 0 as success and
// anything else as a script error. Inside the script layer a result must be
// looked at; only the exported functions hand out its number (Code).
enum class [[nodiscard]] ScriptResult : std::int32_t{
    Done = 0,
    WrongArgumentCount = 20,
    PackageOpenOrCreateFailed = 32,
    NoSuchPackage = 45,
    WrongArgumentType = 47,
    BadPathOrAddFailed = 48,
    SourceUnreadable = 50,
    EndFailed = 51,
    PackageErrorOrBadEntryPath = 52,
};
constexpr std::size_t kScriptResultCount = 9;

// The number the engine receives.
constexpr std::int32_t Code(ScriptResult result) { return static_cast<std::int32_t>(result); }

// A short English description of a result, for logs.
const char* ScriptResultText(std::int32_t code);

}  // namespace halvorn
