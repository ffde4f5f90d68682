#pragma once

// Opening the document of one of the welcome screen's recent items.
#include <string>

namespace greetpane {

// Opening a recent document: a path that names no ordinary file sets the
// host's error code and opens nothing.
inline constexpr int kRecentFileMissing = 0x7306;

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual void setGlobalError(int code) = 0;
    virtual void openFile(const std::wstring& path) = 0;
};

bool isOpenableFile(const std::wstring& path);
void openRecentDocument(const std::wstring& path, DocumentOpener& opener);

}  // namespace greetpane
