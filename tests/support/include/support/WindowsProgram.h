#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

struct WindowsProgramResult {
    unsigned long exitCode = ~0ul;  // ~0 when the program could not be started
    std::string output;             // standard output and standard error together
};

// A program built beside the running test program, such as brivane.exe.
std::filesystem::path programBeside(const std::wstring& name);

// The bytes of a resource of a module built beside the running test program,
// read as data without running the module; empty when either is missing.
std::string moduleResourceBeside(const std::wstring& module, const wchar_t* name, const wchar_t* type);

// Starts a Windows program as a child process, with `arguments` as they stand on
// its command line (each already quoted where it must be), waits for it and
// collects what it printed. The output goes through a file in `scratchFolder`.
WindowsProgramResult runWindowsProgram(const std::filesystem::path& program, const std::wstring& arguments,
                                       const std::filesystem::path& scratchFolder);

// What a program printed on each stream, apart.
struct SeparatedProgramResult {
    unsigned long exitCode = ~0ul;  // ~0 when the program could not be started
    std::string out;                // standard output
    std::string err;                // standard error
};

// As runWindowsProgram, with the two streams kept apart and the program
// started in `workingFolder` (its current folder); the output files go into
// `scratchFolder`, which may not be the working folder.
SeparatedProgramResult runWindowsProgramIn(const std::filesystem::path& program, const std::wstring& arguments,
                                           const std::filesystem::path& workingFolder,
                                           const std::filesystem::path& scratchFolder);

}  // namespace testing_support
