/*
 * Opens, tracks and closes the streams of one file entry and answers for its sizes, CRC and
 * properties. A write goes straight to the package output when an update is running and no other
 * entry is writing there; otherwise it goes to a new temporary file. WriteEntry later copies that
 * file, or the data in the current package, to the output through the same stream calls.
 * openStreams_ holds plain pointers, which a buffer takes out through StreamClosed when it closes.
 * A temporary write leaves a snapshot that the buffer either drops or uses to undo the write.
 */
#include "ZipPkgFile.h"

#include "ZipPackage.h"
#include "ZipPkgStream.h"
#include "ZipPkgStreamBuf.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/IPkgStream.h"
#include "pkg/PackageException.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace pkg::zip {
namespace {

constexpr size_t kCopyChunk = 16384;

// A size too large for a 32-bit field is reported as kMax32; the 64-bit getters give the real
// value.
uint32_t Narrow(uint64_t value) { return NeedsZip64(value) ? kMax32 : static_cast<uint32_t>(value); }

}  // namespace

ZipPkgFile::~ZipPkgFile() {
    // Streams can outlive the entry, so they are told to drop their pointer to it. Detach does not
    // call StreamClosed, so the list does not change during the loop.
    for (ZipPkgStreamBuf* stream : openStreams_) stream->Detach();
}

IPkgStreamPtr ZipPkgFile::GetStream(int mode, bool raw) {
    const bool read = (mode & kStreamRead) != 0;
    const bool write = (mode & kStreamWrite) != 0;
    if (!read && !write) ThrowError(PackageError::BadArgument);
    if (read && write) ThrowError(PackageError::NotImplemented);
    if (!package_->IsOpen()) ThrowError(PackageError::IllegalState);
    return write ? OpenWriteStream(raw) : OpenReadStream(raw);
}

IPkgStreamPtr ZipPkgFile::OpenWriteStream(bool raw) {
    const bool repair = (package_->GetOption(kOptionConformance) & kConformanceRepair) != 0;
    // In repair mode the mimetype entry must have method 0, and during an update it is refused
    // once the package already counts it as conforming, which opening a write of it brings about
    // below.
    if (repair && name_ == "mimetype" &&
        (method_ != 0 || (package_->UpdateInProgress() && package_->MimetypeConforms())))
        ThrowError(PackageError::ConformanceViolation);
    const bool wasRemoved = removed_;
    removed_ = false;
    std::unique_ptr<ZipPkgStreamBuf> buffer;
    // The output takes one direct writer at a time, so a second entry goes to a temporary file, as
    // does a write outside an update. The snapshot is taken before RegisterChanged and the new
    // file replace what it records.
    if (!package_->UpdateInProgress() || (package_->DirectWriter() && package_->DirectWriter() != this)) {
        // The data written before stays in its own file until this write is finished.
        beforeTemporaryWrite_ = TemporaryState{tempHoldsData_ ? tempFile_ : nullptr,
                                               tempHoldsData_,
                                               size_,
                                               listedModified,
                                               listedUpdate,
                                               modified_,
                                               madeInUpdate_,
                                               wasRemoved,
                                               package_->IsModified()};
        package_->RegisterChanged(this);
        tempFile_ = package_->FileSystem()->CreateTempFile();
        tempHoldsData_ = true;
        buffer = std::make_unique<ZipPkgStreamBuf>(this, kStreamWrite, raw, true);
    } else {
        package_->RemoveFromUpdateList(this);
        // The buffer's constructor works on the new central and local records, so StartWrite has
        // to come before it.
        StartWrite(raw);
        buffer = std::make_unique<ZipPkgStreamBuf>(this, kStreamWrite, raw, false);
        // Keeps other entries off the output until the buffer's FinishEntry clears it.
        package_->SetDirectWriter(this);
        package_->SetWritten();
    }
    beingWritten_ = true;
    if (name_ == "mimetype") package_->SetMimetypeConforms();
    return Track(std::move(buffer));
}

IPkgStreamPtr ZipPkgFile::OpenReadStream(bool raw) {
    const bool readable = (package_->GetOpenMode(true) & kOpenIn) != 0;
    // The temporary file is read only when it holds data written since the last commit; an
    // unchanged entry is read from the package file.
    const bool fromTemp = tempFile_ && tempHoldsData_;
    if (!readable && !fromTemp) ThrowError(PackageError::WriteOnly);
    // Without temporary data the bytes can only come from the package file, and the current
    // central record is what locates them there.
    if (!fromTemp && !currentCentral_) ThrowError(PackageError::EntryNotFound);
    return Track(std::make_unique<ZipPkgStreamBuf>(this, kStreamRead, raw, fromTemp));
}

IPkgStreamPtr ZipPkgFile::Track(std::unique_ptr<ZipPkgStreamBuf> buffer) {
    // The pointer is taken before the move: the stream owns the buffer, the entry only remembers
    // it.
    openStreams_.push_back(buffer.get());
    return std::make_shared<ZipPkgStream>(std::move(buffer));
}

void ZipPkgFile::StreamClosed(ZipPkgStreamBuf* stream) {
    openStreams_.erase(std::remove(openStreams_.begin(), openStreams_.end(), stream), openStreams_.end());
}

