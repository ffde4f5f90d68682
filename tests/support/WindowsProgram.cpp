#include "support/WindowsProgram.h"

#include "support/FileBytes.h"

#include <windows.h>

namespace testing_support {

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

}  // namespace testing_support
