#pragma once

// The host's file-type registry: the extension a file type is written with
// now and the creator code its files get.
#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

// The editorial formats a story exports in.
inline constexpr std::uint32_t kScrivletMarkupFileType = 0x13F;
inline constexpr std::uint32_t kScrivletInterchangeFileType = 0x12D;

class LINTEL_API FileTypeRegistry {
public:
    // Without the dot; empty for a type the host does not know.
    static TSString GetCurrentFileTypeExtension(std::uint32_t fileType);
    // 0 for a type the host does not know.
    static std::uint32_t GetFileTypeCreator(std::uint32_t fileType);
};
