/*
 * Looks up the file extension and the creator code of a file type in one small constant table. A
 * type outside the table gives an empty extension and creator 0 instead of an error.
 */
#include "lintel/FileTypes.h"

namespace {

struct FileTypeEntry {
    std::uint32_t type;
    const wchar_t* extension;
    std::uint32_t creator;
};

// The host's own creator code, 'BRVN'.
constexpr std::uint32_t kHostCreator = 0x4252564E;

constexpr FileTypeEntry kFileTypes[] = {
    {kScrivletMarkupFileType, L"xstx", kHostCreator},
    {kScrivletInterchangeFileType, L"icsx", kHostCreator},
};

const FileTypeEntry* findFileType(std::uint32_t fileType) {
    // The first match wins, so a second entry for the same type would go unseen.
    for (const FileTypeEntry& entry : kFileTypes)
        if (entry.type == fileType) return &entry;
    return nullptr;
}

}  // namespace

TSString FileTypeRegistry::GetCurrentFileTypeExtension(std::uint32_t fileType) {
    const FileTypeEntry* entry = findFileType(fileType);
    return entry ? TSString(entry->extension) : TSString();
}

std::uint32_t FileTypeRegistry::GetFileTypeCreator(std::uint32_t fileType) {
    const FileTypeEntry* entry = findFileType(fileType);
    return entry ? entry->creator : 0;
}
