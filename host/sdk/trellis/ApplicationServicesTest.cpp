// The session's application services: its subject and the web-link service,
// which records the web addresses it is handed and refuses anything else.
#include "harness/HostSession.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IWebLinkService.h"
#include "trellis/inspect/WebLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> recordedLinks() {
    std::vector<std::wstring> links;
    for (std::int32_t k = 0; k < TrellisWebLinkCount(); ++k) {
        std::wstring link(static_cast<std::size_t>(TrellisWebLinkAt(k, nullptr, 0)), L'\0');
        TrellisWebLinkAt(k, link.data(), static_cast<std::int32_t>(link.size() + 1));
        links.push_back(link);
    }
    return links;
}

struct ApplicationServices : ::testing::Test {
    void SetUp() override { TrellisClearWebLinks(); }
    void TearDown() override {
        TrellisClearWebLinks();
        EXPECT_EQ(session.Stop(), "");
    }
    harness::HostSession session{std::vector<std::filesystem::path>{}};
};

TEST_F(ApplicationServices, TheSessionCarriesTheApplicationsSubject) {
    const InterfacePtr<ISubject> subject(GetExecutionContextSession(), ISubject::kDefaultIID);
    EXPECT_TRUE(subject);
}

TEST_F(ApplicationServices, WebAddressesAreRecordedAndNothingElseGoesOn) {
    const InterfacePtr<IWebLinkService> links(GetExecutionContextSession(), IWebLinkService::kDefaultIID);
    ASSERT_TRUE(links);
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"https://www.brivane.example/go/brivane_exchange", true},
        {L"HTTP://www.brivane.example/", true},
        {L"file:///C:/Windows/notepad.exe", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"javascript:alert(1)", false},
        {L"https://", false},
        {L"", false},
    };
    std::vector<std::wstring> expected;
    for (const auto& [url, accepted] : cases) {
        TSString address(url);
        address.SetTranslatable(kFalse);
        EXPECT_EQ(links->OpenURL(address) != kFalse, accepted) << std::wstring(url).size();
        if (accepted) expected.push_back(url);
    }
    EXPECT_EQ(recordedLinks(), expected);
    wchar_t cut[6];
    EXPECT_EQ(TrellisWebLinkAt(0, cut, 6), 47);
    EXPECT_EQ(std::wstring(cut), L"https");
    EXPECT_EQ(TrellisWebLinkAt(2, cut, 6), -1);
}

}  // namespace
