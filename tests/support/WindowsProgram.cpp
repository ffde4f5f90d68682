#include "support/WindowsProgram.h"

#include "support/FileBytes.h"

#include <windows.h>

namespace testing_support {
namespace {

// The child writes its output straight into the files it inherits. A
// background process the child starts (the desktop, on the first window of a
// session) inherits them too and keeps them open as long as the session
// lives, so the next run in the same folder must be able to open them again,
// and the folder's removal to delete them.
HANDLE inheritedOutput(const std::filesystem::path& file) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       CREATE_ALWAYS, 0, nullptr);
}

// Runs the program to its end with the given standard output and error, in
// `workingFolder` (none: the caller's); its exit code, or ~0 when it could not
// be started.
unsigned long runToEnd(const std::filesystem::path& program, const std::wstring& arguments, HANDLE out, HANDLE err,
                       const std::filesystem::path& workingFolder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process))
        return ~0ul;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

}  // namespace

std::filesystem::path programBeside(const std::wstring& name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / name;
}

std::string moduleResourceBeside(const std::wstring& module, const wchar_t* name, const wchar_t* type) {
    const std::filesystem::path path = programBeside(module);
    HMODULE loaded = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!loaded) return {};
    std::string bytes;
    if (HRSRC found = FindResourceW(loaded, name, type)) {
        const auto* data = static_cast<const char*>(LockResource(LoadResource(loaded, found)));
        if (data) bytes.assign(data, SizeofResource(loaded, found));
    }
    FreeLibrary(loaded);
    return bytes;
}

WindowsProgramResult runWindowsProgram(const std::filesystem::path& program, const std::wstring& arguments,
                                       const std::filesystem::path& scratchFolder) {
    const auto outputFile = scratchFolder / L"program-output.txt";
    WindowsProgramResult result;
    HANDLE output = inheritedOutput(outputFile);
    if (output == INVALID_HANDLE_VALUE) return result;
    result.exitCode = runToEnd(program, arguments, output, output, {});
    CloseHandle(output);
    result.output = readFileBytes(outputFile);
    return result;
}

SeparatedProgramResult runWindowsProgramIn(const std::filesystem::path& program, const std::wstring& arguments,
                                           const std::filesystem::path& workingFolder,
                                           const std::filesystem::path& scratchFolder) {
    const auto outFile = scratchFolder / L"program-stdout.txt", errFile = scratchFolder / L"program-stderr.txt";
    SeparatedProgramResult result;
    HANDLE out = inheritedOutput(outFile), err = inheritedOutput(errFile);
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE)
        result.exitCode = runToEnd(program, arguments, out, err, workingFolder);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    result.out = readFileBytes(outFile);
    result.err = readFileBytes(errFile);
    return result;
}

}  // namespace testing_support
