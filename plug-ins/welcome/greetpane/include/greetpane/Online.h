#pragma once

#include <string>

namespace greetpane {

// Whether Windows reports a connection to the internet. The start-page
// address is taken but not used: the answer is the machine's, not the
// service's.
bool isOnline(const std::wstring& url);

}  // namespace greetpane
