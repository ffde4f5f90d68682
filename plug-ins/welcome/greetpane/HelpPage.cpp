/*
 * Opens a page in the help client, converting the texts to UTF-8 first. The client is initialised
 * on every call, before the page is asked for, and both calls answer 0 for success.
 */
#include "greetpane/HelpPage.h"

#include "greetpane/DynamicArea.h"
#include "thclient/HelpClient.h"

#include <windows.h>

namespace greetpane {

std::string toUtf8(const std::wstring& text) {
    // WideCharToMultiByte rejects a length of zero.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // This first call only measures; with an explicit length no terminator is counted.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

bool showHelpPage(const std::wstring& product, const std::wstring& fullLocale, const std::wstring& page) {
    const auto productText = toUtf8(product);
    const auto localeText = toUtf8(localeWithUnderscore(fullLocale));
    if (InitializeTolvoHelpClient(productText.c_str(), localeText.c_str(), 1) != 0) return false;
    return DisplayTolvoHelpClientPage(toUtf8(page).c_str()) == 0;
}

}  // namespace greetpane
