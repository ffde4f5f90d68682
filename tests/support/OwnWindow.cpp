#include "support/OwnWindow.h"

#include <cwchar>

namespace testing_support {
namespace {

struct Search {
    const wchar_t* className;
    const wchar_t* title;
    HWND found;
};

bool matches(HWND window, const Search& search) {
    wchar_t text[256] = {};
    if (search.className) {
        if (!GetClassNameW(window, text, 256) || _wcsicmp(text, search.className) != 0) return false;
    }
    if (search.title) {
        // Reads the stored title without sending a message to a window
        // whose thread may be busy.
        if (!InternalGetWindowText(window, text, 256)) text[0] = L'\0';
        if (std::wcscmp(text, search.title) != 0) return false;
    }
    return true;
}

BOOL CALLBACK visit(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !matches(window, search)) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

// EnumWindows works on a snapshot of the window list: walking it with
// FindWindowEx from a window that another test program closes meanwhile ends
// the walk early and misses our own window further on.
HWND ownTopWindow(const wchar_t* className, const wchar_t* title) {
    Search search{className, title, nullptr};
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace testing_support
