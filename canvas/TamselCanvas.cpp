#include "canvas_binding/ModuleResource.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"

#include <windows.h>

// The canvas keeps no per-thread state; it only needs to know its own module,
// for its resources and its window class, and layouts built in it make the
// standard kinds of views.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        tolvo::tamsel_canvas::set_module_instance(instance);
        zeladameve::install_eve_widget_factory();
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
