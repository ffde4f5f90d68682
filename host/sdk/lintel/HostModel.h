#pragma once

#include <windows.h>

namespace lintel {

class Host;

// BrivaneModel.dll beside the program: loaded at start to register the
// document model's classes, freed at the end after every boss is gone. A
// program without it runs a host without documents.
class HostModel {
public:
    void load();
    void unload();

private:
    HMODULE module_ = nullptr;
};

}  // namespace lintel
