#pragma once

#include "support/HostTool.h"

#include <string>
#include <vector>

namespace testing_support {

// Runs a python3 program on the Linux machine that hosts Wine. The program is written to a
// file first and never becomes part of a shell line, so no quote or backslash in it can break
// the call. `shellArguments` follow it as sys.argv[1:], each one already a shell word, such as
// hostPath(file) or shellQuoted(text).
HostToolResult runPython(const std::string& program, const std::vector<std::string>& shellArguments = {});

}  // namespace testing_support
