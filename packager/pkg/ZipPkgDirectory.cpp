/*
 * Creates and writes the directory entries of a zip package. Create writes at once through
 * WriteEntry or registers the entry with the package; WriteEntry turns the records made by
 * StartWrite into those of a stored item without data.
 */
#include "ZipPkgDirectory.h"

#include "ZipPackage.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"

namespace pkg::zip {

void ZipPkgDirectory::Create() {
    if (!(new_ && awaitingCreation_) && !removed_) ThrowError(PackageError::DirectoryExists);
    awaitingCreation_ = false;
    const bool wasRemoved = removed_;
    removed_ = false;
    if (package_->UpdateInProgress() && !package_->DirectWriter()) {
        WriteEntry();
        return;
    }
    if (!wasRemoved) package_->RegisterChanged(this);
}

void ZipPkgDirectory::WriteEntry() {
    StartWrite(!new_);
    // A raw start copies the old central record, method and sizes included, so the values are
    // zeroed in both records.
    newCentral_->header.method = 0;
    newCentral_->SetSizes(0, 0);
    newLocal_->header.method = 0;
    newLocal_->header.compressedSize = newLocal_->header.uncompressedSize = 0;
    newLocal_->uncompressedSize = newLocal_->compressedSize = 0;
    IPkgFSFile& out = *package_->UpdateOutput();
    if (out.IsSeekable()) out.Seek(static_cast<int64_t>(newCentral_->localHeaderOffset), kSeekSet);
    // A directory has no data, so a data descriptor would only describe nothing.
    newCentral_->header.flags &= static_cast<uint16_t>(~kFlagDataDescriptor);
    newLocal_->header.flags &= static_cast<uint16_t>(~kFlagDataDescriptor);
    newLocal_->Write(out, package_->Properties());
    package_->SetWritten();
    madeInUpdate_ = false;
}

void ZipPkgDirectory::AcceptUpdate() {
    ZipPkgEntry::AcceptUpdate();
    // A directory not yet created stays new; after Create this makes new_ false, so the next
    // WriteEntry asks for a raw copy.
    new_ = awaitingCreation_;
}

}  // namespace pkg::zip
