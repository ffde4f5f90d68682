#include "support/WindowsProgram.h"

#include "support/FileBytes.h"

#include <windows.h>

namespace testing_support {

std::filesystem::path programBeside(const std::wstring& name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / name;
}

WindowsProgramResult runWindowsProgram(const std::filesystem::path& program, const std::wstring& arguments,
                                       const std::filesystem::path& scratchFolder) {
    const auto outputFile = scratchFolder / L"program-output.txt";
    // The child writes its output straight into the file it inherits. A
    // background process the child starts (the desktop, on the first window
    // of a session) inherits the file too and keeps it open as long as the
    // session lives, so the next run in the same folder must be able to open
    // it again, and the folder's removal to delete it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output =
        CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    &inherit, CREATE_ALWAYS, 0, nullptr);
    WindowsProgramResult result;
    if (output == INVALID_HANDLE_VALUE) return result;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        result.exitCode = exitCode;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    result.output = readFileBytes(outputFile);
    return result;
}

SeparatedProgramResult runWindowsProgramIn(const std::filesystem::path& program, const std::wstring& arguments,
                                           const std::filesystem::path& workingFolder,
                                           const std::filesystem::path& scratchFolder) {
    const auto outFile = scratchFolder / L"program-stdout.txt", errFile = scratchFolder / L"program-stderr.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const auto create = [&](const std::filesystem::path& file) {
        return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           &inherit, CREATE_ALWAYS, 0, nullptr);
    };
    SeparatedProgramResult result;
    HANDLE out = create(outFile), err = create(errFile);
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, workingFolder.c_str(),
                           &startup, &process)) {
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD exitCode = 0;
            GetExitCodeProcess(process.hProcess, &exitCode);
            result.exitCode = exitCode;
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    result.out = readFileBytes(outFile);
    result.err = readFileBytes(errFile);
    return result;
}

}  // namespace testing_support
