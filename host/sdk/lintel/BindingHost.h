// A procedure of the binding host (KIVHost.dll beside the program), found
// when first asked so programs that never bind load nothing of it; null when
// the host or the procedure is missing.
#pragma once

#include <windows.h>

namespace lintel {

template <class Procedure>
Procedure bindingHostProc(const char* name) {
    static HMODULE module = LoadLibraryW(L"KIVHost.dll");
    return module ? reinterpret_cast<Procedure>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

}  // namespace lintel
