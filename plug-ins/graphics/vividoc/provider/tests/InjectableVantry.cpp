// The movie writer's test variant, loaded as the process starts: a module named Vantry.dll is then
// in the process before anything loads Vividoc, so Vividoc's import binds it in place of the
// shipped library, which has no test control. The variant behaves as the shipped library until a
// test asks for a failure.
#include <windows.h>

#include <filesystem>

namespace {

const HMODULE injectableVantry = [] {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::filesystem::path variant =
        std::filesystem::path(program).parent_path() / L"injectable" / L"Vantry.dll";
    return LoadLibraryW(variant.c_str());
}();

}  // namespace
