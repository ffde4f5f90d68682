/*
 * Exercises the tables of host procedures that the client binds on first use and binds again only
 * after the host's unregister counter has moved. The tests count the acquire calls, move the
 * counter in several ways and take rows away to see how a failed binding is reported. The last one
 * lets several threads bind at once and compares their addresses with ones acquired directly.
 */
#include "ClientTesting.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using kiv_testing::ClientTest;
using Tables = KIV_T_MT::CoreTables;

// The row count is also the number of acquire calls that one binding costs, which is what the
// tests compare.
struct TableCase {
    const char* interfaceName;
    int rowCount;
    bool (*bind)();  // the lazy getter, true when it answered the table
};

// Reduces tables of different types to one yes or no, so that lambdas without captures fit the
// plain function pointer in TableCase.
template <typename Table>
bool getTable(Table& table) {
    return table.get() != nullptr;
}

const TableCase kCoreTables[] = {
    {"KIVStringInterface", 4, [] { return getTable(Tables::strings); }},
    {"KIVMemoryInterface", 4, [] { return getTable(Tables::memory); }},
    {"KIVErrorInterface", 8, [] { return getTable(Tables::errors); }},
    {"KIVContainerInterface", 16, [] { return getTable(Tables::containers); }},
    {"KIVSharedBuffInterface", 6, [] { return getTable(Tables::sharedBuffers); }},
};

TEST_F(ClientTest, UnchangedCounterBindsNoTableTwice) {
    start();
    for (const TableCase& table : kCoreTables) {
        SCOPED_TRACE(table.interfaceName);
        for (int use = 0; use < 3; ++use) EXPECT_TRUE(table.bind());
        EXPECT_EQ(KIVHost_Test_AcquireCount(table.interfaceName), table.rowCount);
    }
}

TEST_F(ClientTest, OneUnregisterAnywhereRebindsEveryTable) {
    start();
    // Binds each table once, so that one call per row is already counted before the counter moves.
    for (const TableCase& table : kCoreTables) table.bind();
    KIV_T_MT::ClientState::unregisterInterface.load()("SomeUnrelatedInterface");
    for (const TableCase& table : kCoreTables) {
        SCOPED_TRACE(table.interfaceName);
        EXPECT_TRUE(table.bind());
        EXPECT_TRUE(table.bind());
        // One call per row for the first binding and one for the rebinding; the second use adds
        // none. The 4 rows of KIVStringInterface therefore count 8.
        EXPECT_EQ(KIVHost_Test_AcquireCount(table.interfaceName), 2 * table.rowCount);
    }
}

TEST_F(ClientTest, MissingRowAfterStartRaisesAnEmptyKIVError) {
    start();
    KIVHost_Test_RemoveRow("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
    try {
        Tables::sharedBuffers.get();
        FAIL() << "binding did not raise";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "");
        EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(error).c_str(), "KIV");
    }
    // The counter was not stored, so the next use binds again.
    KIVHost_Test_RestoreRow("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
    EXPECT_NE(Tables::sharedBuffers.get(), nullptr);
}

TEST_F(ClientTest, BindingBindsFromTheLastRowToTheFirst) {
    start();
    // Only the second row can be bound. A filled table[1] beside a null table[0] shows that the
    // walk began at the end and stopped at the failure.
    const KIV_T_MT::KIVProcRow rows[] = {{"A", "TestAProc"}, {"B", "KIVMemFreeProc"}};
    void* table[2] = {};
    EXPECT_THROW(KIV_T_MT::BindKIVProcTable(rows, 2, "KIVMemoryInterface", table), KIV_T_MT::CKIVError);
    EXPECT_NE(table[1], nullptr);
    EXPECT_EQ(table[0], nullptr);
}

TEST_F(ClientTest, AfterStopBindingAnswersNothing) {
    start();
    KIV_T_MT::StopKIVClient();
    // The moved counter makes the getter bind again, which it cannot do once the client has
    // stopped.
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(Tables::strings.get(), nullptr);
}

TEST_F(ClientTest, CounterNeverReadsZero) {
    start();
    ASSERT_NE(Tables::memory.get(), nullptr);
    // A plain increment from -1 would give 0; the reading expected after the bump is 1.
    KIVHost_Test_SetUnregisterCount(-1);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(KIV_T_MT::ClientState::hostUnregisterCount(), 1);
    ASSERT_NE(Tables::memory.get(), nullptr);
    EXPECT_EQ(Tables::memory.counter(), 1);
}

TEST_F(ClientTest, ThreadsBindingAtOnceSeeWholeTables) {
    start();
    // Reference addresses, acquired straight from the host without going through the table.
    void* expected[16] = {};
    for (int i = 0; i < 16; ++i) {
        const auto& row = kivclient::KIVContainerRows::kRows[i];
        expected[i] = acquire()("KIVContainerInterface", row.shortName, row.fullName);
    }
    std::atomic<int> torn{0};
    const int kRounds = testing_support::testDepth(20, 200);
    for (int round = 0; round < kRounds; ++round) {
        // Makes the bound table stale, so that the four threads of this round race to bind it
        // again.
        KIVHost_Test_BumpUnregisterCount();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                auto* table = Tables::containers.get();
                for (int i = 0; i < 16; ++i)
                    if (table == nullptr || table->address(i) != expected[i]) ++torn;
            });
        for (auto& thread : threads) thread.join();
    }
    EXPECT_EQ(torn, 0);
}

}  // namespace
