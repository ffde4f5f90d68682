/*
 * Loads a reader module, looks up its GetReader function and keeps the library loaded until
 * unload() or the destructor. Failures become an ImportError with Windows' own message. The
 * function pointer is valid only while the module is loaded.
 */
#include "marvosa/host/ModuleLoader.h"

#include "marvosa/host/ImportError.h"

#include <windows.h>

#include <string>

namespace mvhost {
namespace {

std::string utf8(const std::wstring& text) {
    // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered first.
    if (text.empty()) return {};
    // The first call only measures; the second writes into a string of that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// The path as given, then Windows' own words for the error and its number.
std::string windowsError(const std::filesystem::path& module, DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // The pointer stays null when Windows has no text for the error; the message then has only the
    // number.
    std::wstring words = text ? text : L"";
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
        words.pop_back();
    return utf8(module.wstring()) + ": " + (words.empty() ? "" : utf8(words) + " ") + "(Windows error " +
           std::to_string(error) + ")";
}

}  // namespace

ModuleLoader::ModuleLoader(const std::filesystem::path& module) {
    // The altered search path takes the module's folder for the DLLs it loads, which needs a full path.
    const std::filesystem::path full = std::filesystem::absolute(module);
    HMODULE loaded = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!loaded) throw ImportError(ImportFailure::ModuleNotLoaded, windowsError(module, GetLastError()));
    const FARPROC entry = GetProcAddress(loaded, "GetReader");
    if (!entry) {
        // Saved first, because FreeLibrary can overwrite the thread's last error.
        const DWORD error = GetLastError();
        FreeLibrary(loaded);
        throw ImportError(ImportFailure::NoGetReader, windowsError(module, error));
    }
    module_ = loaded;
    getReader_ = reinterpret_cast<GetReaderFunction>(entry);
}

ModuleLoader::~ModuleLoader() { unload(); }

// Clearing the handle makes a second call harmless, as when the destructor follows the explicit
// unload in run().
void ModuleLoader::unload() {
    if (module_) FreeLibrary(static_cast<HMODULE>(module_));
    module_ = nullptr;
    getReader_ = nullptr;
}

}  // namespace mvhost
