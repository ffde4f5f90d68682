/*
 * Joins file names to folders, tests for existence and converts paths for interfaces that take
 * narrow strings. A path the code page cannot express exactly raises an exception instead of being
 * altered.
 */
#include "canvas_core/files/FilePath.h"

#include "canvas_core/files/DirectoryPath.h"
#include "canvas_core/files/FileExceptions.h"
#include "canvas_core/files/PathForms.h"

#include <windows.h>

#include <vector>

namespace zelcore::filesupport {

FilePath::FilePath(const DirectoryPath& folder) : path_(folder.GetPath()) {}

FilePath FilePath::InDirectory(const DirectoryPath& folder, const std::wstring& name) {
    return FilePath(storedPathForm(folder.GetPath() + L"\\" + name));
}

std::string FilePath::GetNarrowPath() const {
    if (path_.empty()) return {};
    // Leaves room for two bytes per character and one more.
    const int capacity = static_cast<int>(path_.size() * 2 + 1);
    std::vector<char> buffer(capacity);
    BOOL usedDefault = FALSE;
    // The length is passed explicitly, so the output has no terminating zero and written counts
    // text alone.
    const int written =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path_.data(), static_cast<int>(path_.size()),
                            buffer.data(), capacity, nullptr, &usedDefault);
    // A character replaced by the code page's default (or a near look-alike) would
    // name another file.
    if (written <= 0 || usedDefault) throw file_exception(*this, kNarrowPathKey);
    return std::string(buffer.data(), written);
}

bool FilePath::Exists() const {
    return GetFileAttributesW(longPathForm(path_).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// For paths made with new; null is allowed, as delete ignores it.
void destroy_owned_file_path(FilePath* path) { delete path; }

}  // namespace zelcore::filesupport
