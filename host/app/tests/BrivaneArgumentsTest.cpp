// brivane as a user starts it: paths outside the ANSI code page on its command line and in the
// name of the script it runs.
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Starts brivane with the UTF-16 arguments as they stand (each already quoted for the command
// line) and collects what it prints.
testing_support::WindowsProgramResult runBrivane(const std::filesystem::path& folder,
                                                 const std::wstring& arguments) {
    return testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"), arguments,
                                              folder);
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
    const auto first = runBrivane(temp.path(), call);
    EXPECT_EQ(first.exitCode, 0u) << first.output;
    ASSERT_TRUE(std::filesystem::exists(fromCall)) << first.output;
    EXPECT_EQ(mimetypeOf(fromCall), "application/epub+zip\n");

    // A script whose own name holds them, naming a package path that holds them too.
    const auto fromScript = folder / L"script \u00E9 \u65E5\u672C.epub";
    const auto script = folder / L"script \u00E9 \u65E5\u672C.txt";
    std::ofstream(script, std::ios::binary) << "p = CreatePackageFile(\"" << testing_support::utf8(fromScript)
                                            << "\", undefined)\nEndPackageUpdate(p, true)\n";
    const auto second = runBrivane(temp.path(), L"packager \"" + script.wstring() + L"\"");
    EXPECT_EQ(second.exitCode, 0u) << second.output;
    ASSERT_TRUE(std::filesystem::exists(fromScript)) << second.output;
    EXPECT_EQ(mimetypeOf(fromScript), "application/epub+zip\n");
}

// The legacy file reader takes names in the ANSI code page; tsread hands it the name import hands
// it, so a document named outside that code page reads as well as one named in plain ASCII.
TEST(BrivaneArguments, LegacyDocumentNamesOutsideTheAnsiCodePageRead) {
    const testing_support::TempDir temp(L"brivane-tsread");
    const auto sample = runBrivane(temp.path(), L"tsread --sample \"" + (temp / L"sample").wstring() + L"\"");
    ASSERT_EQ(sample.exitCode, 0u) << sample.output;
    const auto written = temp / L"sample" / L"sample.tsd";
    ASSERT_TRUE(std::filesystem::exists(written)) << sample.output;

    const auto readAs = [&](const std::wstring& name) {
        const auto copy = temp / name;
        std::filesystem::copy_file(written, copy);
        return runBrivane(temp.path(), L"tsread \"" + copy.wstring() + L"\"");
    };
    const auto plain = readAs(L"plain.q65");
    ASSERT_EQ(plain.exitCode, 0u) << plain.output;
    ASSERT_NE(plain.output.find("table "), std::string::npos) << plain.output;
    for (const std::wstring name : {L"caf\u00E9.q65", L"\u65E5\u672C\u8A9E.q65"}) {
        const auto read = readAs(name);
        EXPECT_EQ(read.exitCode, 0u) << read.output;
        EXPECT_EQ(read.output, plain.output);
    }
}

}  // namespace