void ZipPkgFile::CloseAllStreams() {
    std::exception_ptr failure;
    // Close calls StreamClosed, which erases from openStreams_, so the loop runs over a copy.
    const std::vector<ZipPkgStreamBuf*> streams = openStreams_;
    for (ZipPkgStreamBuf* stream : streams) {
        try {
            stream->Close();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void ZipPkgFile::DropTempFile() {
    tempFile_.reset();
    tempHoldsData_ = false;
}

uint64_t ZipPkgFile::GetSize64() {
    // A new record wins over the committed one while it exists; an entry with neither reports
    // zero.
    if (newCentral_) return newCentral_->uncompressedSize;
    if (currentCentral_) return currentCentral_->uncompressedSize;
    return 0;
}

uint64_t ZipPkgFile::GetCompressedSize64() {
    if (newCentral_) return newCentral_->compressedSize;
    if (currentCentral_) return currentCentral_->compressedSize;
    return 0;
}

uint32_t ZipPkgFile::GetSize() { return Narrow(GetSize64()); }

uint32_t ZipPkgFile::GetCompressedSize() { return Narrow(GetCompressedSize64()); }

uint32_t ZipPkgFile::GetCRC() {
    if (newCentral_) return newCentral_->header.crc;
    if (currentCentral_) return currentCentral_->header.crc;
    return 0;
}

std::string ZipPkgFile::ResolveReference(const std::string& reference) {
    return package_->ResolveReference(name_, reference);
}

std::string ZipPkgFile::GetProperty(int key) {
    PkgPropertyMgr& properties = package_->Properties();
    // Keys from kPropertyDate to kPropertyMacTypeCreator, both included, are internal properties;
    // other keys go to the public ones.
    if (key >= kPropertyDate && key <= kPropertyMacTypeCreator) return properties.GetInternal(name_, key);
    return properties.GetPublic(name_, key);
}

void ZipPkgFile::SetProperty(int key, const std::string& value) {
    PkgPropertyMgr& properties = package_->Properties();
    if (key >= kPropertyDate && key <= kPropertyMacTypeCreator) {
        // The stream writes the local header from these properties at a moment of its own
        // choosing, so they must not change during a write.
        if (beingWritten_) ThrowError(PackageError::UnsupportedOperation);
        properties.SetInternal(name_, key, value, false);
        return;
    }
    properties.SetPublic(name_, key, value, false);
}

bool ZipPkgFile::Remove() {
    if ((package_->GetOption(kOptionConformance) & kConformanceRepair) && name_ == "mimetype")
        ThrowError(PackageError::ConformanceViolation);
    return ZipPkgEntry::Remove();
}

void ZipPkgFile::WriteEntry() {
    // An entry neither modified nor made in this update is copied raw, its stored bytes moved as
    // they are. Otherwise its data is read plain and goes through the entry's write method again.
    const bool raw = !(modified_ || madeInUpdate_);
    IPkgFilePtr self(this);
    IPkgStreamPtr out = GetStream(kStreamWrite, raw);
    // With no data in either place the output stream is still opened and closed, so the entry is
    // written empty.
    if ((tempFile_ && tempHoldsData_) || currentCentral_) {
        IPkgStreamPtr in = GetStream(kStreamRead, raw);
        std::vector<char> chunk(kCopyChunk);
        for (;;) {
            // The last read may be short, so gcount decides how much to write: 40000 bytes arrive
            // as 16384, 16384 and 7232, and the next read gives 0 and ends the loop.
            in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            const std::streamsize got = in->gcount();
            if (got <= 0) break;
            out->write(chunk.data(), got);
        }
        // A copy that failed must not be finished as if it were complete.
        if (in->bad() || out->bad()) {
            in->Close();
            out->Close();
            ThrowError(in->bad() ? PackageError::DecompressFailed : PackageError::WriteFailed);
        }
        in->Close();
    }
    out->Close();
    // Reached only if closing the output threw nothing; after an exception the flag stays set.
    madeInUpdate_ = false;
}

}  // namespace pkg::zip

namespace pkg::zip {

void ZipPkgFile::AcceptUpdate() {
    ZipPkgEntry::AcceptUpdate();
    // The committed package file now holds the data the temporary file kept.
    DropTempFile();
}

// The temporary file is kept here, unlike in AcceptUpdate, so its data is still there for a later
// update.
void ZipPkgFile::DiscardUpdate() {
    ZipPkgEntry::DiscardUpdate();
    madeInUpdate_ = false;
    beingWritten_ = false;
}

void ZipPkgFile::UndoTemporaryWrite() {
    if (!beforeTemporaryWrite_) return;
    const TemporaryState before = std::move(*beforeTemporaryWrite_);
    // The snapshot is taken out first, so a second call finds nothing to undo.
    beforeTemporaryWrite_.reset();
    tempFile_ = before.file;
    tempHoldsData_ = before.holdsData;
    size_ = before.size;
    // Only a listing that the write added is taken back; an entry listed before the write stays
    // listed.
    if (listedUpdate && !before.listedUpdate) package_->RemoveFromUpdateList(this);
    if (listedModified && !before.listedModified) package_->RemoveFromModifiedList(this);
    modified_ = before.modified;
    madeInUpdate_ = before.madeInUpdate;
    removed_ = before.removed;
    package_->SetModified(before.packageModified);
    // An entry that held nothing before the write holds nothing after it.
    if (!currentCentral_ && !newCentral_ && !tempHoldsData_) removed_ = true;
}

void ZipPkgFile::DetachAllStreams() {
    const std::vector<ZipPkgStreamBuf*> streams = openStreams_;
    openStreams_.clear();
    for (ZipPkgStreamBuf* stream : streams) stream->Detach();
}

}  // namespace pkg::zip
