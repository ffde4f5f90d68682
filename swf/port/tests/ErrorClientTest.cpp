/*
 * Drives an error strategist through the C++ client wrappers: an observer object is handed to
 * MakeClientObserver, and the handle that comes back is attached and told of reports. The counts
 * live in a Record outside the observer, since the observer is destroyed with its handle and could
 * not be asked afterwards. Where a strategist is used, it and the handle sit in an inner block, so
 * that the deletion can be checked once both are gone.
 */
#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "vantryport/ClientErrorObserver.h"
#include "vantryport/ErrorStrategistClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace vantry_testing;

// Counts what it is told; throws what the test asks for.
class RecordingObserver : public vantry::ClientROVVantryErrorObserver {
public:
    // Must outlive the observer, which holds only a reference to it: declare it ahead of the
    // strategist and the observer handle.
    struct Record {
        int warnings = 0;
        int fatalErrors = 0;
        int deleted = 0;
        // Run after the count is raised, so a call that throws is still counted. Left empty,
        // nothing is run.
        std::function<void()> onEvent;
    };
    explicit RecordingObserver(Record& record) : record_(record) {}
    // A count rather than a flag, so that a second deletion would show as 2.
    ~RecordingObserver() override { ++record_.deleted; }
    void Warning(KIVContainer, KIVContainer) override {
        ++record_.warnings;
        if (record_.onEvent) record_.onEvent();
    }
    void FatalError(KIVContainer, KIVContainer) override {
        ++record_.fatalErrors;
        if (record_.onEvent) record_.onEvent();
    }

private:
    Record& record_;
};

using ErrorClients = VantryTest;

TEST_F(ErrorClients, StrategistClientDrivesAStrategistThroughTheInterface) {
    RecordingObserver::Record record;
    {
        vantry::CROVVantryErrorStrategist strategist;
        auto observer = vantry::MakeClientObserver(std::make_unique<RecordingObserver>(record));
        KIVContainer warnings = newNames({"soft"});
        EXPECT_TRUE(strategist.AddWarningConditions(KIV_T_MT::CRAZOzedo(warnings)));
        release(warnings);
        EXPECT_EQ(namesIn(strategist.GetWarningConditions().get()), std::vector<std::string>{"soft"});
        EXPECT_TRUE(namesIn(strategist.GetErrorConditions().get()).empty());
        EXPECT_TRUE(strategist.AttachObserver(observer.get()));
        KIVContainer soft = newString("soft");
        // The same listed condition is reported twice: allowed to continue it is a warning and
        // answers true, not allowed it is fatal and answers false. The warning has to come first,
        // as a strategist that has failed tells its observers nothing more.
        EXPECT_TRUE(strategist.Error(soft, true, nullptr));
        EXPECT_FALSE(strategist.Error(soft, false, nullptr));
        release(soft);
        EXPECT_EQ(record.warnings, 1);
        EXPECT_EQ(record.fatalErrors, 1);
        EXPECT_TRUE(strategist.RemoveObserver(observer.get()));
    }
    EXPECT_EQ(record.deleted, 1);
}

// Whatever an observer throws stays on this side of the host and is reported as text.
TEST_F(ErrorClients, ObserverExceptionsAreReportedNotPassedOn) {
    struct Case {
        std::function<void()> thrower;
        const char* report;
    };
    // An int carries no text, so the log gets the general wording; a standard exception is logged
    // with its what() text.
    const Case cases[] = {
        {[] { throw 42; }, "unknown KIV error"},
        {[] { throw std::logic_error("observer broke"); }, "observer broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // Cleared for each case, so that the text found below can only come from this case's
        // report.
        KIVHost_Test_ClearLog(KIVHostReportLog);
        RecordingObserver::Record record;
        record.onEvent = c.thrower;
        {
            vantry::CROVVantryErrorStrategist strategist;
            auto observer = vantry::MakeClientObserver(std::make_unique<RecordingObserver>(record));
            strategist.AttachObserver(observer.get());
            KIVContainer message = newString("m");
            // Still true although the observer threw: the exception does not turn a warning into a
            // failure.
            EXPECT_TRUE(strategist.Error(message, true, nullptr));
            release(message);
        }
        EXPECT_EQ(record.warnings, 1);
        EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog).find(c.report), std::string::npos)
            << kivhost_testing::hostLog(KIVHostReportLog);
        EXPECT_EQ(record.deleted, 1);
    }
}

TEST_F(ErrorClients, ObserverInterfaceMissingRaisesKSMExceptionAndDeletesNothingTwice) {
    KIVHost_Test_RemoveRow("NewROVVantryErrorObserverInterface", "NewExternalROVVantryErrorObserverProc");
    KIVHost_Test_BumpUnregisterCount();
    RecordingObserver::Record record;
    // The unique_ptr is moved into the call, so when the call throws the observer must already be
    // deleted, once. The checks are EXPECT rather than ASSERT, which would return early and leave
    // the row removed for later tests.
    EXPECT_THROW(vantry::MakeClientObserver(std::make_unique<RecordingObserver>(record)), KSMException);
    EXPECT_EQ(record.deleted, 1);
    KIVHost_Test_RestoreRow("NewROVVantryErrorObserverInterface", "NewExternalROVVantryErrorObserverProc");
}

}  // namespace
