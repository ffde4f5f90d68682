// The exports through which the host's scripting engine reaches the packager.
#include "script/ScriptPackager.h"

#include <windows.h>

#include <cstdint>

using scripting::ScriptValue;

extern "C" {

std::int32_t __cdecl HVGetVersion() { return scripting::kExtensionInterfaceVersion; }

const char* __cdecl HVInitialize() { return halvorn::kFunctionList; }

// Memory handed to the engine is released by the engine through this.
void __cdecl HVFreeMem(void* memory) { delete[] static_cast<char*>(memory); }

// A package still open when the engine unloads the library is left as it is.
void __cdecl HVTerminate() {}

std::int32_t __cdecl CreatePackageFile(ScriptValue* arguments, std::int32_t count, ScriptValue* result) {
    return halvorn::CreatePackageFile(arguments, count, result);
}

std::int32_t __cdecl AddFileToPackage(ScriptValue* arguments, std::int32_t count, ScriptValue*) {
    return halvorn::AddFileToPackage(arguments, count);
}

std::int32_t __cdecl EndPackageUpdate(ScriptValue* arguments, std::int32_t count, ScriptValue*) {
    return halvorn::EndPackageUpdate(arguments, count);
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
