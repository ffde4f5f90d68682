// The library's entry point: at process attach it records the library's own file,
// which the host later reads the plug-in's resources from.
#include "shell/ImplementationRegistration.h"
#include "shell/ResourceFile.h"

#include <windows.h>

#include <vector>

namespace plugin_shell {

// Written by the generated registration list: every listed registration, referenced
// so that the linker keeps each one.
extern const ImplementationRegistration* const kKeptRegistrations[];
extern const int kKeptRegistrationCount;

WBaseResourceAccess::ResourceFileInfo& resourceFileInfo() {
    static WBaseResourceAccess::ResourceFileInfo info;
    return info;
}

}  // namespace plugin_shell

namespace {

// Nothing sets it: the loop below exists for the linker, not to run.
volatile std::int16_t touchRegistrations = 0;

void keepRegistrations() {
    if (!touchRegistrations) return;
    for (int i = 0; i < plugin_shell::kKeptRegistrationCount; ++i) {
        static_cast<void>(plugin_shell::kKeptRegistrations[i]->id.Get());
    }
}

// The module's full path. A path longer than the first buffer would come back cut
// and name another file, so a full buffer is retried larger.
bool recordModuleFile(HMODULE module) {
    auto& info = plugin_shell::resourceFileInfo();
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0 || path.size() > 65536) break;
        if (length < path.size()) {
            BVFile file;
            file.SetTString(path.data());
            info.state16 = 0;
            info.state32 = 0;
            info.file = file;
            info.noFile = kFalse;
            return true;
        }
        path.resize(path.size() * 2);
    }
    info.noFile = kTrue;
    return false;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        keepRegistrations();
        recordModuleFile(module);
    }
    return TRUE;
}
