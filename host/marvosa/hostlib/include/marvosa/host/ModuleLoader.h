#pragma once

#include "marvosa/host/ImportOptions.h"

#include <filesystem>

namespace mvhost {

// A reader module loaded for one import: by full path, with the module's own folder searched
// first for the DLLs it needs, and its GetReader bound by name. Unloaded when it goes.
class ModuleLoader {
public:
    // Throws ImportError (ModuleNotLoaded, NoGetReader) with the Windows error.
    explicit ModuleLoader(const std::filesystem::path& module);
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    GetReaderFunction getReader() const { return getReader_; }
    // Frees the module now; nothing of it may be called afterwards.
    void unload();

private:
    void* module_ = nullptr;
    GetReaderFunction getReader_ = nullptr;
};

}  // namespace mvhost
