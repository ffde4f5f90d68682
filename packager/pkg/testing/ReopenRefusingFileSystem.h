#pragma once

#include "pkg/Package.h"

#include <string>
#include <vector>

namespace pkg_testing {

// A file system that refuses, once, to open a file again right after a file was put in place: the
// first open of the source or the target of the last PutFileInPlace fails, as it does while a virus
// scanner or an indexer holds the file that just arrived. With refusePuts, that many calls of
// PutFileInPlace fail first, moving nothing (and still arm the refusal).
class ReopenRefusingFileSystem : public pkg::BasePkgFileSystem {
public:
    pkg::IPkgFSFilePtr OpenFile(const pkg::IPkgFSFileNamePtr& fileName, int mode) override;
    pkg::IPkgFSFileNamePtr MakeFileName(const std::string& path) override;
    void PutFileInPlace(const pkg::IPkgFSFileNamePtr& source, const pkg::IPkgFSFileNamePtr& target) override;

    int refusePuts = 0;
    // Opens refused so far, so a test can tell that its path met the refusal.
    int refusedOpens = 0;
    int refusedPuts = 0;

private:
    std::vector<std::string> armed_;  // paths whose next open is refused, until one is
};

}  // namespace pkg_testing
