// The update transaction of a zip package: begin, commit, abort and close.
#include "ZipPackage.h"
#include "ZipPkgDirectory.h"
#include "ZipPkgFile.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/PackageException.h"

#include <exception>

namespace pkg::zip {

void ZipPackage::BeginUpdateCommon() {
    updateDir_ = std::make_unique<ZpCentralDir>();
    updateInProgress_ = true;
    directWriter_ = nullptr;
    written_ = false;
    mimetypeConforms_ = false;
}

void ZipPackage::WriteList(std::vector<ZipPkgEntryPtr>& list) {
    const std::vector<ZipPkgEntryPtr> entries = list;
    for (const ZipPkgEntryPtr& entry : entries) {
        // An entry already written in this update, or removed, has nothing left to write.
        if (entry->IsRemoved() || entry->NewCentral()) continue;
        entry->WriteEntry();
    }
}

// In place, unchanged entries keep their records and data where they are; into another file every
// surviving entry is copied.
void ZipPackage::WriteSurvivors(bool copyAll) {
    const bool wasModified = modified_;
    const std::vector<ZpCentralDirEntryPtr> records = currentDir_->Entries();
    for (const ZpCentralDirEntryPtr& record : records) {
        ZipPkgEntryPtr entry = EntryForRecord(record);
        if (entry->IsRemoved()) continue;
        if (copyAll || entry->IsModified()) {
            entry->WriteEntry();
        } else {
            updateDir_->AddEntry(record);
        }
    }
    modified_ = wasModified;
}

void ZipPackage::BeginUpdate() {
    CheckOpen();
    if (updateInProgress_) ThrowError(PackageError::UpdateInProgress);
    updateMode_ = openMode_;
    updateOutput_ = packageFile_;
    updateToOther_ = false;
    if (fileState_ == FileState::EmptyRecord) {
        // The end record left by an abandoned first update gives way, so the first entry still
        // starts at offset 0.
        packageFile_->Truncate(0);
        fileState_ = FileState::Empty;
    }
    if (packageFile_->IsSeekable()) {
        packageFile_->Seek(0, kSeekEnd);
        updateStartLength_ = packageFile_->Tell();
    }
    BeginUpdateCommon();
    try {
        WriteSurvivors(false);
        WriteList(modifiedList_);
    } catch (...) {
        Abandon();
        throw;
    }
    propertyManager_->BeginUpdate();
}

void ZipPackage::BeginUpdateTo(const IPkgFSFileNamePtr& fileName, int mode) {
    CheckOpen();
    if (updateInProgress_) ThrowError(PackageError::UpdateInProgress);
    if (!(mode & kOpenOut)) ThrowError(PackageError::UpdateNeedsWrite);
    if (mimetypeToBeRewritten_) {
        const bool first = !modifiedList_.empty() && modifiedList_.front()->GetType() == kEntryFile &&
                           modifiedList_.front()->GetName() == "mimetype";
        if (!first) ThrowError(PackageError::MissingMimetype);
    }
    IPkgFileSystem* fileSystem =
        fileName && fileName->GetFileSystem() ? fileName->GetFileSystem() : fileSystem_;
    updateOutput_ = fileSystem->OpenFile(fileName, mode);
    updateMode_ = mode;
    updateToOther_ = true;
    updateStartLength_ = 0;
    BeginUpdateCommon();
    try {
        if (mimetypeToBeRewritten_) {
            ZipPkgEntryPtr mimetype = modifiedList_.front();
            mimetype->WriteEntry();
            mimetype->listedModified = false;
            modifiedList_.erase(modifiedList_.begin());
            mimetypeToBeRewritten_ = false;
        }
        WriteSurvivors(true);
        WriteList(modifiedList_);
    } catch (...) {
        Abandon();
        throw;
    }
    pendingFileName_ = fileName;
    propertyManager_->BeginUpdate();
}

void ZipPackage::DropRemovedRecords() {
    for (auto& [name, entry] : entryMap_) {
        if (!entry->IsRemoved()) continue;
        updateDir_->RemoveRecord(entry->NewCentral().get());
        updateDir_->RemoveRecord(entry->CurrentCentral().get());
    }
}

bool ZipPackage::CommitNeedsWrite(bool commentChanged) const {
    if (written_ || updateToOther_ || fileState_ != FileState::Directory || commentChanged) return true;
    for (const auto& [name, entry] : entryMap_) {
        if (entry->IsRemoved() && entry->CurrentCentral()) return true;
    }
    return false;
}

void ZipPackage::CommitUpdate() {
    CheckOpen();
    if (!updateInProgress_) ThrowError(PackageError::UpdateNotInProgress);
    const bool commentChanged = propertyManager_->ChangedInUpdate("/", kPropertyArchiveComment);
    propertyManager_->FinishUpdate();
    if (ZipPkgFile* writer = directWriter_) {
        writer->CloseAllStreams();
        writer->DropTempFile();
    }
    WriteList(updateList_);
    updateInProgress_ = false;
    if (!updateOutput_ || !CommitNeedsWrite(commentChanged)) {
        updateToOther_ = false;
        return;
    }
    try {
        DropRemovedRecords();
        if (updateOutput_->IsSeekable()) updateOutput_->Seek(0, kSeekEnd);
        updateDir_->Write(*updateOutput_, *propertyManager_);
        updateOutput_->Flush();
    } catch (...) {
        // A package whose new directory did not fully reach the disk goes back to what it was.
        try {
            DiscardEntries();
            RestoreOutput();
        } catch (...) {}
        throw;
    }
    SwapInUpdate();
}

void ZipPackage::SwapInUpdate() {
    modified_ = false;
    if (updateToOther_) {
        packageFile_ = updateOutput_;
        if (pendingFileName_) fileName_ = pendingFileName_;
    }
    pendingFileName_.reset();
    updateOutput_.reset();
    openMode_ = updateMode_;
    currentDir_ = std::move(updateDir_);
    for (const ZipPkgEntryPtr& entry : modifiedList_) entry->listedModified = false;
    for (const ZipPkgEntryPtr& entry : updateList_) entry->listedUpdate = false;
    modifiedList_.clear();
    updateList_.clear();
    for (auto it = entryMap_.begin(); it != entryMap_.end();) {
        if (it->second->IsRemoved()) {
            it = entryMap_.erase(it);
            continue;
        }
        it->second->AcceptUpdate();
        ++it;
    }
    updateToOther_ = false;
    fileState_ = FileState::Directory;
}

// Forgets the entries' work of the update that is ending.
void ZipPackage::DiscardEntries() {
    if (ZipPkgFile* writer = directWriter_) {
        try {
            writer->CloseAllStreams();
        } catch (...) {}
    }
    directWriter_ = nullptr;
    for (const ZipPkgEntryPtr& entry : updateList_) {
        entry->listedUpdate = false;
        entryMap_.erase(entry->GetName());
    }
    for (auto it = entryMap_.begin(); it != entryMap_.end();) {
        ZipPkgEntry& entry = *it->second;
        if (!entry.NewCentral() || entry.CurrentCentral()) {
            entry.DiscardUpdate();
            ++it;
            continue;
        }
        it = entryMap_.erase(it);
    }
    updateList_.clear();
    updateDir_.reset();
    updateInProgress_ = false;
    pendingFileName_.reset();
}

// Gives the output back as it was before the update: appended records are cut off in place, and a
// separate output is emptied so it cannot pass for a finished package.
void ZipPackage::RestoreOutput() {
    IPkgFSFilePtr output = std::move(updateOutput_);
    const bool toOther = updateToOther_;
    updateToOther_ = false;
    if (!output) return;
    if (toOther) {
        output->Truncate(0);
        output->Close();
        return;
    }
    if (!output->IsSeekable()) return;
    output->Truncate(updateStartLength_);
    if (fileState_ != FileState::Empty) return;
    // A package that never had a directory is left as a valid empty package.
    output->Seek(0, kSeekEnd);
    ZpCentralDir empty;
    empty.Write(*output, *propertyManager_);
    output->Flush();
    fileState_ = FileState::EmptyRecord;
}

void ZipPackage::Abandon() {
    DiscardEntries();
    propertyManager_->AbortUpdate();
    RestoreOutput();
}

void ZipPackage::AbortUpdate() {
    CheckOpen();
    if (!updateInProgress_) ThrowError(PackageError::UpdateNotInProgress);
    Abandon();
}

void ZipPackage::CloseImpl() {
    CheckOpen();
    if (updateInProgress_) {
        try {
            Abandon();
        } catch (...) {}
    }
    currentDir_.reset();
    for (auto& [name, entry] : entryMap_) {
        auto* file = dynamic_cast<ZipPkgFile*>(entry.get());
        if (!file) continue;
        try {
            file->CloseAllStreams();
        } catch (...) {}
        file->DropTempFile();
    }
    open_ = false;
    if (!packageFile_) return;
    IPkgFSFilePtr file = std::move(packageFile_);
    file->Close();
}

}  // namespace pkg::zip
