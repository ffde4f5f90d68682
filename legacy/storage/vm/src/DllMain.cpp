/*
 * On process attach, records the system version and then imports the registry text file named by
 * fileBesideProgram; other notifications do nothing.
 */
#include "RegistryTextImport.h"
#include "brkvm/BRKVM32CJK.h"

#include <windows.h>

namespace {
uint16_t systemVersion = 0;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    systemVersion = VMGetSystemVersion();
    brkvm::RegistryTextImport::importFile(brkvm::RegistryTextImport::fileBesideProgram());
    return TRUE;
}
