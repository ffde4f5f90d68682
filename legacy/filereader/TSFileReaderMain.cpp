// The library's entry point. The reader interface and the compound-file
// procedures it installs when loaded are still to come.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
