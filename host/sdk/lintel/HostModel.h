#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace lintel {

class Host;

// The host's own modules beside the program, loaded at start to register
// their classes and freed at the end after every boss is gone: BrivaneModel.dll
// (the document model) and Trellis.dll (the widgets). A program without one
// runs a host without documents, or without widgets.
class HostModel {
public:
    void load();
    void unload();

private:
    void loadModule(const wchar_t* file, const char* registerName, const std::string& what);

    std::vector<HMODULE> modules_;
};

}  // namespace lintel
