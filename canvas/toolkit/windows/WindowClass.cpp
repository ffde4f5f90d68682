/*
 * Registers the two window classes whose windows run OS_Window::WindowProc, under the module that
 * holds this code.
 */
#include "canvas_windows/WindowClass.h"

#include "canvas_windows/OS_Window.h"

namespace zelui::ui {

HINSTANCE ToolkitModule() {
    HMODULE module = nullptr;
    // The address of this very function picks the module, be it the program or a DLL; the
    // reference count stays as it was, so nobody has to free the handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ToolkitModule), &module);
    return module;
}

namespace {

void registerClass(const wchar_t* name, UINT style) {
    WNDCLASSW windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = OS_Window::WindowProc;
    windowClass.hInstance = ToolkitModule();
    windowClass.lpszClassName = name;
    // A failed registration (the class is there already) is no error.
    RegisterClassW(&windowClass);
}

}  // namespace

void RegisterToolkitWindowClasses() {
    registerClass(kToolkitWindowClass, CS_DBLCLKS);
    registerClass(kPopupWindowClass, CS_DBLCLKS | CS_DROPSHADOW);
}

}  // namespace zelui::ui
