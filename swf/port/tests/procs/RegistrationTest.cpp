/*
 * Compares what the host logged at registration, and what its acquire procedure resolves, with the
 * rows of offeredRows(). That list is the shared expectation: its order matters to the log
 * comparison and to the grouping of rows into tables. The last test takes the library through a
 * stop and a restart, and expects the rows to resolve, vanish and resolve again.
 */
#include "OfferedRows.h"
#include "ProcsTesting.h"
#include "kiv/inspect/kivhost.h"
#include "vantryport/VantryLibrary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace vantry_testing;

using OfferedRegistration = ProcsTest;

std::vector<std::string> expectedLog() {
    std::vector<std::string> lines;
    for (const OfferedRow& row : offeredRows()) lines.push_back(row.interfaceName + "/" + row.fullName);
    return lines;
}

std::vector<std::string> registrationLog() {
    std::vector<std::string> lines;
    std::istringstream log(kivhost_testing::hostLog(KIVHostRegistrationLog));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

// Counts non-null answers, so 170 means that every row resolves and 0 that none is left.
int resolvedRows(KIVAcquireProc acquire) {
    int resolved = 0;
    for (const OfferedRow& row : offeredRows())
        resolved += acquire(row.interfaceName.c_str(), row.shortName.c_str(), row.fullName.c_str()) != nullptr;
    return resolved;
}

TEST_F(OfferedRegistration, SixteenInterfacesAndTheir170RowsInTableOrder) {
    ASSERT_EQ(offeredRows().size(), 170u);
    EXPECT_EQ(registrationLog(), expectedLog());
}

// As another module binds them: each table by name, the short names asked too.
TEST_F(OfferedRegistration, EveryOfferedTableBindsByName) {
    std::string interfaceName;
    std::vector<kivclient::KIVProcRow> rows;
    // Binds the rows gathered so far as one table, then empties them for the next interface. The
    // first name change finds no rows and returns early.
    const auto bindTable = [&] {
        if (rows.empty()) return;
        std::vector<void*> table(rows.size());
        // The empty row ends the list and is left out of the count passed, hence size() - 1.
        rows.push_back({});
        EXPECT_NE(KIV_T_MT::BindKIVProcTable(rows.data(), int(rows.size() - 1), interfaceName.c_str(), table.data()), 0)
            << interfaceName;
        rows.clear();
    };
    for (const OfferedRow& row : offeredRows()) {
        if (row.interfaceName != interfaceName) {
            bindTable();
            interfaceName = row.interfaceName;
        }
        rows.push_back({row.shortName.c_str(), row.fullName.c_str()});
    }
    // No name change follows the last interface, so its rows are bound here.
    bindTable();
}

TEST_F(OfferedRegistration, TerminateWithdrawsAllOnceAndARestartRebindsEverything) {
    EXPECT_EQ(resolvedRows(acquire()), 170);
    vantry::StopVantry();
    EXPECT_EQ(resolvedRows(acquire()), 0);
    const std::string reports = kivhost_testing::hostLog(KIVHostReportLog);
    vantry::StopVantry();
    EXPECT_EQ(kivhost_testing::hostLog(KIVHostReportLog), reports);

    ASSERT_EQ(vantry::StartVantry(acquire()), 1);
    EXPECT_EQ(resolvedRows(acquire()), 170);
    OfferedProcs rebound;
    ASSERT_TRUE(rebound.bind(acquire()));
    KIVContainer movie = kept(rebound.newMovie());
    EXPECT_EQ(rebound.getSwfVersion(movie), 8);
}

}  // namespace
