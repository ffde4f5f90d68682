#include "canvas_binding/ModuleResource.h"

#include <windows.h>

// The canvas keeps no per-thread state; it only needs to know its own module,
// for its resources and its window class.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        tolvo::tamsel_canvas::set_module_instance(instance);
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
