#pragma once

#include "pkg/IPkgFileSystem.h"

namespace pkg {

// The file system over the C run-time's stdio with 64-bit positions and UTF-16 paths.
class BasePkgFileSystem : public IPkgFileSystem {
public:
    IPkgFSFilePtr OpenFile(const IPkgFSFileNamePtr& fileName, int mode) override;
    IPkgFSFilePtr CreateTempFile() override;
    IPkgFSFileNamePtr MakeFileName(const std::string& path) override;
    IPkgFSFileNamePtr CreateFileBeside(const IPkgFSFileNamePtr& target) override;
    void PutFileInPlace(const IPkgFSFileNamePtr& source, const IPkgFSFileNamePtr& target) override;
    void RemoveFile(const IPkgFSFileNamePtr& fileName) override;
};

}  // namespace pkg
