// A real workload on the pool: sample pages drawn by the host's painter through the SWF port and
// written as movies, in one process whose every C++ allocation comes from the pool. The same
// program built on the C runtime's allocator writes the same pages as a child process; the
// movies must agree to the byte, and pass the SWF checker.
#include "SwfTesting.h"
#include "VantryTesting.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "support/FileBytes.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "swf/SwfAnimation.h"
#include "vantryport/NewPortProcedure.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using swf::testing::Bytes;

constexpr wchar_t kWriteTo[] = L"--write-movies-to=";
constexpr wchar_t kRuntimeProgram[] = L"vantry_alloc_workload_runtime.exe";

std::vector<fs::path> sampleDocuments() {
    std::vector<fs::path> documents;
    for (const auto& entry : fs::directory_iterator(SAMPLE_PAGES)) {
        if (entry.path().extension() == ".json") documents.push_back(entry.path());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

// The folder the program was asked to write its movies into: the child's part of the run.
std::wstring folderToWriteTo() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring folder;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.rfind(kWriteTo, 0) == 0) folder = argument.substr(std::wcslen(kWriteTo));
    }
    LocalFree(arguments);
    return folder;
}

class WorkloadMovies : public vantry_testing::VantryTest {
protected:
    // Every page of the document drawn into a frame of its own of one movie, as the host draws
    // it; the movie's bytes.
    Bytes movieOf(const hostdoc::Document& document) {
        auto* movie = new swf::SwfAnimation;
        KIVContainer movieHandle = vantry::VantryAnimationKIVImpl::Wrap(movie);
        for (size_t page = 0; page < document.pages.size(); ++page) {
            const hostdoc::Rect& bounds = document.pages[page].bounds;
            const auto width = static_cast<KIVInt32>(bounds.right - bounds.left);
            const auto height = static_cast<KIVInt32>(bounds.bottom - bounds.top);
            KIVContainer frame = vantry::VantryFrameKIVImpl::Wrap(movie->NewFrame(true));
            KIVContainer port = vantry::ROVVantryNewPortProc(width, height, 9, frame, nullptr, movieHandle, 0);
            EXPECT_NE(port, nullptr);
            hostdoc::PainterOptions options;
            options.initial = {1, 0, 0, -1, 0, static_cast<double>(height)};
            EXPECT_EQ(hostdoc::DrawPage(acquire(), port, document, static_cast<int>(page), options), nullptr);
            vantry_testing::release(port);
            vantry_testing::release(frame);
        }
        versions.push_back(movie->swfVersion);
        Bytes bytes = swf::testing::writtenMovie(*movie);
        vantry_testing::release(movieHandle);
        return bytes;
    }

    std::vector<int> versions;
};

TEST_F(WorkloadMovies, SamplePagesGiveTheSameMoviesOnThePoolAsOnTheRuntimeAllocator) {
    const std::vector<fs::path> documents = sampleDocuments();
    ASSERT_FALSE(documents.empty());
    std::vector<Bytes> movies;
    for (const fs::path& file : documents) {
        hostdoc::Document document;
        hostdoc::DocumentError error;
        ASSERT_TRUE(hostdoc::readDocumentFile(file, document, error)) << error.text();
        movies.push_back(movieOf(document));
    }
    const std::wstring writeTo = folderToWriteTo();
    if (!writeTo.empty()) {
        for (size_t i = 0; i < documents.size(); ++i)
            swf::testing::writeFile(fs::path(writeTo) / documents[i].stem().concat(L".swf"), movies[i]);
        return;
    }

    testing_support::TempDir folder(L"workload");
    const fs::path written = folder / L"runtime";
    fs::create_directory(written);
    const auto child = testing_support::runWindowsProgram(
        testing_support::programBeside(kRuntimeProgram),
        L"--gtest_filter=WorkloadMovies.* \"" + std::wstring(kWriteTo) + written.wstring() + L"\"", folder.path());
    ASSERT_EQ(child.exitCode, 0u) << child.output;
    std::vector<testing_support::SwfCheckedMovie> checked;
    for (size_t i = 0; i < documents.size(); ++i) {
        const fs::path path = written / documents[i].stem().concat(L".swf");
        const std::string bytes = testing_support::readFileBytes(path);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), movies[i]) << documents[i];
        checked.push_back({path, "FWS", versions[i]});
    }
    const auto check = testing_support::checkSwfMovies(checked, "");
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

}  // namespace
