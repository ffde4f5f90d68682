/*
 * Completes link addresses and turns integer line styles into words, with a default word for any
 * value outside the listed cases.
 */
#include "vividoc_helpers/TextHelpers.h"

#include <cwchar>

namespace vividoc {
namespace {

bool StartsWith(const TSString& text, const wchar_t* prefix) {
    // The comparison stops at a terminator, so a link shorter than the prefix, even an empty one,
    // simply does not match.
    return std::wcsncmp(text.GrabTString(), prefix, std::wcslen(prefix)) == 0;
}

}  // namespace

void PrefixHTTP(TSString& link) {
    if (StartsWith(link, L"http://") || StartsWith(link, L"https://")) return;
    TSString prefixed(L"http://");
    prefixed.Append(link);
    link = prefixed;
}

TSString LineCapName(std::int32_t cap) {
    switch (cap) {
    case 1:
        return TSString(L"round");
    case 2:
        return TSString(L"square");
    default:
        return TSString(L"none");
    }
}

TSString LineJoinName(std::int32_t join) {
    switch (join) {
    case 1:
        return TSString(L"round");
    case 2:
        return TSString(L"bevel");
    default:
        return TSString(L"miter");
    }
}

}  // namespace vividoc
