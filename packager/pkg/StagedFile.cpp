/*
 * Writes a new file beside its target and swaps it in when finished. The constructor creates and
 * opens it, Publish closes it and puts it in place, and Discard, which the destructor also runs,
 * removes it if unpublished. name_ is set as long as there is a file to remove.
 */
#include "StagedFile.h"

#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/PackageException.h"

namespace pkg::zip {
namespace {

constexpr int kReadWrite = kOpenIn | kOpenOut;

}  // namespace

StagedFile::StagedFile(IPkgFileSystem& fileSystem, IPkgFSFileNamePtr target)
    : fileSystem_(fileSystem), target_(std::move(target)) {
    name_ = fileSystem_.CreateFileBeside(target_);
    try {
        file_ = fileSystem_.OpenFile(name_, kReadWrite | kOpenTrunc);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the file just created is
        // removed here.
        Discard();
        throw;
    }
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::CheckMode(int mode) {
    const int plain = mode & ~(kOpenAte | kOpenBinary);
    if ((plain & kOpenApp) || !(plain & kOpenOut)) ThrowIOError(PackageError::UnsupportedOperation);
}

const IPkgFSFilePtr& StagedFile::Reopen() {
    file_ = fileSystem_.OpenFile(name_, kReadWrite);
    return file_;
}

IPkgFSFilePtr StagedFile::Publish() {
    file_->Flush();
    try {
        file_->Close();
        fileSystem_.PutFileInPlace(name_, target_);
    } catch (...) {
        file_.reset();
        try {
            Reopen();
        } catch (...) {}
        throw;
    }
    // Cleared before the target is opened, so Discard has nothing to remove even if that fails.
    name_.reset();
    file_.reset();
    try {
        return fileSystem_.OpenFile(target_, kReadWrite);
    } catch (...) {
        return nullptr;
    }
}

void StagedFile::Discard() noexcept {
    if (!name_) return;
    try {
        if (file_) file_->Close();
    } catch (...) {}
    file_.reset();
    try {
        fileSystem_.RemoveFile(name_);
    } catch (...) {}
    name_.reset();
}

}  // namespace pkg::zip
