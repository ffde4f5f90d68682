/*
 * Turns a script result number into English text by searching one constant table, whose length is
 * checked against the result count at compile time.
 */
#include "ScriptResult.h"

#include <iterator>

namespace halvorn {

namespace {

struct ResultText {
    ScriptResult result;
    const char* text;
};

constexpr ResultText kResultTexts[] = {
    {ScriptResult::Done, "done"},
    {ScriptResult::WrongArgumentCount, "wrong number of arguments"},
    {ScriptResult::PackageOpenOrCreateFailed, "a package is already open, or creating the package failed"},
    {ScriptResult::NoSuchPackage, "no package is open, or the handle is not the open package's"},
    {ScriptResult::WrongArgumentType, "an argument has the wrong type"},
    {ScriptResult::BadPathOrAddFailed, "the path is not well-formed, or adding the file failed"},
    {ScriptResult::SourceUnreadable, "the source file could not be opened, or no entry was obtained"},
    {ScriptResult::EndFailed, "committing, abandoning or closing the package failed"},
    {ScriptResult::PackageErrorOrBadEntryPath,
     "the package library failed, or the entry path is not acceptable"},
};
// Only the number of rows is compared; that each result finds its own row is left to the unit
// test's lookups.
static_assert(std::size(kResultTexts) == kScriptResultCount, "one text for every result");

}  // namespace

// Takes any number: 45 finds the NoSuchPackage row, while 1 matches none and gets the fallback.
// The text is a string literal, so callers must not free it.
const char* ScriptResultText(std::int32_t code) {
    for (const auto& entry : kResultTexts) {
        if (static_cast<std::int32_t>(entry.result) == code) return entry.text;
    }
    return "unknown result";
}

}  // namespace halvorn
