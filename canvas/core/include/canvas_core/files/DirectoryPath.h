#pragma once

#include <string>

namespace zelcore::filesupport {

// A folder, held in stored form (see PathForms.h); every file-system call uses its
// long form.
class DirectoryPath {
public:
    DirectoryPath() = default;

    static DirectoryPath FromString(const std::wstring& text);
    static DirectoryPath MakeChild(const DirectoryPath& parent, const std::wstring& name);
    // The folder of the running program, read once per process.
    static DirectoryPath ModuleFolder();
    // The user's roaming application-data folder, made when missing; the module
    // folder when the system cannot say.
    static DirectoryPath UserDataFolder();

    DirectoryPath GetParent() const;
    const std::wstring& GetPath() const { return path_; }

    // "C:" alone means the root of the drive.
    bool Exists() const;
    // One level only; a folder that is already there is fine. Throws dir_exception.
    void Create() const;

private:
    explicit DirectoryPath(std::wstring storedPath) : path_(std::move(storedPath)) {}

    std::wstring path_;
};

}  // namespace zelcore::filesupport
