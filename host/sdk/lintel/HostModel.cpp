/*
 * Loads the host's optional modules from the program's own folder, has each register its classes,
 * and frees them in reverse order; a missing file is skipped silently, other failures are noted in
 * the log.
 */
#include "HostModel.h"

#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "lintel/inspect/ModelControl.h"
#include "trellis/inspect/TrellisRegistration.h"

#include <filesystem>
#include <string>

namespace lintel {

void HostModel::load() {
    loadModule(L"BrivaneModel.dll", kBrivaneModelRegisterName, "the document model");
    loadModule(L"Trellis.dll", kTrellisRegisterName, "the user interface");
}

void HostModel::loadModule(const wchar_t* fileName, const char* registerName, const std::string& what) {
    const auto file = std::filesystem::path(modulePath(nullptr)).parent_path() / fileName;
    if (!std::filesystem::exists(file)) return;
    // The flag makes Windows look for the module's own dependencies in its folder first.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        hostLog().note(what + " could not be loaded");
        return;
    }
    modules_.push_back(module);
    using RegisterProc = std::int32_t (*)();
    auto registerClasses = reinterpret_cast<RegisterProc>(GetProcAddress(module, registerName));
    // Starts as failure, so a missing export or an escaped exception is noted too.
    std::int32_t result = 1;
    if (registerClasses) guardedCall(what + "'s registration", [&] { result = registerClasses(); });
    if (result != 0) hostLog().note(what + " did not register");
}

void HostModel::unload() {
    // Last loaded, first freed: the widgets go before the document model.
    for (auto module = modules_.rbegin(); module != modules_.rend(); ++module) FreeLibrary(*module);
    modules_.clear();
}

}  // namespace lintel
