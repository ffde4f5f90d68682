#include <windows.h>

// The canvas keeps no per-thread state; process attach and detach need nothing
// beyond the C++ run time's own static set-up and tear-down.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}
