/*
 * Starts and stops the library against the test host and looks at what the host then knows: which
 * interfaces resolve, what its registration log lists and what its report log says of withdrawals.
 * Some tests go through the exported C functions, others through vantry::StartVantry and
 * StopVantry. Faults planted in the host before a start show what remains after a refused row or a
 * missing host procedure. One test stands apart from the host and reads the export table of the
 * library files themselves.
 */
#include "vantryport/VantryLibrary.h"

#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "support/HostTool.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

extern "C" {
// Declared by hand with C linkage, so the tests call the same undecorated entry points that
// clients bind.
KIVInt32 KIV_CALL VantryGetVersion();
KIVInt32 KIV_CALL VantryInitialize(KIVAcquireProc acquire);
void KIV_CALL VantryTerminate();
}

namespace {

using namespace vantry_testing;

// The exports of the library file by ordinal, as the binary tools read them.
std::map<int, std::string> exportedOrdinals(const std::filesystem::path& path) {
    // Runs objdump on the file and reads its text. A failed run is reported as a test failure, and
    // the map then holds whatever could be read, possibly nothing.
    const auto dump =
        testing_support::runHostTool("i686-w64-mingw32-objdump -p " + testing_support::hostPath(path));
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    std::smatch match;
    // The table numbers its entries from zero, and the ordinal is that index plus the base. With a
    // base of 2, entry [1] is ordinal 3.
    int base = 0;
    if (std::regex_search(dump.output, match, std::regex("Ordinal Base\\s+(\\d+)")))
        base = std::stoi(match[1]);
    std::map<int, std::string> ordinals;
    const auto table = dump.output.find("[Ordinal/Name Pointer] Table");
    // Without the heading the text is cut at its very end, leaving no lines, so the map comes out
    // empty instead of substr throwing.
    std::istringstream lines(dump.output.substr(table == std::string::npos ? dump.output.size() : table));
    std::string line;
    // Skips the heading, which would not match the pattern and would end the loop at once.
    std::getline(lines, line);
    const std::regex entry("^\\s*\\[\\s*(\\d+)\\]\\s+(\\w+)\\s*$");
    // The first line of another form ends the table, so names listed further down in the dump are
    // not taken for exports.
    while (std::getline(lines, line) && std::regex_match(line, match, entry))
        ordinals[std::stoi(match[1]) + base] = match[2];
    return ordinals;
}

// Clients bind the three, and the shipped library exports nothing else; the test control is only in
// the test variant, which lies apart under the same name.
TEST(VantryExports, ExactlyTheThreeOrdinals) {
    // The path is asked of the loaded module, so the file examined is the one this process runs
    // with.
    wchar_t loaded[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(GetModuleHandleW(L"Vantry.dll"), loaded, MAX_PATH), 0u);
    const std::filesystem::path shipped(loaded);
    const std::map<int, std::string> three{
        {2, "VantryGetVersion"}, {3, "VantryInitialize"}, {4, "VantryTerminate"}};
    EXPECT_EQ(exportedOrdinals(shipped), three);
    // The variant must hold the same three ordinals and add its two; a changed or extra export in
    // either file breaks the comparison of whole maps.
    std::map<int, std::string> variant = three;
    variant.insert({{100, "VantryTest_FailNthCall"}, {101, "VantryTest_CallCount"}});
    EXPECT_EQ(exportedOrdinals(shipped.parent_path() / L"injectable" / L"Vantry.dll"), variant);
}

class VantryLibrary : public kivhost_testing::KIVFixture {
protected:
    void SetUp() override {
        KIVFixture::SetUp();
        KIVHost_Test_BumpUnregisterCount();
    }
    // Runs both ways of stopping, since tests start the library by either. Tests that have already
    // stopped it come through here too, so stopping twice has to be harmless.
    void stopClients() override {
        vantry::StopVantry();
        VantryTerminate();
    }
    bool resolves(const char* interfaceName, const char* fullName) const {
        return acquire()(interfaceName, "", fullName) != nullptr;
    }
};

// A start without an acquire procedure is refused and registers nothing. The version, 65536 or
// 0x10000, can be asked before any start and after a failed one.
TEST_F(VantryLibrary, VersionAndNullStartThroughTheExports) {
    EXPECT_EQ(VantryGetVersion(), 65536);
    EXPECT_EQ(VantryInitialize(nullptr), 0);
    EXPECT_EQ(VantryGetVersion(), 65536);
    EXPECT_EQ(kivhost_testing::hostLog(KIVHostRegistrationLog), "");
}

TEST_F(VantryLibrary, StartThroughTheExportRegistersAndTerminateWithdraws) {
    ASSERT_EQ(VantryInitialize(acquire()), 1);
    EXPECT_TRUE(resolves("ROVVantryErrorStrategistInterface", "ROVVantryErrorStrategistError"));
    VantryTerminate();
    EXPECT_FALSE(resolves("ROVVantryErrorStrategistInterface", "ROVVantryErrorStrategistError"));
    // A second terminate with nothing left to withdraw must simply return.
    VantryTerminate();
}

// The sixteen interfaces in table order, with their row counts.
TEST_F(VantryLibrary, RegistersTheOfferedInterfacesInTableOrder) {
    ASSERT_EQ(vantry::StartVantry(acquire()), 1);
    std::vector<std::pair<std::string, int>> registered;
    std::vector<std::string> newPortRows;
    std::istringstream lines(kivhost_testing::hostLog(KIVHostRegistrationLog));
    for (std::string line; std::getline(lines, line);) {
        const std::string name = line.substr(0, line.find('/'));
        // Only neighbouring lines are counted together. An interface whose rows were split by
        // another would appear twice in the list and fail the comparison, so this checks the
        // grouping as well as the order.
        if (registered.empty() || registered.back().first != name) registered.emplace_back(name, 0);
        ++registered.back().second;
        if (name == "ROVSWFNewPortInterface") newPortRows.push_back(line.substr(line.find('/') + 1));
    }
    EXPECT_EQ(registered, (std::vector<std::pair<std::string, int>>{
                              {"ROVSWFNewPortInterface", 3},
                              {"ROVVantryInterface", 66},
                              {"ROVSWFGStatePortInterface", 22},
                              {"VantryAnimationInterface", 23},
                              {"VantryFrameInterface", 10},
                              {"VantryMovieClipInterface", 5},
                              {"VantryVideoStreamInterface", 4},
                              {"VantryObjectInterface", 7},
                              {"VantryButtonInterface", 7},
                              {"VantryEventSoundInterface", 9},
                              {"VantrySoundObjectInterface", 1},
                              {"ROVVantryErrorStrategistInterface", 8},
                              {"NewROVVantryErrorObserverInterface", 1},
                              {"ROVVantryErrorObserverInterface", 2},
                              {"NewROVVantryErrorResolverInterface", 1},
                              {"ROVVantryErrorResolverInterface", 1},
                          }));
    EXPECT_EQ(newPortRows, (std::vector<std::string>{"ROVVantryNewPortProc", "ROVVantryGetCurrentDepth",
                                                     "ROVVantrySetCurrentDepth"}));
}

TEST_F(VantryLibrary, EveryErrorRowBindsBackByName) {
    ASSERT_EQ(vantry::StartVantry(acquire()), 1);
    ErrorTables tables;
    EXPECT_TRUE(tables.bind());
}

// The second row of the drawing protocol comes after NewPort's three.
TEST_F(VantryLibrary, RefusedRowStopsRegistrationKeepingEarlierRows) {
    // Refuses the fifth row: NewPort's three and the first of ROVVantryInterface are in by then,
    // and the rows already accepted are not taken back.
    KIVHost_Test_RefuseRegistration(5);
    EXPECT_EQ(vantry::StartVantry(acquire()), 0);
    for (const char* row : {"ROVVantryNewPortProc", "ROVVantryGetCurrentDepth", "ROVVantrySetCurrentDepth"})
        EXPECT_TRUE(resolves("ROVSWFNewPortInterface", row)) << row;
    EXPECT_TRUE(resolves("ROVVantryInterface", "ROVPortGetPortTypeProc"));
    EXPECT_FALSE(resolves("ROVVantryInterface", "ROVPortGetKIVErrorProc"));
    // Interfaces later in the table are not reached once a row has been refused.
    EXPECT_FALSE(resolves("ROVSWFGStatePortInterface", "ROVGStatePortIsGStatePortProc"));
    EXPECT_FALSE(resolves("ROVVantryErrorStrategistInterface", "ROVVantryErrorStrategistNewProc"));
    EXPECT_FALSE(
        resolves("ROVVantryErrorResolverInterface", "ROVVantryErrorResolverResolveUnknownErrorType"));
}

// With nothing registered every withdrawal is logged, which shows their order.
TEST_F(VantryLibrary, StopWithdrawsPortAndModelInterfacesBeforeErrorInterfaces) {
    // Refusing the very first row leaves the host with nothing registered, yet the start has gone
    // far enough for the stop to withdraw every interface.
    KIVHost_Test_RefuseRegistration(1);
    EXPECT_EQ(vantry::StartVantry(acquire()), 0);
    // Drops what the failed start may have reported, so that only the stop's reports are read.
    KIVHost_Test_ClearLog(KIVHostReportLog);
    vantry::StopVantry();
    std::string withdrawn;
    std::istringstream lines(kivhost_testing::hostLog(KIVHostReportLog));
    const std::regex entry("KIVUnregisterInterface: \"(\\w+)\" was not registered");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, entry)) withdrawn += match[1].str() + " ";
    EXPECT_EQ(
        withdrawn,
        "ROVSWFNewPortInterface ROVVantryInterface ROVSWFGStatePortInterface VantryAnimationInterface "
        "VantryFrameInterface VantryMovieClipInterface VantryVideoStreamInterface VantryObjectInterface "
        "VantryButtonInterface VantryEventSoundInterface VantrySoundObjectInterface "
        "ROVVantryErrorStrategistInterface NewROVVantryErrorObserverInterface "
        "ROVVantryErrorObserverInterface NewROVVantryErrorResolverInterface "
        "ROVVantryErrorResolverInterface ");
}

