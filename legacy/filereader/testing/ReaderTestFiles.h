#pragma once

// Helpers the reader tests share: generated documents, a temporary folder of
// the test's own for working copies, and the main stream of a compound file.

#include "support/HostTool.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace reader_testing {

// Writes the document a tsfixture description asks for into the folder.
std::filesystem::path writeDocument(const testing_support::TempDir& folder, const std::wstring& name,
                                    const std::string& description);

// The path as the reader takes it, in the system code page.
std::string ansiPath(const std::filesystem::path& path);

// Points the process's temporary folder (where working copies are made) at a
// folder of its own while it lives.
class TempFolderScope {
public:
    explicit TempFolderScope(const std::filesystem::path& folder);
    ~TempFolderScope();
    TempFolderScope(const TempFolderScope&) = delete;
    TempFolderScope& operator=(const TempFolderScope&) = delete;

    size_t fileCount() const;

private:
    std::filesystem::path folder_;
    std::wstring tmp_, temp_;
};

// The bytes of the compound file's main stream, or empty when it has none.
std::string mainStreamOf(const std::filesystem::path& path);
// A compound file holding only a main stream of these bytes.
void writeMainStream(const std::filesystem::path& path, const std::string& bytes);

// What tools/storage-walk prints of the main stream olefile extracts.
testing_support::HostToolResult walkMainStream(const std::filesystem::path& document);

}  // namespace reader_testing
