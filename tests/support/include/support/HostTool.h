#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct HostToolResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs a command of the Linux machine that hosts Wine (a shell command line, run
// by /bin/sh) and collects what it prints. This is how tests let real outside
// tools judge the files our Windows code writes.
HostToolResult runHostTool(const std::string& shellCommand);

// The Linux path of a Windows path, quoted for the shell.
std::string hostPath(const std::filesystem::path& windowsPath);

// pngcheck run once over every picture named (each a Linux path quoted for
// the shell, as hostPath gives it): exit code 0 when it accepts them all, and
// its output names any it does not. One run for a test's pictures, not one
// host process a picture.
HostToolResult pngcheckAll(const std::vector<std::string>& pictures);

}  // namespace testing_support
