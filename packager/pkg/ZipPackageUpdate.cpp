// The update transaction of a zip package: begin, commit, abort and close.
#include "ZipPackage.h"
#include "ZipPkgDirectory.h"
#include "ZipPkgFile.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/PackageException.h"

#include <exception>
#include <utility>
#include <vector>

namespace pkg::zip {
namespace {

// A removed entry has nothing to write; one written in this update has nothing left unless it was
// written again since (its new data then waits in its temporary file).
bool HasPendingWrite(ZipPkgEntry& entry) {
    return !entry.IsRemoved() && (!entry.NewCentral() || entry.MadeInUpdate());
}

}  // namespace

// What a failed commit must give back: the output's length, the update directory and the records
// of the entries the commit writes, and the places of records that compaction moved.
class ZipPackage::CommitPoint {
public:
    int64_t outputLength = -1;
    ZpCentralDir directory;
    bool deadBytes = false;
    std::vector<std::pair<ZipPkgEntryPtr, ZipPkgEntry::NewRecords>> pending;
    std::vector<ZipPkgEntryPtr> updateList;
    std::vector<std::pair<ZpCentralDirEntryPtr, uint64_t>> moved;
};

bool ZipPackage::DropFromUpdate(const ZpCentralDirEntry* record) {
    if (!record || !updateDir_) return false;
    const uint64_t before = updateDir_->TotalEntries();
    updateDir_->RemoveRecord(record);
    if (updateDir_->TotalEntries() == before) return false;
    deadBytes_ = true;
    return true;
}

void ZipPackage::BeginUpdateCommon() {
    updateDir_ = std::make_unique<ZpCentralDir>();
    updateInProgress_ = true;
    directWriter_ = nullptr;
    written_ = false;
    deadBytes_ = false;
    mimetypeConforms_ = false;
}

void ZipPackage::WriteList(std::vector<ZipPkgEntryPtr>& list) {
    const std::vector<ZipPkgEntryPtr> entries = list;
    for (const ZipPkgEntryPtr& entry : entries) {
        if (!HasPendingWrite(*entry)) continue;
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
        // In place, the old bytes of a removed or rewritten entry stay behind in the file.
        if (!copyAll && (entry->IsRemoved() || entry->IsModified())) deadBytes_ = true;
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
    updateOutput_ = GetPackageFile();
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
    if (!fileName) ThrowError(PackageError::BadArgument);
    StagedFile::CheckMode(mode);
    IPkgFileSystem* fileSystem = fileName->GetFileSystem() ? fileName->GetFileSystem() : fileSystem_;
    // The other file keeps what it holds until the commit puts the new package in its place.
    updateStage_ = std::make_unique<StagedFile>(*fileSystem, fileName);
    updateOutput_ = updateStage_->File();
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
        DropFromUpdate(entry->NewCentral().get());
        DropFromUpdate(entry->CurrentCentral().get());
    }
}

bool ZipPackage::CommitNeedsWrite(bool commentChanged) const {
    if (written_ || updateToOther_ || fileState_ != FileState::Directory || commentChanged) return true;
    for (const auto& [name, entry] : entryMap_) {
        if (entry->IsRemoved() && entry->CurrentCentral()) return true;
    }
    return false;
}

// A failed commit changes nothing: the update stays in progress with every entry written so far,
// the output is cut back to where the commit began, and a later commit or abort ends it.
void ZipPackage::CommitUpdate() {
    CheckOpen();
    if (!updateInProgress_) ThrowError(PackageError::UpdateNotInProgress);
    const bool commentChanged = propertyManager_->ChangedInUpdate("/", kPropertyArchiveComment);
    UpdateOutput();
    FinishDirectWriter();
    CommitPoint point;
    if (updateOutput_ && updateOutput_->IsSeekable()) {
        updateOutput_->Seek(0, kSeekEnd);
        point.outputLength = updateOutput_->Tell();
    }
    if (updateDir_) point.directory = *updateDir_;
    point.deadBytes = deadBytes_;
    point.updateList = updateList_;
    for (const ZipPkgEntryPtr& entry : updateList_) {
        if (HasPendingWrite(*entry)) point.pending.emplace_back(entry, entry->CopyNewRecords());
    }
    bool wrote = false;
    try {
        propertyManager_->WriteUpdate();
        WriteList(updateList_);
        if (updateOutput_ && CommitNeedsWrite(commentChanged)) {
            DropRemovedRecords();
            WriteDirectoryAndPublish(point);
            wrote = true;
        }
    } catch (...) {
        try {
            RollBackCommit(point);
        } catch (...) {}
        throw;
    }
    propertyManager_->FinishUpdate();
    updateInProgress_ = false;
    if (!wrote) {
        updateToOther_ = false;
        return;
    }
    SwapInUpdate();
}

// Closing the streams of the entry that writes straight into the output finishes its records; an
// entry that cannot be finished is withdrawn by its stream rather than committed half written.
void ZipPackage::FinishDirectWriter() {
    ZipPkgFile* writer = directWriter_;
    if (!writer) return;
    writer->CloseAllStreams();
    writer->DropTempFile();
}

void ZipPackage::WithdrawWrite(ZipPkgFile& entry) {
    if (directWriter_ == &entry) directWriter_ = nullptr;
    // The entry writing straight into the output is the last thing in it.
    const ZpCentralDirEntryPtr record = entry.NewCentral();
    if (record && updateOutput_->IsSeekable())
        updateOutput_->Truncate(static_cast<int64_t>(record->localHeaderOffset));
    entry.UndoWrite();
}

void ZipPackage::RollBackCommit(CommitPoint& point) {
    for (const auto& [record, offset] : point.moved) record->SetLocalHeaderOffset(offset);
    if (updateDir_) *updateDir_ = point.directory;
    deadBytes_ = point.deadBytes;
    for (auto& [entry, records] : point.pending) entry->RestoreNewRecords(std::move(records));
    // Writing an entry takes it off the update list; the entries wait there again for the next try.
    for (const ZipPkgEntryPtr& entry : updateList_) entry->listedUpdate = false;
    updateList_ = point.updateList;
    for (const ZipPkgEntryPtr& entry : updateList_) entry->listedUpdate = true;
    if (point.outputLength < 0) return;
    if (updateOutput_) {
        updateOutput_->Truncate(point.outputLength);
    } else {
        lostOutputLength_ = point.outputLength;
    }
}

const IPkgFSFilePtr& ZipPackage::UpdateOutput() {
    if (updateOutput_ || !updateInProgress_) return updateOutput_;
    if (updateToOther_) {
        updateOutput_ = updateStage_->Reopen();
    } else {
        ReopenPackageFile();
    }
    if (!updateOutput_) ThrowIOError(PackageError::WriteFailed);
    if (lostOutputLength_ >= 0) updateOutput_->Truncate(lostOutputLength_);
    lostOutputLength_ = -1;
    return updateOutput_;
}

IPkgFSFilePtr ZipPackage::GetPackageFile() {
    CheckOpen();
    if (!packageFile_) ReopenPackageFile();
    return packageFile_;
}

// Without dead bytes the directory goes behind the output's records. With them the records that
// stay are copied into a new file beside the target, so no replaced or removed content stays
// readable in the package.
void ZipPackage::WriteDirectoryAndPublish(CommitPoint& point) {
    StagedFile* stage = updateToOther_ ? updateStage_.get() : packageStage_.get();
    const IPkgFSFileNamePtr target = stage ? stage->Target() : fileName_;
    if (deadBytes_ && target && updateOutput_->IsSeekable()) {
        StagedFile compacted(stage ? stage->FileSystem() : *fileSystem_, target);
        point.moved = CopyLiveRecords(*updateOutput_, *compacted.File());
        updateDir_->Write(*compacted.File(), *propertyManager_);
        compacted.File()->Flush();
        Publish(compacted);
        return;
    }
    if (updateOutput_->IsSeekable()) updateOutput_->Seek(0, kSeekEnd);
    updateDir_->Write(*updateOutput_, *propertyManager_);
    updateOutput_->Flush();
    if (stage) Publish(*stage);
}

// The new file takes the target's place. The package file is closed first, since an open file
// cannot be replaced; when the replacement fails it is opened again and the update goes on. Once
// the target is replaced the commit has happened on disk and nothing may report it failed: a
// package file that cannot be opened again right away is opened when it is next needed.
void ZipPackage::Publish(StagedFile& stage) {
    const bool ownFile = packageFile_ && stage.File() == packageFile_;
    if (!ownFile && packageFile_) packageFile_->Close();
    IPkgFSFilePtr published;
    try {
        published = stage.Publish();
    } catch (...) {
        KeepFilesAfterFailedPublish(stage, ownFile);
        throw;
    }
    packageFile_ = std::move(published);
    // Whatever else was staged is dead now: an unpublished first version, or an uncompacted output.
    if (packageStage_ && packageStage_.get() != &stage) packageStage_->Discard();
    packageStage_.reset();
    if (updateStage_ && updateStage_.get() != &stage) updateStage_->Discard();
    updateStage_.reset();
}

// The target is as it was and the update goes on: the files closed for the publish are opened
// again. One that cannot be is left null, and opened when next needed (UpdateOutput,
// GetPackageFile), so the error of the publish is the one reported.
void ZipPackage::KeepFilesAfterFailedPublish(StagedFile& stage, bool ownFile) {
    if (ownFile) {
        updateOutput_ = packageFile_ = stage.File();
        return;
    }
    if (updateToOther_ && &stage == updateStage_.get()) updateOutput_ = stage.File();
    try {
        ReopenPackageFile();
    } catch (...) {
        packageFile_.reset();
        if (!updateToOther_) updateOutput_.reset();
    }
}

void ZipPackage::ReopenPackageFile() {
    if (packageStage_) {
        packageFile_ = packageStage_->Reopen();
    } else {
        packageFile_ =
            fileSystem_->OpenFile(fileName_, (openMode_ & kOpenOut) ? kOpenIn | kOpenOut : kOpenIn);
    }
    if (updateInProgress_ && !updateToOther_) updateOutput_ = packageFile_;
}

void ZipPackage::SwapInUpdate() {
    modified_ = false;
    if (updateToOther_ && pendingFileName_) fileName_ = pendingFileName_;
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

// Gives the output back as it was before the update: appended records are cut off in place, and the
// new file of an update into another file is deleted, leaving that file as it was.
void ZipPackage::RestoreOutput() {
    IPkgFSFilePtr output = std::move(updateOutput_);
    const bool toOther = updateToOther_;
    updateToOther_ = false;
    if (!output) return;
    if (toOther) {
        updateStage_.reset();
        return;
    }
    if (!output->IsSeekable()) return;
    output->Truncate(updateStartLength_);
    // A new file not yet published is not the package; nothing needs to pass for one there.
    if (fileState_ != FileState::Empty || packageStage_) return;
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
    // A new package that was never committed leaves the target as it was.
    const std::unique_ptr<StagedFile> unpublished = std::move(packageStage_);
    if (!packageFile_) return;
    IPkgFSFilePtr file = std::move(packageFile_);
    file->Close();
}

}  // namespace pkg::zip
