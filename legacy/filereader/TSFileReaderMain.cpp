// The library's entry point: while it is loaded, compound files open through
// the file manager under type -98.
#include "tscompound/CompoundFile.h"

#include <windows.h>
#include <objbase.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        CoInitialize(nullptr);
        install_cd_file_system();
        break;
    case DLL_PROCESS_DETACH:
        uninstall_cd_file_system();
        CoUninitialize();
        break;
    }
    return TRUE;
}
