/*
 * Converts Windows path text between a plain stored form and the "\\?\" long form by editing the
 * text alone. Text should pass through storedPathForm before longPathForm, which adds its prefix
 * without looking for one already there. plainLongPathForm takes raw text instead and leaves alone
 * what it does not recognise as a network or drive path.
 */
#include "canvas_core/files/PathForms.h"

#include <algorithm>

namespace zelcore::filesupport {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool startsWith(const std::wstring& text, std::wstring_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

}  // namespace

std::wstring storedPathForm(std::wstring path) {
    if (path.empty()) return path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    // The longer prefix must be tested first because it begins with the shorter one:
    // "\\?\UNC\server\share" would otherwise become "UNC\server\share". Erasing six units from
    // index 2 leaves "\\server\share".
    if (startsWith(path, kLongUncPrefix)) {
        path.erase(2, kLongUncPrefix.size() - 2);
    } else if (startsWith(path, kLongPrefix)) {
        path.erase(0, kLongPrefix.size());
    }
    std::wstring result;
    result.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Starting the check at index 2 keeps the leading pair of a network path.
        const bool doubled = i > 1 && path[i] == L'\\' && result.back() == L'\\';
        if (!doubled) result.push_back(path[i]);
    }
    return result;
}

std::wstring stripTrailingSeparator(std::wstring path) {
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

std::wstring longPathForm(const std::wstring& storedPath) {
    const bool network = storedPath.size() > 2 && startsWith(storedPath, L"\\\\") &&
                         storedPath.find(L'\\', 2) != std::wstring::npos;
    if (network) return std::wstring(kLongUncPrefix) + storedPath.substr(2);
    return std::wstring(kLongPrefix) + storedPath;
}

std::wstring plainLongPathForm(const std::wstring& path) {
    if (path.find(kLongPrefix) != std::wstring::npos) return path;
    // substr(1) keeps one of the two leading backslashes, which then separates "UNC" from the
    // server name.
    if (startsWith(path, L"\\\\")) return L"\\\\?\\UNC" + path.substr(1);
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == L':')
        return std::wstring(kLongPrefix) + path;
    return path;
}

std::wstring textBeforeLastSeparator(const std::wstring& path) {
    const std::size_t at = path.find_last_of(L"\\/");
    if (at == std::wstring::npos) return {};
    return path.substr(0, at);
}

}  // namespace zelcore::filesupport
