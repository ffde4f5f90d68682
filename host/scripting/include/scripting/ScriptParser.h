#pragma once

#include "scripting/ScriptStatement.h"

#include <string>
#include <vector>

namespace scripting {

// Reads a script: one call per line, '#' starts a comment. Arguments are
// "strings" (UTF-8; \" and \\ are escapes, any other backslash stands for
// itself, so Windows paths are written as they are), unsigned numbers (decimal
// or 0x hexadecimal), true, false, undefined, or the name of an earlier result.
// Throws std::runtime_error naming the line of the first mistake.
std::vector<ScriptStatement> ParseScript(const std::string& text);
ScriptStatement ParseStatement(const std::string& line, int lineNumber = 1);

}  // namespace scripting
