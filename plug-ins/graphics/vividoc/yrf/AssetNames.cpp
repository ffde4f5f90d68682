#include "vividoc_yrf/AssetNames.h"

#include <windows.h>

#include <array>

namespace vividoc {
namespace {

// Long enough for any real name; short enough that the folder, a counter and
// an extension keep a path within what every Windows call takes.
constexpr std::size_t kLongestAssetName = 120;

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool refusedInNames(wchar_t unit) {
    return unit < 0x20 || unit == 0x7F || std::wstring_view(L"%\\/:*?\"<>|").find(unit) != std::wstring_view::npos;
}

std::wstring upper(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::wstring lower(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// Windows opens a device for these names whatever follows a dot, and
// whatever blanks or dots end them.
bool namesDevice(const std::wstring& name) {
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && (stem.back() == L' ' || stem.back() == L'.')) stem.pop_back();
    stem = upper(stem);
    static const std::array<const wchar_t*, 4> plain = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* device : plain) {
        if (stem == device) return true;
    }
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) && stem[3] >= L'0' &&
           stem[3] <= L'9';
}

}  // namespace

std::wstring SafeAssetName(const std::wstring& requested) {
    std::wstring name;
    for (std::size_t at = 0; at < requested.size() && name.size() < kLongestAssetName; ++at) {
        const wchar_t unit = requested[at];
        if (isHighSurrogate(unit) && at + 1 < requested.size() && isLowSurrogate(requested[at + 1])) {
            if (name.size() + 2 > kLongestAssetName) break;
            name += unit;
            name += requested[++at];
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit) || refusedInNames(unit)) {
            name += L'_';
        } else {
            name += unit;
        }
    }
    if (name.empty() || name == L"." || name == L".." || namesDevice(name)) name.insert(0, 1, L'_');
    return name;
}

std::wstring EscapeAssetPath(const std::wstring& path) {
    std::wstring escaped;
    for (const wchar_t unit : path) {
        const bool kept = (unit >= L'a' && unit <= L'z') || (unit >= L'A' && unit <= L'Z') ||
                          (unit >= L'0' && unit <= L'9') || unit == L'_' || unit == L'-' || unit == L'.' ||
                          unit == L'~' || unit == L'/' || unit > 0xFF;
        if (kept) {
            escaped += unit;
            continue;
        }
        wchar_t code[4];
        swprintf(code, 4, L"%%%02x", static_cast<unsigned>(unit));
        escaped += code;
    }
    return escaped;
}

std::wstring TrimmedWhiteSpace(const std::wstring& text) {
    TSString trimmed(text.c_str());
    trimmed.StripWhiteSpace();
    return ToWide(trimmed);
}

std::wstring AssetNameCounters::NumberedName(const std::wstring& name) {
    std::uint32_t& count = counters_[lower(TrimmedWhiteSpace(name))];
    std::wstring numbered = ++count > 1 ? name + std::to_wstring(count) : name;
    // A number can make the name another request already had ("photo",
    // "photo", then "photo2"): the counter goes on past it. Names that differ
    // only in case are one file name.
    while (files_.count(lower(numbered)) != 0) numbered = name + std::to_wstring(++count);
    given(numbered);
    return numbered;
}

std::wstring AssetNameCounters::UniqueName(const std::wstring& name) {
    const std::wstring trimmed = TrimmedWhiteSpace(name);
    std::uint32_t& count = counters_[trimmed];
    std::wstring unique = trimmed + std::to_wstring(++count);
    // Such a name names no file: its case makes it a name of its own.
    while (names_.count(unique) != 0) unique = trimmed + std::to_wstring(++count);
    given(unique);
    return unique;
}

void AssetNameCounters::given(const std::wstring& name) {
    names_.insert(name);
    files_.insert(lower(name));
}

}  // namespace vividoc
