#pragma once

#include "pkg/Package.h"

#include <cstdint>

namespace pkg_testing {

// A file system whose files refuse to grow past a byte budget shared by all of them, the way a full
// disk does: a write larger than what is left fails with the system's "no space" error.
class FullDiskFileSystem : public pkg::BasePkgFileSystem {
public:
    pkg::IPkgFSFilePtr OpenFile(const pkg::IPkgFSFileNamePtr& fileName, int mode) override;
    pkg::IPkgFSFileNamePtr MakeFileName(const std::string& path) override;

    int64_t budget = INT64_MAX;
};

}  // namespace pkg_testing
