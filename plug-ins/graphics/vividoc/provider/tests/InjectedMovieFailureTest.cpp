// The movie writer failing under an export: at any call of the movie, its
// frames, clips and objects, and at any clip or fill of its page ports (the
// white frame's among them). Each export ends in an error left in the global
// error code, and the user's file stands as it was.
#include "ExportProviderFixture.h"
#include "MovieWriterFailures.h"
#include "SettingsTesting.h"
#include "lintel/inspect/FileWriteControl.h"
#include "support/FileBytes.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vividoc_testing;

using InjectedMovieFailure = ExportProviderTest;

TEST_F(InjectedMovieFailure, AFailureAtAnyCallEndsTheExportInAnErrorAndKeepsTheOldFile) {
    IDataBase* document = build(2);
    ASSERT_NE(document, nullptr);
    const MovieWriterFailures failures;
    ASSERT_TRUE(failures.ready());
    const std::filesystem::path target = file(L"old.swf");
    for (const std::int32_t kind : {kMovieCalls, kPortClipPaths, kPortFills}) {
        testing_support::writeFileBytes(target, "FWS");
        failures.failNth(kind, 0);
        ASSERT_EQ(exportTo(document, "SWF", target, 0).result, 0u) << kind;
        const std::int32_t calls = failures.calls(kind);
        // Two pages: at least each white frame's clip and fill.
        ASSERT_GE(calls, 2) << kind;
        for (std::int32_t n = 1; n <= calls; ++n) {
            testing_support::writeFileBytes(target, "FWS");
            failures.failNth(kind, n);
            const ExportOutcome outcome = exportTo(document, "SWF", target, 0);
            EXPECT_NE(outcome.result, 0u) << "kind " << kind << " call " << n;
            EXPECT_NE(outcome.result, 2u) << "kind " << kind << " call " << n;
            EXPECT_EQ(outcome.errorCode, outcome.result) << "kind " << kind << " call " << n;
            ASSERT_TRUE(outcome.fileExists) << "kind " << kind << " call " << n;
            EXPECT_EQ(testing_support::readFileBytes(target), "FWS") << "kind " << kind << " call " << n;
        }
        failures.failNth(kind, 0);
    }
}

// The disk taking only part of what the export writes: a movie cut short at
// any point fails and leaves the user's movie and page; a page cut short
// after a whole movie leaves the user's previous page, and no spare file is
// left beside them either way.
TEST_F(InjectedMovieFailure, WritesCutShortAnywhereKeepTheUsersMovieAndPage) {
    IDataBase* document = build(2);
    ASSERT_NE(document, nullptr);
    sessionPreferences<ISWFExportPreferences>()->SetGenerateHTML(kTrue);
    const std::filesystem::path movie = file(L"kept.swf"), page = file(L"kept.html");
    ASSERT_EQ(exportTo(document, "SWF", movie, 0).result, 0u);
    const std::uint32_t movieSize = std::uint32_t(std::filesystem::file_size(movie));
    const std::uint32_t pageSize = std::uint32_t(std::filesystem::file_size(page));
    const auto names = [&] {
        std::set<std::wstring> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            found.insert(entry.path().filename().wstring());
        return found;
    };
    const std::set<std::wstring> both{L"kept.swf", L"kept.html"};
    // Past the movie the room runs out within the page (the movie's own
    // writes may carry a few bytes more than its size).
    const std::uint32_t withinPage = movieSize + pageSize / 2;
    for (const std::uint32_t room : {0u, 1u, 8u, movieSize / 2, movieSize - 1, withinPage}) {
        testing_support::writeFileBytes(movie, "old movie");
        testing_support::writeFileBytes(page, "old page");
        LintelFailFileWritesAfter(std::int32_t(room));
        const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
        LintelFailFileWritesAfter(-1);
        EXPECT_EQ(names(), both) << room;
        EXPECT_EQ(testing_support::readFileBytes(page), "old page") << room;
        if (room < movieSize) {
            EXPECT_NE(outcome.result, 0u) << room;
            EXPECT_EQ(outcome.errorCode, outcome.result) << room;
            EXPECT_EQ(testing_support::readFileBytes(movie), "old movie") << room;
        } else {
            EXPECT_EQ(outcome.result, 0u) << room;
            EXPECT_EQ(std::filesystem::file_size(movie), movieSize) << room;
        }
    }
    sessionPreferences<ISWFExportPreferences>()->SetGenerateHTML(kFalse);
}

}  // namespace
