// brivane as a user starts it: paths outside the ANSI code page on its command line and in the
// name of the script it runs.
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct BrivaneRun {
    DWORD exitCode = 1;
    std::string output;
};

std::filesystem::path brivaneProgram() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"brivane.exe";
}

// Starts brivane with the UTF-16 arguments as they stand (each already quoted for the command
// line) and collects what it prints.
BrivaneRun runBrivane(const std::filesystem::path& folder, const std::wstring& arguments) {
    const auto outputFile = folder / L"brivane-output.txt";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output =
        CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    BrivaneRun run;
    if (output == INVALID_HANDLE_VALUE) return run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + brivaneProgram().wstring() + L"\" " + arguments;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    std::ifstream in(outputFile, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// The media type python's zipfile reads from the package brivane made.
std::string mimetypeOf(const std::filesystem::path& package) {
    const auto result =
        testing_support::runPython("import sys, zipfile\n"
                                   "print(zipfile.ZipFile(sys.argv[1]).read('mimetype').decode())\n",
                                   {testing_support::hostPath(package)});
    return result.output;
}

TEST(BrivaneArguments, PathsOutsideTheAnsiCodePageArriveWhole) {
    const testing_support::TempDir temp(L"brivane-args");
    const auto folder = temp / L"caf\u00E9 \u65E5\u672C";
    std::filesystem::create_directories(folder);

    // A package path given on the command line.
    const auto fromCall = folder / L"livre \u00E9 \u65E5\u672C.epub";
    const std::wstring call = L"packager -e \"p = CreatePackageFile(\\\"" + fromCall.wstring() +
                              L"\\\", undefined)\" \"EndPackageUpdate(p, true)\"";
    const BrivaneRun first = runBrivane(temp.path(), call);
    EXPECT_EQ(first.exitCode, 0u) << first.output;
    ASSERT_TRUE(std::filesystem::exists(fromCall)) << first.output;
    EXPECT_EQ(mimetypeOf(fromCall), "application/epub+zip\n");

    // A script whose own name holds them, naming a package path that holds them too.
    const auto fromScript = folder / L"script \u00E9 \u65E5\u672C.epub";
    const auto script = folder / L"script \u00E9 \u65E5\u672C.txt";
    std::ofstream(script, std::ios::binary) << "p = CreatePackageFile(\"" << testing_support::utf8(fromScript)
                                            << "\", undefined)\nEndPackageUpdate(p, true)\n";
    const BrivaneRun second = runBrivane(temp.path(), L"packager \"" + script.wstring() + L"\"");
    EXPECT_EQ(second.exitCode, 0u) << second.output;
    ASSERT_TRUE(std::filesystem::exists(fromScript)) << second.output;
    EXPECT_EQ(mimetypeOf(fromScript), "application/epub+zip\n");
}

}  // namespace
