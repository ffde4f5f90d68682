/*
 * Runs yrfsample.exe as a separate process and judges it by its exit code, its messages and the
 * files it leaves. The movies go to a SWF checker and the package to unzip and xmllint on the
 * host. The output folder is kept apart from the one given to the run, so its contents can be
 * checked by themselves.
 */
#include "support/HostTool.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::hostPath;
using testing_support::programBeside;
using testing_support::runHostTool;
using testing_support::runWindowsProgram;
using testing_support::TempDir;

std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

TEST(YrfSampleTool, WritesMoviesTheCheckerAcceptsAndAPackageTheToolsAccept) {
    TempDir folder(L"yrfsample");
    TempDir scratch(L"yrfsamplerun");
    const auto run =
        runWindowsProgram(programBeside(L"yrfsample.exe"), quoted(folder.path()), scratch.path());
    ASSERT_EQ(run.exitCode, 0u) << run.output;

    // The signature sets the two files apart: "FWS" starts a plain SWF file, "CWS" one whose body
    // is zlib-compressed.
    const auto movies = testing_support::checkSwfMovies(
        {{folder / L"sample.swf", "FWS", 8}, {folder / L"sample-compressed.swf", "CWS", 8}}, "--summary");
    EXPECT_EQ(movies.exitCode, 0) << movies.output.substr(0, 8000);

    // The commands are joined by &&, so the first failure ends the chain and gives the exit code.
    // The image counts follow the sample movie: two lossless bitmaps as PNG, one JPEG.
    const auto package =
        runHostTool("cd " + hostPath(folder.path()) +
                    " && unzip -t sample.yrf && mkdir entries && unzip -q sample.yrf -d entries"
                    " && test -f entries/DOMDocument.xml"
                    " && find entries -name '*.xml' -exec xmllint --noout {} +"
                    " && test $(find entries -name '*.xml' | wc -l) -eq 5"
                    " && test $(find entries -name '*.png' | wc -l) -eq 2"
                    " && test $(find entries -name '*.jpg' | wc -l) -eq 1");
    EXPECT_EQ(package.exitCode, 0) << package.output;
}

TEST(YrfSampleTool, RefusesAMissingFolderAndWritesNothing) {
    TempDir folder(L"yrfsamplebad");
    TempDir scratch(L"yrfsamplerun");
    const auto usage = runWindowsProgram(programBeside(L"yrfsample.exe"), L"", scratch.path());
    EXPECT_EQ(usage.exitCode, 2u) << usage.output;
    const auto missing =
        runWindowsProgram(programBeside(L"yrfsample.exe"), quoted(folder / L"missing"), scratch.path());
    EXPECT_EQ(missing.exitCode, 1u) << missing.output;
    EXPECT_NE(missing.output.find("the folder does not exist"), std::string::npos) << missing.output;
    // The parent folder does exist, so this also shows that the tool did not create the missing
    // one.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
