/*
 * Asks WinINet for the machine's connection state; the URL is never contacted.
 */
#include "greetpane/Online.h"

#include <windows.h>
#include <wininet.h>

namespace greetpane {

bool isOnline(const std::wstring& /*url*/) {
    DWORD flags = 0;
    return InternetGetConnectedState(&flags, 0) != FALSE;
}

}  // namespace greetpane
