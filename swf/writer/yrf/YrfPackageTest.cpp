#include "YrfMovies.h"
#include "YrfPackageCheck.h"
#include "pkg/Package.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "swf/SwfFrame.h"
#include "swf/SwfShape.h"
#include "swf/WriteXML.h"
#include "swf/WriteXMLFactory.h"
#include "testing/FullDiskFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace swf {
namespace {

using testing::kMainDocument;

// The names in the folder, so a test can tell that nothing of a failed package stayed behind.
std::vector<std::wstring> filesIn(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

// A movie with a bitmap, a shape and an instance, so that a package of it has three entries.
struct SmallMovie {
    SmallMovie() {
        SwfFrame& frame = *builder.movie().NewFrame(true);
        builder.rgbBitmap(&frame, 2, 2, std::string(12, '\x40'));
        SwfObject& object = *builder.twoSubPathShape(frame).NewObject();
        object.SetDepth(1);
        frame.ShowObject(object, 0, false);
    }
    testing::YrfMovieBuilder builder;
};

TEST(YrfPackageFailure, APathThatCannotBeWrittenFailsAtOnceAndLeavesNothing) {
    testing_support::TempDir folder(L"yrfpath");
    const std::string paths[] = {
        testing_support::utf8(folder / L"missing" / L"movie.yrf"),
        // Nothing can create a file there, whoever runs the test.
        "Z:\\proc\\brivane-yrf-test.yrf",
    };
    for (const auto& path : paths) {
        EXPECT_THROW(WriteXMLFactory(kMainDocument, path), pkg::PackageException) << path;
    }
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

// Every budget from nothing to enough: the export either writes a package the tools accept, or
// fails from the writing or from Finish, leaving no file in the folder.
TEST(YrfPackageFailure, ADiskThatFillsUpLeavesNoPackageThatLooksComplete) {
    SmallMovie small;
    testing_support::TempDir folder(L"yrffull");
    const auto path = folder / L"movie.yrf";
    int failedInFinish = 0, failedWriting = 0;
    int64_t needed = -1;
    for (int64_t budget = 0; needed < 0 && budget < 100000; budget += 37) {
        pkg_testing::FullDiskFileSystem disk;
        disk.budget = budget;
        bool inFinish = false;
        try {
            WriteXMLFactory factory(kMainDocument, testing_support::utf8(path), &disk);
            auto main = factory.CreateStream(kMainDocument);
            small.builder.movie().WriteYRF(*main);
            main->Close();
            inFinish = true;
            factory.Finish();
            needed = budget;
        } catch (const pkg::PackageException&) {
            ++(inFinish ? failedInFinish : failedWriting);
            EXPECT_TRUE(filesIn(folder.path()).empty()) << "budget " << budget;
        }
    }
    ASSERT_GE(needed, 0);
    EXPECT_GT(failedInFinish, 0);
    EXPECT_GT(failedWriting, 0);
    const auto reports = testing::checkYrfPackages({{path, small.builder.pngPixels()}});
    for (const auto& failure : reports.at(0).failures) ADD_FAILURE() << failure;
    EXPECT_EQ(reports.at(0).entries.size(), 3u);
}

TEST(YrfPackageFailure, AFailedWriteKeepsTheFileThatWasAtThePath) {
    testing_support::TempDir folder(L"yrfkeep");
    const auto path = folder / L"movie.yrf";
    testing_support::writeFileBytes(path, "an older export");
    pkg_testing::FullDiskFileSystem disk;
    WriteXMLFactory factory(kMainDocument, testing_support::utf8(path), &disk);
    auto main = factory.CreateStream(kMainDocument);
    main->StartElement("DOMDocument", nullptr);
    main->EndElement("DOMDocument");
    disk.budget = 0;
    EXPECT_THROW(main->Close(), pkg::PackageException);
    EXPECT_THROW(factory.Finish(), pkg::PackageException);
    EXPECT_EQ(testing_support::readFileBytes(path), "an older export");
    EXPECT_EQ(filesIn(folder.path()).size(), 1u);
}

// A stream deleted unclosed cannot raise; its factory raises the error instead of reporting success.
TEST(YrfPackageFailure, AStreamThatCouldNotStoreItselfFailsFinish) {
    testing_support::TempDir folder(L"yrfunclosed");
    const auto path = folder / L"movie.yrf";
    pkg_testing::FullDiskFileSystem disk;
    WriteXMLFactory factory(kMainDocument, testing_support::utf8(path), &disk);
    {
        auto main = factory.CreateStream(kMainDocument);
        main->StartElement("DOMDocument", nullptr);
        main->EndElement("DOMDocument");
        disk.budget = 0;
    }
    disk.budget = INT64_MAX;
    EXPECT_THROW(factory.Finish(), pkg::PackageException);
    EXPECT_TRUE(filesIn(folder.path()).empty());
    factory.Finish();  // once failed, finished
    EXPECT_THROW(factory.WriteFile("late.png", nullptr, 0), pkg::PackageException);
}

// The writing broke off and the caller carried on: the half-written document must not be committed.
TEST(YrfPackageLifetime, AStreamCutShortByAnExceptionFailsFinish) {
    testing_support::TempDir folder(L"yrfcut");
    const auto path = folder / L"movie.yrf";
    WriteXMLFactory factory(kMainDocument, testing_support::utf8(path));
    try {
        auto main = factory.CreateStream(kMainDocument);
        main->StartElement("DOMDocument", nullptr);
        throw std::runtime_error("the movie broke off");
    } catch (const std::runtime_error&) {}
    try {
        factory.Finish();
        ADD_FAILURE() << "Finish reported success";
    } catch (const pkg::PackageException& error) {
        EXPECT_STREQ(error.what(), "A document of the package was left unfinished.");
    }
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST(YrfPackageLifetime, AnUnfinishedFactoryFinishesUnlessAnExceptionIsUnwinding) {
    testing_support::TempDir folder(L"yrflife");
    const auto finished = folder / L"finished.yrf";
    const auto abandoned = folder / L"abandoned.yrf";
    {
        WriteXMLFactory factory(kMainDocument, testing_support::utf8(finished));
        auto main = factory.CreateStream(kMainDocument);
        main->StartElement("DOMDocument", nullptr);
        main->EndElement("DOMDocument");
        // The stream stores itself when it goes, before the factory finishes.
    }
    EXPECT_EQ(testing::entryText(finished, kMainDocument), "<DOMDocument></DOMDocument>\n");
    try {
        WriteXMLFactory factory(kMainDocument, testing_support::utf8(abandoned));
        auto main = factory.CreateStream(kMainDocument);
        main->StartElement("DOMDocument", nullptr);
        throw std::runtime_error("the export broke off");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(std::filesystem::exists(abandoned));
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::wstring>{L"finished.yrf"});
}

}  // namespace
}  // namespace swf
