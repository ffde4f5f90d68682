/*
 * Imitates a file that is briefly held after its arrival. PutFileInPlace records both paths in
 * armed_, and OpenFile compares each requested path with that record before it passes the call to
 * the base class.
 */
#include "testing/ReopenRefusingFileSystem.h"

#include "BasePkgFSFileName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace pkg_testing {
namespace {

[[noreturn]] void refuse() {
    errno = EACCES;
    throw pkg::PackageIOException(std::strerror(EACCES));
}

}  // namespace

pkg::IPkgFSFilePtr ReopenRefusingFileSystem::OpenFile(const pkg::IPkgFSFileNamePtr& fileName, int mode) {
    if (fileName && std::find(armed_.begin(), armed_.end(), fileName->GetPath()) != armed_.end()) {
        // Both paths are released together, so a retry, or an open of the other path, goes
        // through.
        armed_.clear();
        ++refusedOpens;
        refuse();
    }
    return BasePkgFileSystem::OpenFile(fileName, mode);
}

pkg::IPkgFSFileNamePtr ReopenRefusingFileSystem::MakeFileName(const std::string& path) {
    return std::make_shared<pkg::BasePkgFSFileName>(this, path);
}

void ReopenRefusingFileSystem::PutFileInPlace(const pkg::IPkgFSFileNamePtr& source,
                                              const pkg::IPkgFSFileNamePtr& target) {
    // The new pair replaces an earlier one that no open has met.
    armed_ = {source->GetPath(), target->GetPath()};
    if (refusePuts > 0) {
        --refusePuts;
        ++refusedPuts;
        refuse();
    }
    BasePkgFileSystem::PutFileInPlace(source, target);
}

}  // namespace pkg_testing
