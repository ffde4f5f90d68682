#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lintel {

// The bytes of one resource of a loaded module (also one loaded as a data file).
std::optional<std::span<const std::uint8_t>> findResource(HMODULE module, std::uint16_t type,
                                                          std::uint32_t id);
// The same for a resource of a named type.
std::optional<std::span<const std::uint8_t>> findResource(HMODULE module, const wchar_t* type,
                                                          std::uint32_t id);
// The same for a resource with a text name (raw data may have one); the name is
// matched without case, as the resource compiler stores it in upper case.
std::optional<std::span<const std::uint8_t>> findNamedResource(HMODULE module, std::uint16_t type,
                                                               const wchar_t* name);
// The numeric IDs of every resource of a type, in the module's order.
std::vector<std::uint32_t> resourceIDs(HMODULE module, std::uint16_t type);
// The module's full path however long it is; empty when it cannot be had.
std::wstring modulePath(HMODULE module);

std::string toUtf8(const std::wstring& text);

}  // namespace lintel
