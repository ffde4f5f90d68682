/*
 * Compares fold_case with the Unicode data installed on the system, for each single unit from 1 to
 * 0xFFFF. The expected value comes from the canvas's own foldings first, then from the Unicode
 * file inside kRanges, and is otherwise the unit itself. Two further tests use fixed strings and
 * so work without that file.
 */
#include "canvas_core/CaseFolding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace zelcore;

namespace {

// The ranges the table covers; every other unit folds to itself.
const std::pair<std::uint16_t, std::uint16_t> kRanges[] = {
    {0x0041, 0x021E}, {0x0222, 0x0232}, {0x0345, 0x0345}, {0x0386, 0x03B0}, {0x03C3, 0x03C3},
    {0x03D0, 0x03D6}, {0x03DA, 0x03F2}, {0x0400, 0x0480}, {0x048C, 0x04BE}, {0x04C1, 0x04C3},
    {0x04C7, 0x04C7}, {0x04CB, 0x04CB}, {0x04D0, 0x04F4}, {0x04F8, 0x04F8}, {0x0531, 0x0587},
    {0x1E00, 0x1E9B}, {0x1EA0, 0x1EF8}, {0x1F08, 0x212B}, {0x2160, 0x216F}, {0x24B6, 0x24CF},
    {0xFB00, 0xFF3A},
};

// Where the canvas folds differently from Unicode: both capital and dotless i go to
// plain i, every sigma to final sigma.
const std::map<std::uint16_t, std::wstring> kOwnFoldings = {
    {0x0130, L"\u0069"}, {0x0131, L"\u0069"}, {0x03A3, L"\u03C2"}, {0x03C3, L"\u03C2"}, {0x03F2, L"\u03C2"},
};

// Both ends of a range count as inside, so a range such as 0x0345 to 0x0345 holds one unit.
bool inRanges(std::uint32_t unit) {
    for (const auto& [low, high] : kRanges)
        if (unit >= low && unit <= high) return true;
    return false;
}

// Full foldings (statuses C and F) of the Unicode data installed with the system.
std::map<std::uint32_t, std::wstring> readUnicodeFoldings() {
    // If the file cannot be opened, the loop ends at once and the map stays empty, which the size
    // assertion in the test reports.
    std::ifstream file("Z:/usr/share/unicode/CaseFolding.txt");
    std::map<std::uint32_t, std::wstring> foldings;
    std::string line;
    while (std::getline(file, line)) {
        // Without a "#", find gives npos and the whole line is kept. Blank and comment lines then
        // fail the split into fields below.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string code, status, mapping;
        if (!std::getline(fields, code, ';') || !std::getline(fields, status, ';') ||
            !std::getline(fields, mapping, ';'))
            continue;
        // Splitting at ";" leaves the space in front of the status. Rows of other statuses are
        // skipped, as they would overwrite the full folding of the same code.
        if (status != " C" && status != " F") continue;
        std::istringstream units(mapping);
        std::wstring folded;
        for (unsigned unit; units >> std::hex >> unit;) folded += static_cast<wchar_t>(unit);
        foldings[std::stoul(code, nullptr, 16)] = folded;
    }
    return foldings;
}

std::wstring one(std::uint32_t unit) { return std::wstring(1, static_cast<wchar_t>(unit)); }

}  // namespace

TEST(CaseFolding, EqualsTheUnicodeFileInsideTheRangesAndIdentityOutside) {
    const auto unicode = readUnicodeFoldings();
    ASSERT_GT(unicode.size(), 1000u) << "CaseFolding.txt could not be read";
    int folded = 0;
    for (std::uint32_t unit = 1; unit <= 0xFFFF; ++unit) {
        std::wstring expected = one(unit);
        // The canvas's own foldings must be looked up first, because the Unicode file has
        // different rows for some of the same units.
        if (const auto own = kOwnFoldings.find(unit); own != kOwnFoldings.end()) {
            expected = own->second;
        } else if (const auto found = unicode.find(unit); inRanges(unit) && found != unicode.end()) {
            expected = found->second;
        }
        if (expected != one(unit)) ++folded;
        ASSERT_EQ(fold_case(one(unit)), expected) << std::hex << "U+" << unit;
    }
    // The count is taken from the expected values, so the bounds guard the test's own data. With
    // kRanges empty, for example, only the five own foldings would be counted.
    EXPECT_GT(folded, 700);
    EXPECT_LT(folded, 900);
}

TEST(CaseFolding, TellingRows) {
    // The rows cover replacements of one, two and three units; U+0390 is the one that fills all
    // three.
    const std::pair<std::wstring, std::wstring> rows[] = {
        {L"\u0041", L"\u0061"},
        {L"\u00B5", L"\u03BC"},
        {L"\u00DF", L"ss"},
        {L"\u017F", L"s"},
        {L"\u0390", L"\u03B9\u0308\u0301"},
        {L"\u0587", L"\u0565\u0582"},
        {L"\u1E9B", L"\u1E61"},
        {L"\u1F88", L"\u1F00\u03B9"},
        {L"\u212A", L"k"},
        {L"\u212B", L"\u00E5"},
        {L"\u2160", L"\u2170"},
        {L"\u24B6", L"\u24D0"},
        {L"\uFB00", L"ff"},
        {L"\uFF21", L"\uFF41"},
    };
    for (const auto& [text, expected] : rows) EXPECT_EQ(fold_case(text), expected);
}

TEST(CaseFolding, WordsAndTheCanvasOwnFoldings) {
    EXPECT_EQ(fold_case(L"STRASSE"), L"strasse");
    EXPECT_EQ(fold_case(L"STRA\u00DFE"), L"strasse");
    EXPECT_EQ(fold_case(L"\u03A3\u03C3\u03C2"), L"\u03C2\u03C2\u03C2");
    EXPECT_EQ(fold_case(L"\u0130"), L"i");
    EXPECT_EQ(fold_case(L"\u0131"), L"i");
    // Unicode folds these three, but they lie outside the table's ranges and must stay as they
    // are.
    EXPECT_EQ(fold_case(L"\u10A0\u1E9E\u0220"), L"\u10A0\u1E9E\u0220");
    // A surrogate pair is looked up as two separate units, neither of which has a row, so it comes
    // through unchanged.
    EXPECT_EQ(fold_case(L"\xD801\xDC00"), L"\xD801\xDC00");
    EXPECT_EQ(fold_case(L""), L"");
}
