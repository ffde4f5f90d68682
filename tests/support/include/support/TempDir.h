#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A scratch folder under the Windows temp folder, removed with everything in it
// when the object goes.
class TempDir {
public:
    explicit TempDir(const std::wstring& hint = L"test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::wstring& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