TEST_F(VantryLibrary, StopWithdrawsTheErrorInterfacesOnce) {
    ASSERT_EQ(vantry::StartVantry(acquire()), 1);
    vantry::StopVantry();
    EXPECT_FALSE(resolves("ROVVantryErrorObserverInterface", "ROVVantryErrorObserverWarning"));
    const std::string reports = kivhost_testing::hostLog(KIVHostReportLog);
    vantry::StopVantry();
    // An unchanged log shows that the second stop did not try again: a withdrawal of something
    // unregistered would have added a report.
    EXPECT_EQ(kivhost_testing::hostLog(KIVHostReportLog), reports);
}

TEST_F(VantryLibrary, StopAfterAStartWithoutTheWithdrawProcedureWithdrawsNothing) {
    // With the withdraw procedure hidden the start fails. The stop that follows has no procedure
    // to call, and must neither try nor report a withdrawal.
    KIVHost_Test_HideBaseProc("KIVUnregisterInterface");
    EXPECT_EQ(vantry::StartVantry(acquire()), 0);
    KIVHost_Test_ClearLog(KIVHostReportLog);
    vantry::StopVantry();
    EXPECT_EQ(kivhost_testing::hostLog(KIVHostReportLog).find("KIVUnregisterInterface"), std::string::npos);
}

}  // namespace
