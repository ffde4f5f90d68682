/*
 * Loads an extension module and turns the function list it reports into a table that Call searches
 * by name. The constructor binds the fixed entries, checks the version, initializes the extension
 * and only then reads the list, so a constructed object has its functions bound. Failures are
 * thrown as exceptions, while a script function's own result code is passed back unjudged.
 */
#include "scripting/ExtensionLibrary.h"

#include <sstream>
#include <stdexcept>

namespace scripting {

namespace {

// Cuts each wide character to a single char, so only ASCII comes through intact. It serves the
// error message alone.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

ExtensionLibrary::ExtensionLibrary(const std::wstring& name) {
    module_ = LoadLibraryW(name.c_str());
    if (!module_) throw std::runtime_error("cannot load extension library " + narrow(name));
    try {
        const auto getVersion = reinterpret_cast<std::int32_t(__cdecl*)()>(bind("HVGetVersion"));
        const auto initialize = reinterpret_cast<const char*(__cdecl*)()>(bind("HVInitialize"));
        freeMemory_ = reinterpret_cast<void(__cdecl*)(void*)>(bind("HVFreeMem"));
        // All four fixed entries are bound before the first of them is called, so a library
        // lacking one is refused before any of them runs.
        terminate_ = reinterpret_cast<void(__cdecl*)()>(bind("HVTerminate"));
        version_ = getVersion();
        // Checked ahead of initialize(), so a library with another interface version is never
        // initialized.
        if (version_ != kExtensionInterfaceVersion) {
            std::ostringstream message;
            message << "extension interface version 0x" << std::hex << version_ << " is not supported";
            throw std::runtime_error(message.str());
        }
        const char* list = initialize();
        if (!list) throw std::runtime_error("the extension gave no function list");
        readFunctionList(list);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the module is
        // released here.
        FreeLibrary(module_);
        throw;
    }
}

ExtensionLibrary::~ExtensionLibrary() {
    // The entry's code lies in the module, so it must run before the module is freed.
    terminate_();
    FreeLibrary(module_);
}

FARPROC ExtensionLibrary::bind(const char* name) const {
    const FARPROC entry = GetProcAddress(module_, name);
    if (!entry) throw std::runtime_error(std::string("the extension does not export ") + name);
    return entry;
}

// The list reads "Name_letters,Name_letters,..."; the last underscore ends the name.
void ExtensionLibrary::readFunctionList(const char* text) {
    // Copied first, so neither the parsing nor FunctionList() depends on the extension keeping its
    // buffer.
    functionList_ = text;
    std::istringstream entries(functionList_);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        // "Add_File_ss" gives the name "Add_File" and the signature "ss"; "Stop_" gives an empty
        // signature. An entry with no underscore, or with nothing before its only one, is refused.
        const auto underscore = entry.rfind('_');
        if (underscore == std::string::npos || underscore == 0)
            throw std::runtime_error("malformed function list entry '" + entry + "'");
        ExtensionFunction function;
        function.name = entry.substr(0, underscore);
        function.signature = entry.substr(underscore + 1);
        function.entry = reinterpret_cast<ExtensionFunction::Entry>(bind(function.name.c_str()));
        functions_.push_back(function);
    }
}

// Searches in list order, so the first of two equal names wins. The pointer stays valid as long as
// the library object, whose table does not change after construction.
const ExtensionFunction* ExtensionLibrary::Find(const std::string& name) const {
    for (const auto& function : functions_) {
        if (function.name == name) return &function;
    }
    return nullptr;
}

std::int32_t ExtensionLibrary::Call(const std::string& name, std::vector<ScriptValue>& arguments,
                                    ScriptValue& result) const {
    const ExtensionFunction* function = Find(name);
    if (!function) throw std::runtime_error("the extension offers no function " + name);
    // The signature is not compared with the arguments here; the function gets their count and a
    // writable array.
    return function->entry(arguments.empty() ? nullptr : arguments.data(),
                           static_cast<std::int32_t>(arguments.size()), &result);
}

void ExtensionLibrary::FreeMemory(void* memory) const { freeMemory_(memory); }

}  // namespace scripting
