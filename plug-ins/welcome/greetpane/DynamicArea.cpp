/*
 * Works out what the dynamic area shows: a URL filled in from a template when online, else a local
 * file, else the fallback picture. All of it is plain computation on values passed in.
 */
#include "greetpane/DynamicArea.h"

namespace greetpane {

std::wstring fillParameters(const std::wstring& text, const std::array<std::wstring, 7>& parameters) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        // A caret not followed by 1 to 9 is ordinary text, as is one at the very end.
        if (c != L'^' || next < L'1' || next > L'9') {
            out += c;
            continue;
        }
        const auto index = static_cast<std::size_t>(next - L'1');
        // Markers ^8 and ^9 have no parameter and vanish. Inserted text is not scanned again for
        // markers.
        if (index < parameters.size()) out += parameters[index];
        ++i;
    }
    return out;
}

std::wstring localeWithUnderscore(const std::wstring& fullLocale) {
    if (fullLocale.size() < 2) return fullLocale;
    // "enUS" becomes "en_US".
    return fullLocale.substr(0, 2) + L"_" + fullLocale.substr(2);
}

std::wstring buildDynamicAreaUrl(const DynamicAreaTexts& texts, const std::wstring& fullLocale) {
    return fillParameters(texts.urlTemplate, {texts.startPageId, texts.productId, texts.platform,
                                              localeWithUnderscore(fullLocale), L"6.0", texts.productStatus, L""});
}

DynamicAreaChoice chooseDynamicArea(bool online, const std::wstring& url, const std::optional<std::wstring>& localShim) {
    if (online) return {url, true, false};
    if (localShim) return {*localShim, true, false};
    return {L" ", false, true};
}

}  // namespace greetpane
