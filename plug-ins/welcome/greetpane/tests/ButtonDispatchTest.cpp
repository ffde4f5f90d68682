/*
 * Checks the welcome dialog's decisions without a running host: what a button click sets off, when
 * a host action is performed, which action a key means and which recent paths open. Each interface
 * the code calls out to is replaced by a small fake that either returns preset answers or records
 * calls. The tests then compare the record or the returned value with literal expectations. Only
 * the recent-document tests touch the real file system, through temporary folders.
 */
#include "greetpane/ButtonDispatch.h"
#include "greetpane/DialogKeys.h"
#include "greetpane/RecentDocument.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace greetpane {
namespace {

// Each call becomes one text with its argument, so a single vector comparison checks which service
// ran, with what, and that nothing else ran.
struct RecordingServices final : DialogServices {
    std::vector<std::wstring> calls;
    void performHostAction(int actionId) override { calls.push_back(L"action " + std::to_wstring(actionId)); }
    void openRecent(int index) override { calls.push_back(L"recent " + std::to_wstring(index)); }
    void showHelpPage(const wchar_t* pageKey) override { calls.push_back(std::wstring(L"help ") + pageKey); }
    void openWebLink(const wchar_t* urlKey) override { calls.push_back(std::wstring(L"link ") + urlKey); }
    void flipStartup() override { calls.push_back(L"flip"); }
};

TEST(ButtonDispatch, EachButtonDoesItsOneThing) {
    // A recent button's index is its ID less 0x1a51e, so 0x1a520 gives 2 and 0x1a526 gives 8, the
    // last. Action IDs appear in decimal because to_wstring writes them so: 257 is 0x101 and 259
    // is 0x103.
    const std::pair<int, const wchar_t*> cases[] = {
        {0x1a51e, L"recent 0"},
        {0x1a520, L"recent 2"},
        {0x1a526, L"recent 8"},
        {0x1a505, L"action 257"},
        {0x1a506, L"action 295"},
        {0x1a507, L"action 259"},
        {0x1a517, L"action 65794"},
        {0x1a518, L"action 34305"},
        {0x1a519, L"help kTSWGettingStartedHelpPageIDKey"},
        {0x1a542, L"help kTSWNewFeaturesHelpPageIDKey"},
        {0x1a51a, L"help kTSWResourceHelpPageIDKey"},
        {0x1a51c, L"link kTSWBrivaneAtelierMartURLKey"},
        {0x1a53f, L"link kTSBrivaneUserGroupURLKey"},
        {0x1a540, L"link kTSBrivanePartnersURLKey"},
        {0x1a541, L"link kTSBrivanePluginsURLKey"},
    };
    for (const auto& [widget, call] : cases) {
        RecordingServices services;
        // False means the click is fully handled and the host's own dialog observer is not to see
        // it.
        EXPECT_FALSE(dispatchButton(widget, services)) << std::hex << widget;
        EXPECT_EQ(services.calls, std::vector<std::wstring>{call}) << std::hex << widget;
    }
}

TEST(ButtonDispatch, TheToggleAndUnknownWidgetsReachTheHostToo) {
    RecordingServices services;
    EXPECT_TRUE(dispatchButton(kStartupToggle, services));
    EXPECT_EQ(services.calls, std::vector<std::wstring>{L"flip"});
    // Just outside the recent range, the panels, the close button, nothing.
    for (const int widget : {0x1a51d, 0x1a527, 0x1a52d, 0x602, 0x1a500, 0, -1}) {
        RecordingServices other;
        EXPECT_TRUE(dispatchButton(widget, other)) << std::hex << widget;
        EXPECT_TRUE(other.calls.empty()) << std::hex << widget;
    }
}

TEST(ButtonDispatch, ToggleArtFollowsThePreferenceAndTwoFlipsReturn) {
    // The literals pin the resource IDs themselves; comparing with the named constants would let a
    // changed value pass.
    EXPECT_EQ(toggleArt(true), 1065);
    EXPECT_EQ(toggleArt(false), 1066);
    bool shown = true;
    const int first = toggleArt(shown);
    for (int flip = 0; flip < 2; ++flip) shown = !shown;
    EXPECT_EQ(toggleArt(shown), first);
}

// Only the calls that act or update are recorded, in order; the three queries just answer from the
// fields. A fresh fake knows no action, so a test has to fill known first.
struct FakeActionHost final : ActionHost {
    std::set<int> known;
    bool claims = false, holds = false;
    int stateFlags = 1;
    std::vector<std::wstring> calls;
    bool knowsAction(int actionId) override { return known.count(actionId) != 0; }
    bool menuClaims(int) override { return claims; }
    bool menuHolds(int) override { return holds; }
    void menuPerform(int actionId) override { calls.push_back(L"menu " + std::to_wstring(actionId)); }
    int updatedState(int actionId) override {
        calls.push_back(L"update " + std::to_wstring(actionId));
        return stateFlags;
    }
    void perform(int actionId) override { calls.push_back(L"perform " + std::to_wstring(actionId)); }
};

TEST(HostActions, PerformedOnlyWhenKnownEnabledOrClaimedAndNotHeld) {
    struct Case {
        int action;
        bool known, claims, holds;
        int flags;
        std::vector<std::wstring> calls;
    };
    // Bit 0 of the flags decides an unclaimed action: 1 and 3 perform, 0 and 2 stop after the
    // update. A claimed action goes to the menu without any update, even with flags 0, unless the
    // menu holds it, and then nothing runs. The cancel and invalid actions do nothing although the
    // host knows them.
    const Case cases[] = {
        {0x101, true, false, false, 1, {L"update 257", L"perform 257"}},
        {0x101, true, false, false, 3, {L"update 257", L"perform 257"}},
        {0x101, true, false, false, 0, {L"update 257"}},
        {0x101, true, false, false, 2, {L"update 257"}},
        {0x101, false, false, false, 1, {}},
        {0x103, true, true, false, 0, {L"menu 259"}},
        {0x103, true, true, true, 1, {}},
        {kCancelAction, true, false, false, 1, {}},
        {kInvalidAction, true, false, false, 1, {}},
    };
    for (const auto& c : cases) {
        FakeActionHost host;
        if (c.known) host.known = {c.action};
        host.claims = c.claims;
        host.holds = c.holds;
        host.stateFlags = c.flags;
        performHostAction(c.action, host);
        EXPECT_EQ(host.calls, c.calls) << std::hex << c.action << " claims " << c.claims << " flags " << c.flags;
    }
}

// The answers ignore the key and modifiers, so any difference between two keys comes from
// actionForKey itself.
struct FakeShortcuts final : ShortcutHost {
    std::optional<int> bound;
    bool known = true;
    std::optional<int> boundAction(int, int) override { return bound; }
    bool knowsAction(int) override { return known; }
};

TEST(DialogKeys, EscapeCancelsOtherKeysFollowTheDefaultContext) {
    FakeShortcuts shortcuts;
    // The binding is set even for the plain Escape check, which shows that cancelling wins over
    // whatever the context binds.
    shortcuts.bound = 0x103;
    EXPECT_EQ(actionForKey(kEscapeKey, 0, shortcuts), kCancelAction);
    // Escape with a modifier is an ordinary shortcut.
    EXPECT_EQ(actionForKey(kEscapeKey, 1, shortcuts), 0x103);
    EXPECT_EQ(actionForKey('O', 2, shortcuts), 0x103);
    // The two ways to get no action are tried apart: first a bound action the manager does not
    // know, then no binding at all while every action is known.
    shortcuts.known = false;
    EXPECT_EQ(actionForKey('O', 2, shortcuts), kInvalidAction);
    shortcuts.bound.reset();
    shortcuts.known = true;
    EXPECT_EQ(actionForKey('Q', 0, shortcuts), kInvalidAction);
}

struct RecordingOpener final : DocumentOpener {
    std::vector<int> errors;
    std::vector<std::wstring> opened;
    void setGlobalError(int code) override { errors.push_back(code); }
    void openFile(const std::wstring& path) override { opened.push_back(path); }
};

TEST(RecentDocuments, AnExistingFileOpensWithoutError) {
    testing_support::TempDir dir(L"recent");
    const auto file = dir / L"Story.bvd";
    testing_support::writeFileBytes(file, std::string("abc"));
    RecordingOpener opener;
    openRecentDocument(file.wstring(), opener);
    EXPECT_TRUE(opener.errors.empty());
    EXPECT_EQ(opener.opened, std::vector<std::wstring>{file.wstring()});
}

TEST(RecentDocuments, WhatIsNoOrdinaryFileOnlySetsTheError) {
    testing_support::TempDir dir(L"recent");
    const auto deleted = dir / L"Gone.bvd";
    testing_support::writeFileBytes(deleted, std::string("a"));
    // Writing the file and then removing it leaves a well-formed path in an existing folder, so
    // only the missing file can cause the error.
    std::filesystem::remove(deleted);
    // The device names matter because Windows can resolve them without any file on disk, even NUL
    // behind a folder. The explicit length of 10 keeps the embedded null and what follows it;
    // without it the text would end at "C:\a".
    const std::wstring paths[] = {
        deleted.wstring(),
        dir.path().wstring(),  // a folder
        L"",
        L"CON",
        L"NUL",
        (dir.path() / L"NUL").wstring(),
        L"\\\\.\\PhysicalDrive0",
        L"C:\\" + std::wstring(32000, L'a') + L".bvd",
        std::wstring(L"C:\\a\0b.bvd", 10),
        (dir.path() / L"\x4e2d\x6587\x0416.bvd").wstring(),  // outside the code page, absent
    };
    for (const auto& path : paths) {
        RecordingOpener opener;
        openRecentDocument(path, opener);
        // Exactly one error is expected, not merely some. A failure prints the path's length,
        // which tells the cases apart even for the 32007-character path or the one holding a null.
        EXPECT_EQ(opener.errors, std::vector<int>{kRecentFileMissing}) << path.size();
        EXPECT_TRUE(opener.opened.empty()) << path.size();
    }
}

TEST(RecentDocuments, ANameOutsideTheCodePageStillOpens) {
    testing_support::TempDir dir(L"recent");
    // The counterpart of the absent name in the previous test: here the file exists, so the path
    // has to stay wide all the way, as a narrow conversion could lose these characters and miss
    // the file.
    const auto file = dir / L"\x4e2d\x6587\x0416\x00e9.bvd";
    testing_support::writeFileBytes(file, std::string("g"));
    RecordingOpener opener;
    openRecentDocument(file.wstring(), opener);
    EXPECT_TRUE(opener.errors.empty());
    EXPECT_EQ(opener.opened.size(), 1u);
}

}  // namespace
}  // namespace greetpane
