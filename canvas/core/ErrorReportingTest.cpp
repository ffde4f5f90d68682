/*
 * Tests how report_error, the installed manager and its deferred reporters work together. The
 * recording manager keeps each report and throws an int, so the tests can tell a report made at
 * once from one made on release. They also cover replacing the global managers, reporters that
 * outlive their manager, and RunGuarded.
 */
#include "canvas_core/DeferredErrorReporter.h"
#include "canvas_core/ErrorManager.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/ReportError.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace zelcore::config;
using core_testing::ScopedRecordingErrorManager;

namespace {

constexpr const char* kKeyA = "$$$/zel/test/Error/A=First.";
constexpr const char* kKeyB = "$$$/zel/test/Error/B=Second.";

// Reports and absorbs the int the recording manager throws, as a guarded call would.
void reportAndAbsorb(const char* key, int category, int code, bool flag = true) {
    EXPECT_THROW(report_error(key, category, code, flag), int);
}

// gtest builds a new fixture for each test, so the recorded reports of one test do not reach the
// next.
class ErrorReporting : public testing::Test {
protected:
    ScopedRecordingErrorManager manager;
};

}  // namespace

TEST(ErrorSingletons, ReadingOneThatIsNotInstalledThrowsItsText) {
    // Both slots are emptied first, because an earlier test in the same process may have left
    // something installed.
    install_error_manager(nullptr);
    install_localizer(nullptr);
    try {
        get_error_manager();
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "zel::config::ErrorManager not initialized. Check zel/config/Errors.h.");
    }
    try {
        get_localizer();
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "zelcore::config::Localizer not initialized. Check zelcore/config/Localizer.h.");
    }
    // Reporting needs the manager too, so without one the caller gets the logic_error instead of
    // the reported error.
    EXPECT_THROW(report_error(kKeyA, kCategoryUtility, 1, true), std::logic_error);
}

TEST(ErrorSingletons, InstallingReplacesAndDeletesThePreviousOne) {
    struct CountedLocalizer : Localizer {
        // The counter is held by reference because it is read after the object has been destroyed.
        explicit CountedLocalizer(int& deaths) : deaths(deaths) {}
        ~CountedLocalizer() override { ++deaths; }
        std::wstring Localize(const char*) override { return L"x"; }
        int& deaths;
    };
    int deaths = 0;
    install_localizer(std::make_unique<CountedLocalizer>(deaths));
    EXPECT_EQ(get_localizer().Localize("$$$/a/b=c"), L"x");
    install_localizer(std::make_unique<CountedLocalizer>(deaths));
    // The second install destroys the first localizer, and installing null destroys the second,
    // which brings the count to 2.
    EXPECT_EQ(deaths, 1);
    install_localizer(nullptr);
    EXPECT_EQ(deaths, 2);
    EXPECT_FALSE(has_localizer());
}

TEST_F(ErrorReporting, WithoutReporterReportIsCalledOnceWithLevelOne) {
    reportAndAbsorb(kKeyA, kCategoryGeometry, 4);
    ASSERT_EQ(manager->reports.size(), 1u);
    EXPECT_EQ(manager->reports[0].level, 1);
    EXPECT_EQ(manager->reports[0].messageKey, kKeyA);
    EXPECT_EQ(manager->reports[0].category, kCategoryGeometry);
    EXPECT_EQ(manager->reports[0].code, 4);
    EXPECT_TRUE(manager->reports[0].flag);
}

