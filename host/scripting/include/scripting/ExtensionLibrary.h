#pragma once

#include "scripting_sdk/Extension.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace scripting {

// A script function an extension offers: its name, one letter per argument,
// and where to call it.
struct ExtensionFunction {
    using Entry = ScriptFunctionEntry;
    std::string name;
    std::string signature;
    Entry entry = nullptr;
};

// An external extension library, loaded by name the way the engine loads it:
// the version is checked, the function list read and every listed function
// bound. Unloading calls the library's terminate entry first.
class ExtensionLibrary {
public:
    explicit ExtensionLibrary(const std::wstring& name);  // throws std::runtime_error
    ExtensionLibrary(const ExtensionLibrary&) = delete;
    ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;
    ~ExtensionLibrary();

    std::int32_t Version() const { return version_; }
    const std::string& FunctionList() const { return functionList_; }
    const std::vector<ExtensionFunction>& Functions() const { return functions_; }
    const ExtensionFunction* Find(const std::string& name) const;

    // Calls a listed function; throws std::runtime_error for an unlisted one.
    std::int32_t Call(const std::string& name, std::vector<ScriptValue>& arguments,
                      ScriptValue& result) const;
    // Hands memory the library gave the engine back to the library.
    void FreeMemory(void* memory) const;

private:
    FARPROC bind(const char* name) const;
    void readFunctionList(const char* text);

    HMODULE module_ = nullptr;
    std::int32_t version_ = 0;
    std::string functionList_;
    std::vector<ExtensionFunction> functions_;
    void(__cdecl* freeMemory_)(void*) = nullptr;
    void(__cdecl* terminate_)() = nullptr;
};

}  // namespace scripting
