/*
 * Checks guid_to_string against a literal and against the text Windows itself produces, for one
 * fixed GUID and twenty new ones.
 */
#include "canvas_core/Guid.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>

using namespace zelcore;

namespace {

// Windows' own text of the GUID, without braces and in lower case.
std::wstring windowsText(const GUID& guid) {
    // The braced text has 38 characters and a terminating null, so 40 is enough.
    wchar_t text[40] = {};
    if (::StringFromGUID2(guid, text, 40) == 0) return L"(failed)";
    std::wstring braced = text;
    std::wstring inner = braced.substr(1, braced.size() - 2);
    // StringFromGUID2 writes capital hex digits, while guid_to_string gives small ones.
    std::transform(inner.begin(), inner.end(), inner.begin(), [](wchar_t c) { return std::towlower(c); });
    return inner;
}

}  // namespace

TEST(Guid, TextEqualsWindowsTextInLowerCaseWithoutBraces) {
    const GUID fixed = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(guid_to_string(fixed), L"01234567-89ab-cdef-0123-456789abcdef");
    EXPECT_EQ(guid_to_string(fixed), windowsText(fixed));
    std::set<std::wstring> seen;
    for (int i = 0; i != 20; ++i) {
        const GUID fresh = generate_guid();
        const std::wstring text = guid_to_string(fresh);
        EXPECT_EQ(text.size(), 36u);
        EXPECT_EQ(text, windowsText(fresh));
        seen.insert(text);
    }
    // A set drops duplicates, so 20 entries mean that no GUID came twice.
    EXPECT_EQ(seen.size(), 20u);
}
