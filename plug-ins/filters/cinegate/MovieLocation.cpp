/*
 * Works on the location as plain text, without opening or looking up anything. The MPEG test
 * compares the upper-cased text after the last dot with a fixed table, and the code page
 * conversion measures first, converts second and hands over its result only when both passes were
 * exact.
 */
#include "MovieLocation.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>

namespace cinegate {
namespace {

constexpr std::array<std::wstring_view, 12> kMpegTypeTable = {
    L"MPG", L"M15", L"M1A", L"M1V", L"M64", L"MP2", L"MPA", L"MPM", L"MPV", L"M1S", L"M75", L"MPEG"};

}  // namespace

std::wstring upperExtensionOf(std::wstring_view location) {
    // The last dot may sit in a folder name: dir.mpg\clip gives MPG\CLIP, which matches no kind.
    const std::size_t dot = location.rfind(L'.');
    if (dot == std::wstring_view::npos) return {};
    std::wstring extension(location.substr(dot + 1));
    // Only ASCII letters are in the table; other characters stay as they are.
    for (wchar_t& c : extension)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return extension;
}

bool isMpegLocation(std::wstring_view location) {
    const std::wstring extension = upperExtensionOf(location);
    return std::find(kMpegTypeTable.begin(), kMpegTypeTable.end(), extension) != kMpegTypeTable.end();
}

bool toCodePageText(std::wstring_view location, std::string& text) {
    if (location.find(L'\0') != std::wstring_view::npos) return false;
    // WideCharToMultiByte fails on a length of zero, so empty text is answered here.
    if (location.empty()) {
        text.clear();
        return true;
    }
    const int units = static_cast<int>(location.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, location.data(), units, nullptr, 0,
                                         nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return false;
    // Filled apart from text, which a failing second pass must leave alone.
    std::string converted(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, location.data(), units, converted.data(), size,
                            nullptr, &usedDefault) != size ||
        usedDefault)
        return false;
    text = std::move(converted);
    return true;
}

}  // namespace cinegate
