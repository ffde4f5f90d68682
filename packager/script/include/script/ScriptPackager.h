#pragma once

#include "scripting_sdk/Extension.h"

#include <cstdint>

namespace halvorn {

using scripting::ScriptValue;

// The functions the engine may call: name, '_', one letter per argument
// (s string, a any, u unsigned integer, b boolean).
constexpr char kFunctionList[] = "CreatePackageFile_sa,AddFileToPackage_ussb,EndPackageUpdate_ub";

// The value that names the one open package to scripts. It never changes.
constexpr std::uint32_t kPackageHandle = 0x48565047;

constexpr char kDefaultMediaType[] = "application/epub+zip";

// The three script functions. Each answers with a script result code and lets
// no exception out. At most one package is open at a time.
std::int32_t CreatePackageFile(const ScriptValue* arguments, std::int32_t count, ScriptValue* result);
std::int32_t AddFileToPackage(const ScriptValue* arguments, std::int32_t count);
std::int32_t EndPackageUpdate(const ScriptValue* arguments, std::int32_t count);

}  // namespace halvorn
