/*
 * Opens, swaps and unlocks files and answers questions about file types, working directly on the
 * disk without needing a running host. The calls that take a BVFile turn it into path text through
 * lintel::pathOf and refuse an empty path. Failures come back as kFalse or a null stream.
 */
#include "FileServices.h"
#include "lintel/FileUtils.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// Packs the first character into the highest byte: "TEXT" becomes 0x54455854. The array reference
// of five accepts just four characters and a terminator, and the unsigned char casts keep a
// negative char from spreading its sign bits.
constexpr std::uint32_t fourCharCode(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

struct FileTypeRow {
    std::int32_t fileType;
    FileTypeInfo info;
};

constexpr std::uint32_t kHostCreator = fourCharCode("BvDn");
const FileTypeRow kFileTypes[] = {
    {kPlugInSetFileType, {fourCharCode("TEXT"), kHostCreator, L"txt"}},
    {kPlugInListFileType, {fourCharCode("TEXT"), kHostCreator, L"csv"}},
};

// An existing plain file that may be written.
bool writableFile(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

}  // namespace

std::FILE* FileUtils::OpenFile(const BVFile& file, const char* mode) {
    // The complete set of modes accepted. "t" is appended for text mode, so "r+" opens as "r+t",
    // while "rb" matches nothing and gives null.
    static const char* const kModes[] = {"r", "w", "a", "r+", "w+", "a+"};
    const std::wstring path = lintel::pathOf(file);
    if (!mode || path.empty()) return nullptr;
    for (const char* known : kModes) {
        if (std::strcmp(mode, known) != 0) continue;
        std::wstring wideMode(mode, mode + std::strlen(mode));
        return _wfopen(path.c_str(), (wideMode + L"t").c_str());
    }
    return nullptr;
}

bool16 FileUtils::SwapFiles(const BVFile& first, const BVFile& second) {
    const std::wstring a = lintel::pathOf(first);
    const std::wstring b = lintel::pathOf(second);
    if (!writableFile(a) || !writableFile(b) || lintel::sameFile(a, b)) return kFalse;
    // Three renames through a spare name; each is whole, and a failed one puts
    // back what the earlier ones moved.
    wchar_t spare[MAX_PATH] = {};
    // The spare lies in the first file's folder, so the first rename stays on one volume.
    // GetTempFileNameW creates it as an empty file, which is why that rename must be allowed to
    // replace it.
    if (GetTempFileNameW(folderOf(a).c_str(), L"swp", 0, spare) == 0) return kFalse;
    if (!MoveFileExW(a.c_str(), spare, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(spare);
        return kFalse;
    }
    // Fails for files on different volumes, as copying is not allowed here; the first file then
    // goes back to its own name.
    if (!MoveFileExW(b.c_str(), a.c_str(), 0)) {
        MoveFileExW(spare, a.c_str(), 0);
        return kFalse;
    }
    // By now the second file has the first one's name, so undoing takes two renames, in this
    // order, to free that name for the spare.
    if (!MoveFileExW(spare, b.c_str(), 0)) {
        MoveFileExW(a.c_str(), b.c_str(), 0);
        MoveFileExW(spare, a.c_str(), 0);
        return kFalse;
    }
    return kTrue;
}

bool16 FileUtils::ClearReadOnlyAttribute(const BVFile& file) {
    const std::wstring path = lintel::pathOf(file);
    if (path.empty()) return kFalse;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kFalse;
    // Already writable counts as success, without touching the file.
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return kTrue;
    return SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) ? kTrue : kFalse;
}

bool16 FileUtils::GetFileTypeInfo(std::int32_t fileType, FileTypeInfo* info) {
    for (const FileTypeRow& row : kFileTypes) {
        if (row.fileType != fileType) continue;
        // A null info only asks whether the type is known; an unknown type leaves info as it was.
        if (info) *info = row.info;
        return kTrue;
    }
    return kFalse;
}

bool16 WFileUtility::SetFileCreatorType(const BVFile& file, const FileTypeInfo& info) {
    const std::wstring path = lintel::pathOf(file);
    if (path.empty() || info.type == 0) return kFalse;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? kTrue : kFalse;
}
