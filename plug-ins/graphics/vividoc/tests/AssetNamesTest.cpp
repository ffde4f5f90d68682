// Asset names and paths: numbering, escaping, and names from document
// content that must not leave the asset folder, whatever they hold.
#include "vividoc_yrf/AssetNames.h"

#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Checks the rules for asset names without touching the disk. AssetNameCounters hands out numbers
// and remembers what it gave, SafeAssetName turns arbitrary text into a plain file name, and
// EscapeAssetPath writes a path for use in the document. Tables pin down known cases, and a random
// run then holds the cleaned names against a separate check, staysInFolder. Failing names are
// printed with units outside printable ASCII as decimal numbers, so that control characters and
// lone surrogates stay readable.
std::string shown(const std::wstring& text) {
    std::string out;
    for (const wchar_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F)
            out += static_cast<char>(unit);
        else
            out += "\\u" + std::to_string(static_cast<unsigned>(unit));
    }
    return out;
}

TEST(AssetNames, NamesEqualButForCaseAndSpacesShareOneCounter) {
    AssetNameCounters counters;
    EXPECT_EQ(counters.NumberedName(L"Photo"), L"Photo");
    // The number is appended to the name as it was asked for, blanks included, although the
    // counter ignores blanks and case.
    EXPECT_EQ(counters.NumberedName(L" photo "), L" photo 2");
    EXPECT_EQ(counters.NumberedName(L"PHOTO"), L"PHOTO3");
    EXPECT_EQ(counters.NumberedName(L"other"), L"other");
    // UniqueName trims the blanks and numbers from 1, so even a first request gets a number.
    EXPECT_EQ(counters.UniqueName(L"  frame "), L"frame1");
    EXPECT_EQ(counters.UniqueName(L"frame"), L"frame2");
    EXPECT_EQ(counters.UniqueName(L"Frame"), L"Frame1");  // its key keeps the case
}

// A number that would make a name another request already had is passed
// over, so no two assets share a name (nor a file name, which ignores case),
// while names that are unique stay as they were.
TEST(AssetNames, ANumberNeverMakesANameGivenBefore) {
    // In the second row photo2 is given first, so the repeated photo passes over 2 and becomes
    // photo3. In the last row b was asked for once, which leaves b2 free.
    const struct {
        const char* what;
        std::vector<std::wstring> requests, numbered;
    } cases[] = {
        {"a request like a numbered name", {L"photo", L"photo", L"photo2"}, {L"photo", L"photo2", L"photo22"}},
        {"the numbered name requested first", {L"photo2", L"photo", L"photo"}, {L"photo2", L"photo", L"photo3"}},
        {"case does not make a file name of its own", {L"Photo2", L"photo", L"photo"}, {L"Photo2", L"photo", L"photo3"}},
        {"unique names stay", {L"a", L"b", L"a", L"b2"}, {L"a", L"b", L"a2", L"b2"}},
    };
    for (const auto& c : cases) {
        // New counters for each row, since a name given in one row would shift the numbers of the
        // next.
        AssetNameCounters counters;
        std::vector<std::wstring> given;
        for (const auto& request : c.requests) given.push_back(counters.NumberedName(request));
        EXPECT_EQ(given, c.numbered) << c.what;
    }
    AssetNameCounters counters;
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(counters.UniqueName(L"frame"), L"frame" + std::to_wstring(i));
    // Both methods look at the same record of given names. Here frame1 with 1 appended would be
    // frame11, which the loop already gave, so the result is frame12. On the next line frame3 is
    // taken, so its second use becomes frame3 followed by 2.
    EXPECT_EQ(counters.UniqueName(L"frame1"), L"frame12");
    EXPECT_EQ(counters.NumberedName(L"frame3"), L"frame32");
}

