#include "HostModel.h"

#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "lintel/inspect/ModelControl.h"

#include <filesystem>
#include <string>

namespace lintel {

void HostModel::load() {
    const auto file = std::filesystem::path(modulePath(nullptr)).parent_path() / L"BrivaneModel.dll";
    if (!std::filesystem::exists(file)) return;
    module_ = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module_) {
        hostLog().note("the document model could not be loaded");
        return;
    }
    auto registerModel =
        reinterpret_cast<BrivaneModelRegisterProc>(GetProcAddress(module_, kBrivaneModelRegisterName));
    std::int32_t result = 1;
    if (registerModel) guardedCall("the document model's registration", [&] { result = registerModel(); });
    if (result != 0) hostLog().note("the document model did not register");
}

void HostModel::unload() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
}

}  // namespace lintel
