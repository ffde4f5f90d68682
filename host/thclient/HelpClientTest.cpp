/*
 * Checks the help client's log, its preset answers and its buffer limit through the exported
 * calls. The client's state outlives a single test, so the fixture resets it before and after each
 * one.
 */
#include "thclient/HelpClientLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class HelpClientStandIn : public ::testing::Test {
protected:
    void SetUp() override { ThclientTestReset(); }
    void TearDown() override { ThclientTestReset(); }
};

TEST_F(HelpClientStandIn, LogsEveryCallInOrder) {
    EXPECT_EQ(InitializeTolvoHelpClient("Brivane/6.0", "en_US", 1), 0);
    EXPECT_EQ(DisplayTolvoHelpClientPage("TH_WHATSNEW"), 0);
    EXPECT_EQ(ThclientTestLog(), "init Brivane/6.0 en_US 1\npage TH_WHATSNEW\n");
}

TEST_F(HelpClientStandIn, AnswersWhatTheTestSet) {
    ThclientTestSetAnswers(7, 0);
    EXPECT_EQ(InitializeTolvoHelpClient("Brivane/6.0", "fr_FR", 1), 7);
    // The client did not start, so no page can show.
    EXPECT_NE(DisplayTolvoHelpClientPage("TH_RESOURCES"), 0);
    // Setting the answers does not start the client; the initialization that follows does, and
    // only then does the page call give the preset 3.
    ThclientTestSetAnswers(0, 3);
    EXPECT_EQ(InitializeTolvoHelpClient("Brivane/6.0", "fr_FR", 1), 0);
    EXPECT_EQ(DisplayTolvoHelpClientPage("TH_RESOURCES"), 3);
}

TEST_F(HelpClientStandIn, ReadingTheLogNeverOverrunsTheBuffer) {
    InitializeTolvoHelpClient(nullptr, "en_US", 1);
    const std::string full = ThclientTestLog();
    EXPECT_EQ(full, "init (null) en_US 1\n");
    char small[8];
    std::memset(small, 'x', sizeof small);
    // Size 5 holds "init" and its terminator, so small[5] must keep its 'x'. The answer is still
    // the full length of 20.
    EXPECT_EQ(ThclientTestReadLog(small, 5), static_cast<int>(full.size()));
    EXPECT_STREQ(small, "init");
    EXPECT_EQ(small[5], 'x');
}

}  // namespace
