#pragma once

// Opening one of the welcome screen's help pages in the host's help client.
#include <string>

namespace greetpane {

// Starts the help client for the product in the host's locale ("enUS" is
// passed as "en_US") and shows the page; texts are converted to UTF-8. False
// when either call answers nonzero: the caller then warns that the help files
// are missing.
bool showHelpPage(const std::wstring& product, const std::wstring& fullLocale, const std::wstring& page);

std::string toUtf8(const std::wstring& text);

}  // namespace greetpane
