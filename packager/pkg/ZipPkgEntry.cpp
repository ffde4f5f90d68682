/*
 * Keeps two generations of an entry's zip records: the current ones from the package file and the
 * new ones an update is building. StartWrite sets aside what it replaces and makes the new pair,
 * and UndoWrite uses up that saved state to go back one write. AcceptUpdate turns the new pair
 * into the current one, while DiscardUpdate drops it.
 */
#include "ZipPkgEntry.h"

#include "DosDateTime.h"
#include "ZipPackage.h"
#include "pkg/BasePkgHexStrings.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"

namespace pkg::zip {

ZipPkgEntry::ZipPkgEntry(ZipPackage* package, std::string name, int type)
    : name_(std::move(name)), type_(type), method_(type == kEntryDirectory ? 0 : 8), package_(package) {}

ZipPkgEntry::~ZipPkgEntry() = default;

IPackage* ZipPkgEntry::GetPackage() { return package_; }

void ZipPkgEntry::Release() {
    // The count starts at zero, so the entry lives until the last added reference is released;
    // nothing may touch it after that.
    if (--referenceCount_ == 0) delete this;
}

bool ZipPkgEntry::Remove() {
    removed_ = true;
    modified_ = true;
    package_->SetModified(true);
    return true;
}

void ZipPkgEntry::SetCompressionMethod(int method) {
    if (method != 0 && method != 8) ThrowError(PackageError::BadArgument);
    // Directories keep method 0 and ignore a valid request silently, but a bad method number has
    // already thrown.
    if (type_ == kEntryDirectory) return;
    method_ = method;
}

IPkgFilePtr ZipPkgEntry::AsFile() {
    auto* file = dynamic_cast<IPkgFile*>(this);
    if (!file || type_ != kEntryFile) ThrowError(PackageError::UnsupportedOperation);
    return IPkgFilePtr(file);
}

IPkgDirectoryPtr ZipPkgEntry::AsDirectory() {
    auto* directory = dynamic_cast<IPkgDirectory*>(this);
    if (!directory || type_ != kEntryDirectory) ThrowError(PackageError::UnsupportedOperation);
    return IPkgDirectoryPtr(directory);
}

void ZipPkgEntry::AttachCurrentRecord(const ZpCentralDirEntryPtr& record) {
    currentCentral_ = record;
    // The cached local header belongs to the previous record; dropping it makes CurrentLocal read
    // again at the new offset.
    currentLocal_.reset();
    method_ = type_ != kEntryDirectory ? record->header.method : 0;
    size_ = record->uncompressedSize;
    crc_ = record->header.crc;
}

ZpLocalFileEntry* ZipPkgEntry::CurrentLocal() {
    if (currentLocal_ || !currentCentral_) return currentLocal_.get();
    IPkgFSFile& file = *package_->GetPackageFile();
    if (file.IsSeekable()) {
        // Seek takes a signed offset, so anything above INT64_MAX would turn negative in the cast.
        if (currentCentral_->localHeaderOffset > static_cast<uint64_t>(INT64_MAX))
            ThrowIOError(PackageError::BadLocalSignature);
        file.Seek(static_cast<int64_t>(currentCentral_->localHeaderOffset), kSeekSet);
    }
    // Reading into a temporary leaves currentLocal_ null if Read throws, so the next call tries
    // again instead of returning a half-filled header.
    auto local = std::make_unique<ZpLocalFileEntry>();
    local->Read(file);
    currentLocal_ = std::move(local);
    return currentLocal_.get();
}

void ZipPkgEntry::StartWrite(bool raw) {
    ZpCentralDir* updateDir = package_->UpdateDir();
    // A second write of the entry in the same update replaces its earlier record.
    package_->DropFromUpdate(newCentral_.get());
    // Remembers whether the current record was listed in the update directory, since UndoWrite may
    // put it back only in that case.
    replacedCurrent_ = package_->DropFromUpdate(currentCentral_.get());
    replacedCentral_ = newCentral_;
    replacedLocal_ = std::move(newLocal_);
    auto record = ZpCentralDirEntry::MakeForWriting();
    // A raw copy keeps the old flags, CRC, sizes and date; without a current record, raw has no
    // effect and the record is built afresh.
    const bool copy = raw && currentCentral_;
    if (copy) {
        *record = *currentCentral_;
    } else {
        record->header.flags = WriteMethod() == 8 ? 2 : 0;
        record->header.method = static_cast<uint16_t>(WriteMethod());
        record->SetName(name_);
        record->header.crc = crc_;
        record->uncompressedSize = size_;
        record->header.uncompressedSize = NeedsZip64(size_) ? kMax32 : static_cast<uint32_t>(size_);
    }
    IPkgFSFile& out = *package_->UpdateOutput();
    if (out.IsSeekable()) out.Seek(0, kSeekEnd);
    record->SetLocalHeaderOffset(static_cast<uint64_t>(out.Tell()));
    if (!copy) {
        PkgPropertyMgr& properties = package_->Properties();
        const auto& hex = BasePkgHexStrings::Instance();
        const std::string date = properties.GetInternal(name_, kPropertyDate);
        const std::string time = properties.GetInternal(name_, kPropertyTime);
        uint32_t stamp = 0;
        // Date fills the high 16 bits and time the low ones: 0x5A21 and 0x6000 give 0x5A216000. If
        // either is missing, both are taken from now and stored, so a later write of this name
        // finds the same stamp.
        if (!date.empty() && !time.empty()) {
            stamp = (static_cast<uint32_t>(hex.ToNumber16(date)) << 16) | hex.ToNumber16(time);
        } else {
            stamp = DosDateTime::Now();
            properties.SetInternal(name_, kPropertyDate, hex.ToText16(DosDateTime::DateOf(stamp)), false);
            properties.SetInternal(name_, kPropertyTime, hex.ToText16(DosDateTime::TimeOf(stamp)), false);
        }
        record->header.SetDateTime(stamp);
    }
    updateDir->AddEntry(record);
    newCentral_ = record;
    const std::string macText =
        name_ == "/" ? std::string() : package_->Properties().GetInternal(name_, kPropertyMacTypeCreator);
    newLocal_ = ZpLocalFileEntry::BuildFrom(*record, macText);
    const int policy = package_->GetOption(kOptionDataDescriptor);
    // Output that cannot seek gets a data descriptor unless the policy is never; seekable output
    // gets one only under always. The local header is already built by now, so the flag has to be
    // set in both records.
    if (!out.IsSeekable() || policy == kDataDescriptorAlways) {
        if (policy != kDataDescriptorNever) {
            record->header.flags |= kFlagDataDescriptor;
            newLocal_->header.flags |= kFlagDataDescriptor;
        }
    }
    const int crcPolicy = package_->GetOption(kOptionCrcPolicy);
    if (!out.IsSeekable() && (crcPolicy == kCrcPolicyDefault || crcPolicy == kCrcPolicyDeclared))
        newLocal_->header.crc = crc_;
}

ZipPkgEntry::NewRecords ZipPkgEntry::CopyNewRecords() const {
    // The central record is shared through its pointer, while the local header is duplicated
    // because this entry keeps sole ownership of its own.
    return {newCentral_, newLocal_ ? std::make_unique<ZpLocalFileEntry>(*newLocal_) : nullptr, madeInUpdate_,
            removed_};
}

void ZipPkgEntry::RestoreNewRecords(NewRecords records) {
    newCentral_ = std::move(records.central);
    newLocal_ = std::move(records.local);
    madeInUpdate_ = records.madeInUpdate;
    removed_ = records.removed;
}

void ZipPkgEntry::UndoWrite() {
    ZpCentralDir* updateDir = package_->UpdateDir();
    updateDir->RemoveRecord(newCentral_.get());
    newCentral_ = std::move(replacedCentral_);
    newLocal_ = std::move(replacedLocal_);
    // An earlier write in the same update wins over the package's current record. An entry with
    // neither has nothing to return to and is marked removed.
    if (newCentral_) {
        updateDir->AddEntry(newCentral_);
    } else if (replacedCurrent_) {
        updateDir->AddEntry(currentCentral_);
    } else if (!currentCentral_) {
        Remove();
    }
    replacedCurrent_ = false;
}

void ZipPkgEntry::AcceptUpdate() {
    modified_ = false;
    // Records move only when an update made them, so an entry it did not write keeps its current
    // ones.
    if (newLocal_) currentLocal_ = std::move(newLocal_);
    if (newCentral_) currentCentral_ = std::move(newCentral_);
    newLocal_.reset();
    newCentral_.reset();
    if (currentCentral_) {
        size_ = currentCentral_->uncompressedSize;
        crc_ = currentCentral_->header.crc;
    }
}

void ZipPkgEntry::DiscardUpdate() {
    // Only the pending records go; the current ones and the modified and removed flags stay as
    // they are.
    newLocal_.reset();
    newCentral_.reset();
}

}  // namespace pkg::zip
