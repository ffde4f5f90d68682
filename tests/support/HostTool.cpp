#include "support/HostTool.h"

#include "support/FileBytes.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

std::string unixPathOf(const std::filesystem::path& windowsPath) {
    // Wine's own kernel32 export; it is what Wine uses to map drives to Linux paths.
    using UnixName = char*(CDECL*)(LPCWSTR);
    static const auto toUnix = reinterpret_cast<UnixName>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    if (!toUnix) throw std::runtime_error("not running under Wine: wine_get_unix_file_name missing");
    char* name = toUnix(windowsPath.wstring().c_str());
    if (!name) throw std::runtime_error("no Linux path for " + windowsPath.string());
    std::string result(name);
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

}  // namespace

std::string hostPath(const std::filesystem::path& windowsPath) {
    return shellQuoted(unixPathOf(std::filesystem::absolute(windowsPath)));
}

HostToolResult runHostTool(const std::string& shellCommand) {
    TempDir work(L"hosttool");
    const auto script = work / L"command.sh";
    const auto output = work / L"output.txt";
    const auto status = work / L"status.txt";
    {
        // Wine does not pass a Linux child's exit code back through the process
        // handle, so the wrapper writes it to a file.
        std::ofstream wrapper(script, std::ios::binary);
        wrapper << "export PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin\n"
                << "( " << shellCommand << "\n) >" << shellQuoted(unixPathOf(output)) << " 2>&1 </dev/null\n"
                << "echo $? >" << shellQuoted(unixPathOf(status)) << ".tmp\n"
                << "mv " << shellQuoted(unixPathOf(status)) << ".tmp " << shellQuoted(unixPathOf(status))
                << "\n";
    }
    std::string commandLine = "Z:\\bin\\sh " + unixPathOf(script);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        throw std::runtime_error("cannot start /bin/sh, error " + std::to_string(GetLastError()));
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // The handle of a Linux child signals at once, not when the child ends, so
    // the status file the wrapper writes last is what says it has finished.
    constexpr DWORD kLongestRunMilliseconds = 30 * 60 * 1000;
    const DWORD started = GetTickCount();
    while (!std::filesystem::exists(status) && GetTickCount() - started < kLongestRunMilliseconds) Sleep(10);

    HostToolResult result;
    result.output = readFileBytes(output);
    const std::string code = readFileBytes(status);
    result.exitCode = code.empty() ? -1 : std::stoi(code);
    return result;
}

HostToolResult pngcheckAll(const std::vector<std::string>& pictures) {
    std::string command = "pngcheck -q";
    for (const std::string& picture : pictures) command += " " + picture;
    return runHostTool(command);
}

}  // namespace testing_support
