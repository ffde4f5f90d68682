/*
 * Checks that showHelpPage starts the help client and then asks it for a page, and that it returns
 * false when either step fails. A test client records its calls in a log and gives prepared
 * answers, so the tests compare both the result and the exact call order.
 */
#include "greetpane/HelpPage.h"

#include "thclient/HelpClientLog.h"

#include <gtest/gtest.h>

namespace greetpane {
namespace {

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override { ThclientTestReset(); }
    void TearDown() override { ThclientTestReset(); }
};

TEST_F(HelpPages, StartTheClientThenShowThePage) {
    const std::pair<const wchar_t*, const char*> pages[] = {
        {L"TH_GETTINGSTARTED", "TH_GETTINGSTARTED"}, {L"TH_WHATSNEW", "TH_WHATSNEW"}, {L"TH_RESOURCES", "TH_RESOURCES"}};
    // The log is not reset between pages, so this also shows that each call starts the client
    // again.
    std::string expected;
    for (const auto& [page, text] : pages) {
        EXPECT_TRUE(showHelpPage(L"Brivane/6.0", L"frFR", page));
        expected += std::string("init Brivane/6.0 fr_FR 1\npage ") + text + "\n";
    }
    EXPECT_EQ(ThclientTestLog(), expected);
}

TEST_F(HelpPages, ANonzeroAnswerAsksForTheWarning) {
    // The first number answers the start, the second the page.
    ThclientTestSetAnswers(2, 0);
    EXPECT_FALSE(showHelpPage(L"Brivane/6.0", L"enUS", L"TH_WHATSNEW"));
    EXPECT_EQ(ThclientTestLog(), "init Brivane/6.0 en_US 1\n");  // no page without a client
    ThclientTestReset();
    ThclientTestSetAnswers(0, 5);
    EXPECT_FALSE(showHelpPage(L"Brivane/6.0", L"enUS", L"TH_WHATSNEW"));
    EXPECT_EQ(ThclientTestLog(), "init Brivane/6.0 en_US 1\npage TH_WHATSNEW\n");
}

TEST_F(HelpPages, TextsOutsideTheCodePageReachTheClientAsUtf8) {
    EXPECT_TRUE(showHelpPage(L"Brivane/6.0", L"jaJP", L"\u30d8\u30eb\u30d7"));
    // U+30D8 becomes the three bytes e3 83 98, and the other two characters follow the same way.
    EXPECT_EQ(ThclientTestLog(), "init Brivane/6.0 ja_JP 1\npage \xe3\x83\x98\xe3\x83\xab\xe3\x83\x97\n");
}

}  // namespace
}  // namespace greetpane
