#pragma once

#include "lintel/BVFile.h"

#include <set>
#include <string>
#include <vector>

namespace lintel {

// A file's full path, and a file by its path.
std::wstring pathOf(const BVFile& file);
BVFile fileOf(const std::wstring& path);
// Whether two paths name one file, as Windows compares them.
bool sameFile(const std::wstring& a, const std::wstring& b);

// The folders a session uses, the temporary files it made and the files it was
// asked to open in an editor or the library panel (recorded; nothing is launched).
class FileServices {
public:
    struct Folders {
        std::wstring roaming;
        std::wstring presets;
        std::wstring workspace;  // where the workspace file lives
    };

    // Folders of the next start; an empty one is the user's own under %APPDATA%\Brivane.
    static void setFolders(Folders folders);
    void start();
    // Removes the temporary files still there; answers how many.
    int end();

    const Folders& folders() const { return folders_; }
    std::wstring makeTemporaryFile(const std::wstring& requestedName);
    bool removeTemporaryFile(const std::wstring& path);
    void recordEditorOpen(const std::string& path) { editorOpens_.push_back(path); }
    const std::vector<std::string>& editorOpens() const { return editorOpens_; }
    // Library files opened in the library panel (recorded; no panel is shown).
    void recordLibraryOpen(const std::string& path) { libraryOpens_.push_back(path); }
    const std::vector<std::string>& libraryOpens() const { return libraryOpens_; }

private:
    Folders folders_;
    std::set<std::wstring> temporaryFiles_;
    std::vector<std::string> editorOpens_;
    std::vector<std::string> libraryOpens_;
};

}  // namespace lintel
