/*
 * Protects a file that is about to be rewritten by renaming it to a spare in its own folder, then
 * either deleting the spare or renaming it back. An empty spare_ means there is nothing left to
 * settle, which is how the destructor knows whether to restore.
 */
#include "SetAsideFile.h"

#include <windows.h>

#include <utility>

namespace lintel {
namespace {

std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

SetAsideFile::SetAsideFile(std::wstring path) : path_(std::move(path)) {
    if (path_.empty() || !isFile(path_)) return;
    // The spare lives in the same folder: a rename there is whole and needs no copy.
    wchar_t spare[MAX_PATH + 1] = {};
    // With 0 as its number, GetTempFileNameW creates the empty spare itself, so the move has to
    // replace an existing file and a failed move has to delete it.
    if (GetTempFileNameW(folderOf(path_).c_str(), L"bvx", 0, spare) != 0) {
        if (MoveFileExW(path_.c_str(), spare, MOVEFILE_REPLACE_EXISTING)) {
            spare_ = spare;
            return;
        }
        DeleteFileW(spare);
    }
    ready_ = false;
}

SetAsideFile::~SetAsideFile() {
    if (!spare_.empty()) restore();
}

void SetAsideFile::discard() {
    if (!spare_.empty()) DeleteFileW(spare_.c_str());
    spare_.clear();
}

void SetAsideFile::restore() {
    if (!ready_) return;
    // No file was moved away, so undoing the rewrite means deleting what was written.
    if (spare_.empty()) {
        DeleteFileW(path_.c_str());
        return;
    }
    // The name is kept when the move fails, so the destructor tries once more.
    if (MoveFileExW(spare_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING)) spare_.clear();
}

}  // namespace lintel