TEST_F(ErrorReporting, OnlyTheNewestReporterRecordsAndNestingUnwinds) {
    DeferredErrorReporter* outer = manager->CreateDeferredReporter(false);
    // Created last, so it stands at the front of the manager's list and is the one that records.
    DeferredErrorReporter* inner = manager->CreateDeferredReporter(false);
    EXPECT_EQ(manager->activeReporterCount(), 2u);
    EXPECT_EQ(inner->refCount(), 1);
    reportAndAbsorb(kKeyA, kCategoryToolkit, 7);
    EXPECT_EQ(inner->recordedCount(), 1);
    EXPECT_EQ(outer->recordedCount(), 0);
    // The outer reporter still has its initial values, level -1 and category 110, which shows that
    // the first report did not touch it.
    EXPECT_EQ(outer->level(), -1);
    EXPECT_EQ(outer->category(), 110);
    inner->Release();
    EXPECT_EQ(manager->activeReporterCount(), 1u);
    EXPECT_EQ(manager->newestReporter(), outer);
    reportAndAbsorb(kKeyB, kCategoryUtility, 8);
    EXPECT_EQ(outer->recordedCount(), 1);
    EXPECT_EQ(outer->messageKey(), kKeyB);
    outer->Release();
    EXPECT_EQ(manager->activeReporterCount(), 0u);
    // Both errors also reached Report at once: recording comes in addition to the normal report
    // and does not replace it.
    EXPECT_EQ(manager->reports.size(), 2u);
}

TEST_F(ErrorReporting, FlagFalseRecordsNothingButStillReports) {
    DeferredErrorReporter* reporter = manager->CreateDeferredReporter(true);
    reportAndAbsorb(kKeyA, kCategoryToolkit, 7, false);
    EXPECT_EQ(reporter->recordedCount(), 0);
    EXPECT_EQ(manager->reports.size(), 1u);
    // The flag is handed on to the manager unchanged, although it kept the reporter from
    // recording.
    EXPECT_FALSE(manager->reports[0].flag);
    reporter->Release();
    EXPECT_EQ(manager->reports.size(), 1u) << "a reporter that recorded nothing reports nothing";
}

TEST_F(ErrorReporting, TheLastOfTwoReportsIsKept) {
    DeferredErrorReporter* reporter = manager->CreateDeferredReporter(false);
    // Filled with values that differ from the defaults, so that the second report's empty
    // parameters can be seen to replace them.
    ErrorParam named;
    named.kind = 2;
    named.values[1] = 5;
    named.text = L"file.png";
    EXPECT_THROW(report_error(kKeyA, kCategoryToolkit, 7, true, named), int);
    EXPECT_EQ(reporter->params()[0], named);
    reportAndAbsorb(kKeyB, kCategoryGeometry, 9);
    EXPECT_EQ(reporter->params()[0], ErrorParam()) << "the later report's empty parameters replace it";
    EXPECT_EQ(reporter->recordedCount(), 2);
    EXPECT_EQ(reporter->level(), 1);
    EXPECT_EQ(reporter->messageKey(), kKeyB);
    EXPECT_EQ(reporter->category(), kCategoryGeometry);
    EXPECT_EQ(reporter->code(), 9);
    reporter->Release();
    EXPECT_EQ(manager->reports.size(), 2u) << "report on release was off";
}

TEST_F(ErrorReporting, ReleaseReportsTheRecordedErrorToTheCallerAndFreesTheReporter) {
    DeferredErrorReporter* reporter = manager->CreateDeferredReporter(true);
    reportAndAbsorb(kKeyA, kCategoryToolkit, 7);
    // No exception is in flight here, as reportAndAbsorb has already caught the first one, so
    // Dispose lets the manager's int pass to the caller.
    EXPECT_THROW(reporter->Release(), int);
    EXPECT_EQ(manager->activeReporterCount(), 0u);
    // Entry 0 is the report made at once, entry 1 the deferred one with the same key and code.
    ASSERT_EQ(manager->reports.size(), 2u);
    EXPECT_EQ(manager->reports[1].messageKey, kKeyA);
    EXPECT_EQ(manager->reports[1].code, 7);
    EXPECT_TRUE(manager->reports[1].flag);
    // the list no longer holds the freed reporter: a new report records nowhere
    reportAndAbsorb(kKeyB, kCategoryToolkit, 8);
    EXPECT_EQ(manager->newestReporter(), nullptr);
}

