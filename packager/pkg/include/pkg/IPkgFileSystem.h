#pragma once

#include "pkg/Forward.h"

#include <string>

namespace pkg {

// Makes file names and opens files for a package; the library never touches the OS otherwise.
class IPkgFileSystem {
public:
    virtual IPkgFSFilePtr OpenFile(const IPkgFSFileNamePtr& fileName, int mode) = 0;
    virtual IPkgFSFilePtr CreateTempFile() = 0;
    virtual IPkgFSFileNamePtr MakeFileName(const std::string& path) = 0;
    // Creates a new, empty file with a name of its own in the folder of `target` and returns that
    // name; a package is written there first, so the target changes only when the new file replaces it.
    // A target that is a folder is refused with an I/O error: no file can take its place.
    virtual IPkgFSFileNamePtr CreateFileBeside(const IPkgFSFileNamePtr& target) = 0;
    // Puts the closed file `source` in the place of `target` in one step, replacing what is there.
    virtual void PutFileInPlace(const IPkgFSFileNamePtr& source, const IPkgFSFileNamePtr& target) = 0;
    virtual void RemoveFile(const IPkgFSFileNamePtr& fileName) = 0;
    virtual ~IPkgFileSystem() = default;
};

class IPkgFSFileName {
public:
    virtual ~IPkgFSFileName() = default;
    virtual IPkgFileSystem* GetFileSystem() const = 0;
    virtual std::string GetPath() const = 0;
};

}  // namespace pkg
