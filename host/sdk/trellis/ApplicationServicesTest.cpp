// The session's application services: its subject, the web-link service,
// which records the web addresses it is handed and refuses anything else, and
// the open-file command, which records the file and tells the subject.
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IApplicationCommands.h"
#include "trellis/IWebLinkService.h"
#include "trellis/inspect/ApplicationRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class Count, class At>
std::vector<std::wstring> recorded(Count count, At at) {
    std::vector<std::wstring> entries;
    for (std::int32_t k = 0; k < count(); ++k) {
        std::wstring entry(static_cast<std::size_t>(at(k, nullptr, 0)), L'\0');
        at(k, entry.data(), static_cast<std::int32_t>(entry.size() + 1));
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::wstring> recordedLinks() { return recorded(TrellisWebLinkCount, TrellisWebLinkAt); }
std::vector<std::wstring> openedFiles() { return recorded(TrellisOpenedFileCount, TrellisOpenedFileAt); }

// Counts what the application's subject tells of opened documents.
class DocumentEvents final : public IObserver {
public:
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (change == MessageID{0x133} && protocol == TSIID{0x103}) ++opened;
    }
    int opened = 0;
};

struct ApplicationServices : ::testing::Test {
    void SetUp() override {
        TrellisClearWebLinks();
        TrellisClearOpenedFiles();
    }
    void TearDown() override {
        TrellisClearWebLinks();
        TrellisClearOpenedFiles();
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

TEST_F(ApplicationServices, TheOpenFileCommandRecordsTheFileAndTellsTheApplication) {
    const InterfacePtr<ISubject> application(GetExecutionContextSession(), ISubject::kDefaultIID);
    ASSERT_TRUE(application);
    DocumentEvents events;
    application->AttachObserver(&events, TSIID{0x103});
    const auto open = [](const wchar_t* path) {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kOpenFileCmdBoss));
        const InterfacePtr<IOpenFileCmdData> data(command.get(), IOpenFileCmdData::kDefaultIID);
        if (!data) return kFailure;
        data->Set(TSString(path), 2, 0, 0, 0);
        return CmdUtils::ProcessCommand(command.get());
    };
    EXPECT_EQ(open(L"C:\\fixtures\\Brochure.bvd"), kSuccess);
    EXPECT_EQ(events.opened, 1);
    // A command without a file fails and tells nobody.
    EXPECT_NE(open(L""), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(events.opened, 1);
    EXPECT_EQ(openedFiles(), std::vector<std::wstring>{L"2 0 0 0 C:\\fixtures\\Brochure.bvd"});
    application->DetachObserver(&events, TSIID{0x103});
}

}  // namespace
