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
    virtual ~IPkgFileSystem() = default;
};

class IPkgFSFileName {
public:
    virtual ~IPkgFSFileName() = default;
    virtual IPkgFileSystem* GetFileSystem() const = 0;
    virtual std::string GetPath() const = 0;
};

}  // namespace pkg
