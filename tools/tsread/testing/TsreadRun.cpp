#include "testing/TsreadRun.h"

#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/WindowsProgram.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace tsread_testing {

std::filesystem::path generate(const testing_support::TempDir& dir, const std::string& description) {
    CoInitialize(nullptr);
    const auto path = dir / L"document.tsd";
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    CoUninitialize();
    return path;
}

std::string tsread(const testing_support::TempDir& dir, const std::filesystem::path& document,
                   const std::wstring& options) {
    const auto result =
        testing_support::runWindowsProgram(testing_support::programBeside(L"tsread.exe"),
                                           L"\"" + document.wstring() + L"\" " + options, dir.path());
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    return result.output;
}

Walked walkMainStream(const std::filesystem::path& document) {
    const auto result = testing_support::runPython(
        R"(
import subprocess, sys, tempfile, olefile
data = olefile.OleFileIO(sys.argv[1]).openstream("Tessarine").read()
with tempfile.NamedTemporaryFile(suffix=".tsf") as stream:
    stream.write(data)
    stream.flush()
    sys.exit(subprocess.run([sys.executable, sys.argv[2], stream.name]).returncode)
)",
        {testing_support::hostPath(document),
         testing_support::shellQuoted(testing_support::projectSourceDir() +
                                      "/tools/storage-walk/storage_walk.py")});
    return {result.exitCode, result.output};
}

}  // namespace tsread_testing
