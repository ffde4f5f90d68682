#pragma once

#include <windows.h>

namespace trellis {

// Trellis.dll itself, the module its window classes belong to.
inline HINSTANCE trellisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&trellisModule), &module);
    return module;
}

// Handles every message waiting for this thread.
inline void runThreadMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace trellis
