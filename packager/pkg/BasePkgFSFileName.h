/*
 * Pairs a path with the file system that made it; the text is not checked here, so invalid UTF-8
 * surfaces only on use.
 */
#pragma once

#include "pkg/IPkgFileSystem.h"

#include <string>

namespace pkg {

class BasePkgFSFileName : public IPkgFSFileName {
public:
    BasePkgFSFileName(IPkgFileSystem* fileSystem, std::string path)
        : fileSystem_(fileSystem), path_(std::move(path)) {}
    IPkgFileSystem* GetFileSystem() const override { return fileSystem_; }
    std::string GetPath() const override { return path_; }

private:
    IPkgFileSystem* fileSystem_ = nullptr;
    std::string path_;  // UTF-8
};

}  // namespace pkg
