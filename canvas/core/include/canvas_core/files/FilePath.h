#pragma once

#include <string>

namespace zelcore::filesupport {

class DirectoryPath;

// A file, held in stored form (see PathForms.h); every file-system call uses its
// long form.
class FilePath {
public:
    // Names the folder itself, as the errors about folders do.
    explicit FilePath(const DirectoryPath& folder);

    static FilePath InDirectory(const DirectoryPath& folder, const std::wstring& name);

    const std::wstring& GetPath() const { return path_; }
    // The path in the system's ANSI code page. A path with a character the code page
    // cannot hold exactly throws file_exception rather than naming another file.
    std::string GetNarrowPath() const;
    // True also for a folder.
    bool Exists() const;

private:
    explicit FilePath(std::wstring storedPath) : path_(std::move(storedPath)) {}

    std::wstring path_;
};

// Deletes a path kept behind a pointer; nothing happens for null.
void destroy_owned_file_path(FilePath* path);

}  // namespace zelcore::filesupport
