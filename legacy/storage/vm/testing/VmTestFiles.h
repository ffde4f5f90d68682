#pragma once

#include "brkvm/BRKVM32CJK.h"

#include <filesystem>
#include <string>

namespace vm_testing {

// A file record for a path in a scratch folder.
inline _FILESPEC specFor(const std::filesystem::path& path, uint32_t typeCode = 0x54534554 /* "TEST" */) {
    _FILESPEC spec;
    FMWInitFS(&spec, path.string().c_str(), typeCode);
    return spec;
}

inline std::string readAll(_FILESPEC& spec) {
    const uint32_t size = FMGetEOF(&spec);
    std::string bytes(size, '\0');
    if (size && FMRead(&spec, 0, static_cast<uint16_t>(size), bytes.data())) return "<read failed>";
    return bytes;
}

}  // namespace vm_testing
