/*
 * Finds the player library and hands out its procedures. Each lookup gets the module from
 * player(), which runs loadPlayer() on first use, and asks it for the name. Function-local statics
 * hold the module and both pointers, nulls included; their initialization is thread-safe, so
 * concurrent first callers share one load.
 */
#include "PlayerLibrary.h"

#include <filesystem>

namespace tolvo::tamsel_canvas::sparvel_external_interface {
namespace {

constexpr wchar_t kPlayerModule[] = L"TolvoTamsel.dll";

// Passes its own address to identify the module that holds this code, be it a DLL or the program.
// The handle adds no reference, so it must not be freed. An empty result sends loadPlayer() to the
// application's folder.
std::filesystem::path folderOfThisModule() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&folderOfThisModule), &self))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    // A path that does not fit is cut and reported as MAX_PATH long, so that length counts as
    // failure.
    if (length == 0 || length == MAX_PATH) return {};
    return std::filesystem::path(path).parent_path();
}

// Loading by bare name would also search the current folder, where anyone may
// have put a module of that name.
HMODULE loadPlayer() {
    const std::filesystem::path folder = folderOfThisModule();
    if (!folder.empty()) {
        const std::filesystem::path beside = folder / kPlayerModule;
        // This flag needs a full path; it makes the search for the player's own imports start in
        // the player's folder.
        if (HMODULE module = LoadLibraryExW(beside.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
            return module;
    }
    return LoadLibraryExW(kPlayerModule, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
}

HMODULE player() {
    static const HMODULE module = loadPlayer();
    return module;
}

template <typename Proc>
Proc procedure(const char* name) {
    const HMODULE module = player();
    return module ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

tolvotamsel::ChangeAttributesProc player_change_attributes() {
    static const auto proc = procedure<tolvotamsel::ChangeAttributesProc>(tolvotamsel::kChangeAttributesName);
    return proc;
}

tolvotamsel::CallMovieFunctionProc player_call_movie_function() {
    static const auto proc =
        procedure<tolvotamsel::CallMovieFunctionProc>(tolvotamsel::kCallMovieFunctionName);
    return proc;
}

}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
