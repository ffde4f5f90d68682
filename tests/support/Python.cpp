/*
 * Runs a Python program by saving it to a temporary file that lasts until the tool has finished.
 */
#include "support/Python.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace testing_support {

// Arguments are joined as they are, so callers must quote them for the shell first.
HostToolResult runPython(const std::string& program, const std::vector<std::string>& shellArguments) {
    TempDir work(L"python");
    const auto script = work / L"program.py";
    writeFileBytes(script, program);
    std::string commandLine = "/usr/bin/python3 " + hostPath(script);
    for (const std::string& argument : shellArguments) commandLine += " " + argument;
    return runHostTool(commandLine);
}

}  // namespace testing_support