TEST(AssetNames, PathsAreEscapedForTheDocument) {
    // Letters, digits and ~ - _ . / stay as they are. Other units up to 0xFF become a percent sign
    // and two lower-case hex digits, so ( turns into %28, and units from 0x100 up are left alone.
    const struct {
        std::wstring path, escaped;
    } cases[] = {
        {L"LIBRARY/50_ off.png", L"LIBRARY/50_%20off.png"},
        {L"LIBRARY/M\x00FCnchen.jpg", L"LIBRARY/M%fcnchen.jpg"},
        {L"LIBRARY/\x6F22\x5B57.png", L"LIBRARY/\x6F22\x5B57.png"},
        {L"a~b-c_d.e/f", L"a~b-c_d.e/f"},
        {L"(1)+&=", L"%281%29%2b%26%3d"},
        {L"\x00E9\x00FF\x0100", L"%e9%ff\x0100"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeAssetPath(c.path), c.escaped) << shown(c.path);
    // The percent sign is replaced in the name itself, so one found in an escaped path comes from
    // the escaping.
    EXPECT_EQ(SafeAssetName(L"50% off"), L"50_ off");
}

TEST(AssetNames, HostileNamesBecomeNamesInsideTheFolder) {
    // Windows treats a device name as the device even with an extension or a trailing blank, hence
    // the underscore for nul.txt and "com1 ". Only one digit makes a port, so COM10 stays.
    const struct {
        const char* what;
        std::wstring name, safe;
    } cases[] = {
        {"separators", L"a/b\\c:d", L"a_b_c_d"},
        {"a climb", L"../../evil", L".._.._evil"},
        {"dot dot", L"..", L"_.."},
        {"dot", L".", L"_."},
        {"empty", L"", L"_"},
        {"a device", L"CON", L"_CON"},
        {"a device in lower case with an extension", L"nul.txt", L"_nul.txt"},
        {"a numbered port with a trailing blank", L"com1 ", L"_com1 "},
        {"a printer port", L"LPT9", L"_LPT9"},
        {"not a device", L"COM10", L"COM10"},
        {"wildcards and quotes", L"a*b?\"<>|", L"a_b_____"},
        {"control characters", std::wstring(L"a") + wchar_t(1) + L"b" + wchar_t(0x7F), L"a_b_"},
        {"lone surrogates", std::wstring(1, wchar_t(0xD800)) + L"x" + wchar_t(0xDC00), L"_x_"},
        {"a surrogate pair", L"\xD83D\xDE00", L"\xD83D\xDE00"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeAssetName(c.name), c.safe) << c.what;
    const std::wstring longName(10000, L'n');
    // The limit of 120 units is the same one staysInFolder applies below.
    EXPECT_LE(SafeAssetName(longName).size(), 120u);
    EXPECT_FALSE(SafeAssetName(longName).empty());
}

// Does the name, as a file of the folder, stay a plain file of the folder?
bool staysInFolder(const std::wstring& name) {
    if (name.empty() || name.size() > 120) return false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const wchar_t unit = name[at];
        if (unit < 0x20 || std::wstring_view(L"\\/:*?\"<>|%").find(unit) != std::wstring_view::npos) return false;
        // A low surrogate met here has no partner, because a valid pair is stepped over as a whole
        // further down.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (at + 1 >= name.size() || name[at + 1] < 0xDC00 || name[at + 1] > 0xDFFF) return false;
            ++at;
        }
    }
    // With the extension added, even ".." would become the harmless "...png", so the bare name is
    // compared with the dot names separately. The path is normalised as text only; no such folder
    // needs to exist.
    const std::filesystem::path path = std::filesystem::path(L"LIBRARY") / (name + L".png");
    const std::filesystem::path normal = path.lexically_normal();
    return normal.parent_path() == L"LIBRARY" && name != L"." && name != L"..";
}

TEST(AssetNames, RandomNamesAllStayInTheFolder) {
    // A fixed seed makes a failing round come back in the next run.
    std::mt19937 random(70);
    const wchar_t alphabet[] = {L'a', L'.', L'/', L'\\', L':', L' ', L'%', 0x01, 0x1F, 0xD800, 0xDC00,
                                0x00FC, 0x6F22, L'C', L'O', L'N', L'*', L'"', 0xFFFF};
    const int kRounds = testing_support::testDepth(3000, 30000);
    for (int round = 0; round < kRounds; ++round) {
        std::wstring name;
        const int length = static_cast<int>(random() % 12);
        for (int at = 0; at < length; ++at) {
            // About one unit in four is drawn from the whole 16-bit range and the rest from the
            // list of awkward ones, so separators, dots and broken surrogates meet often within at
            // most 11 units.
            name += random() % 4 == 0 ? static_cast<wchar_t>(random() % 0x10000)
                                      : alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
        }
        const std::wstring safe = SafeAssetName(name);
        ASSERT_TRUE(staysInFolder(safe)) << shown(name) << " -> " << shown(safe);
        // Searching backwards from position 0 can match only at the start, so this checks that
        // escaping leaves the folder prefix intact.
        ASSERT_EQ(EscapeAssetPath(L"LIBRARY/" + safe).rfind(L"LIBRARY/", 0), 0u);
    }
}

}  // namespace
