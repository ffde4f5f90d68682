/*
 * Simulates a disk that runs out of space: files opened here pass their calls on to the real file,
 * but writes first draw on a byte budget. That budget belongs to the file system object and is
 * shared by the files it opens, so the object must outlive them.
 */
#include "testing/FullDiskFileSystem.h"

#include "BasePkgFSFileName.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace pkg_testing {
namespace {

using namespace pkg;

class FullDiskFile : public IPkgFSFile {
public:
    FullDiskFile(IPkgFSFilePtr inner, int64_t* budget) : inner_(std::move(inner)), budget_(budget) {}
    int GetOpenMode() const override { return inner_->GetOpenMode(); }
    void Close() override { inner_->Close(); }
    size_t Read(void* buffer, size_t count) override { return inner_->Read(buffer, count); }
    void Write(const void* buffer, size_t count) override {
        // Refuses the whole write before any byte reaches the inner file. With 10 left, a write of
        // 8 passes, a following 4 throws, and the remaining 2 can still be used.
        if (static_cast<int64_t>(count) > *budget_) {
            errno = ENOSPC;
            throw PackageIOException(std::strerror(ENOSPC));
        }
        *budget_ -= static_cast<int64_t>(count);
        inner_->Write(buffer, count);
    }
    void Seek(int64_t offset, int origin) override { inner_->Seek(offset, origin); }
    int64_t Tell() override { return inner_->Tell(); }
    void Flush() override { inner_->Flush(); }
    void Truncate(int64_t size) override { inner_->Truncate(size); }
    int GetCapabilities() const override { return inner_->GetCapabilities(); }
    IPkgFileSystem* GetFileSystem() const override { return inner_->GetFileSystem(); }
    IPkgFSFileNamePtr GetFileName() const override { return inner_->GetFileName(); }

private:
    IPkgFSFilePtr inner_;
    int64_t* budget_;
};

}  // namespace

IPkgFSFilePtr FullDiskFileSystem::OpenFile(const IPkgFSFileNamePtr& fileName, int mode) {
    return std::make_shared<FullDiskFile>(BasePkgFileSystem::OpenFile(fileName, mode), &budget);
}

IPkgFSFileNamePtr FullDiskFileSystem::MakeFileName(const std::string& path) {
    // Passes this object, not the base's own choice, as the name's file system.
    return std::make_shared<BasePkgFSFileName>(this, path);
}

}  // namespace pkg_testing