TEST_F(ErrorReporting, ReleaseWhileAnotherErrorUnwindsKeepsTheFirstError) {
    // Releases the reporter from a destructor, so that Dispose runs while the runtime_error
    // unwinds. If the manager's int left this destructor, the program would terminate.
    struct ReleaseOnExit {
        DeferredErrorReporter* reporter;
        ~ReleaseOnExit() { reporter->Release(); }
    };
    DeferredErrorReporter* reporter = manager->CreateDeferredReporter(true);
    reportAndAbsorb(kKeyA, kCategoryToolkit, 7);
    try {
        ReleaseOnExit guard{reporter};
        throw std::runtime_error("first");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "first");
    }
    EXPECT_EQ(manager->activeReporterCount(), 0u);
    EXPECT_EQ(manager->reports.size(), 2u) << "the report was made, its exception dropped";
}

TEST_F(ErrorReporting, ARetriedAttemptIsNotReportedAgain) {
    DeferredErrorReporter* reporter = manager->CreateDeferredReporter(true);
    try {
        report_error(kKeyA, kCategoryToolkit, 7, true);
    } catch (int) {
        // The error stays recorded, but Dispose checks this setting before it sends, so the only
        // report is the one made by report_error.
        reporter->setReportOnRelease(false);
    }
    reporter->Release();
    EXPECT_EQ(manager->reports.size(), 1u);
}

TEST(ErrorManagerLife, AReporterOutlivingItsManagerLeavesItAlone) {
    install_error_manager(std::make_unique<core_testing::RecordingErrorManager>());
    DeferredErrorReporter* reporter = get_error_manager().CreateDeferredReporter(true);
    EXPECT_THROW(report_error(kKeyA, kCategoryToolkit, 7, true), int);
    // Installing the replacement destroys the first manager, whose destructor clears the
    // reporter's link. The reporter itself lives on, held by the caller's reference.
    ScopedRecordingErrorManager replacement;
    EXPECT_EQ(replacement->activeReporterCount(), 0u);
    // The deferred report looks up the manager at the moment of release, so it goes to the
    // replacement and not to the manager that created the reporter.
    EXPECT_THROW(reporter->Release(), int);
    ASSERT_EQ(replacement->reports.size(), 1u) << "the installed manager gets the deferred report";
    EXPECT_EQ(replacement->reports[0].messageKey, kKeyA);
}

TEST(RunGuarded, AnswersTheResultOrOneAfterAnyThrow) {
    ScopedRecordingErrorManager manager;
    // Derives from nothing, so a handler for std::exception alone would miss it.
    struct Unusual {};
    EXPECT_EQ(manager->RunGuarded([] { return 7; }), 7);
    EXPECT_EQ(manager->RunGuarded([]() -> int { throw 1; }), 1);
    EXPECT_EQ(manager->RunGuarded([]() -> int { throw std::runtime_error("x"); }), 1);
    EXPECT_EQ(manager->RunGuarded([]() -> int { throw Unusual(); }), 1);
    // An empty std::function throws bad_function_call when called, which counts as any other
    // throw.
    EXPECT_EQ(manager->RunGuarded(std::function<int()>()), 1);
    EXPECT_EQ(manager->RunGuarded([]() -> int {
        report_error(kKeyA, kCategoryToolkit, 2, true);
        return 0;
    }),
              1);
}

TEST(RunGuarded, DestroysTheFunctionWhetherItReturnsOrThrows) {
    ScopedRecordingErrorManager manager;
    // Each lambda holds a copy of this pointer, so the use count falls back to 1 only when both
    // callables and their copies are destroyed.
    auto alive = std::make_shared<int>(0);
    manager->RunGuarded([held = alive] { return *held; });
    // Throws the int 0, and the copy captured by the lambda must be released on this path too.
    manager->RunGuarded([held = alive]() -> int { throw *held; });
    EXPECT_EQ(alive.use_count(), 1);
}

TEST(ErrorManagerDefaults, FreeNoMemoryAndIgnoreDrawingPasses) {
    ScopedRecordingErrorManager manager;
    EXPECT_FALSE(manager->TryFreeMemory(1024));
    manager->BeginDrawingPass();
    manager->EndDrawingPass();
    // The default hooks are silent: neither the refused request for memory nor the drawing pass
    // calls may produce a report.
    EXPECT_TRUE(manager->reports.empty());
}
