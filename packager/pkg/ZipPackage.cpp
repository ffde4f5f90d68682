/*
 * Opens a zip package, maps names to entry objects and records which of them changed. Open and
 * OpenOver both end in a central directory, empty or read from the file, and a root directory
 * entry. Lookups normalize the name, try entryMap_ first and the directory's records second, and
 * keep a newly made object in the map so that later lookups return the same one. Files without a
 * record pass through RegisterChanged, which picks the modified list or the update list by whether
 * an update is running.
 */
#include "ZipPackage.h"

#include "ZipPkgDirectory.h"
#include "ZipPkgFile.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/IPkgStream.h"
#include "pkg/PackageException.h"
#include "pkg/Utf8Text.h"
#include "pkg/ZipPackageFactory.h"

#include <algorithm>
#include <cctype>

namespace pkg::zip {
namespace {

constexpr const char* kMimetype = "mimetype";
constexpr size_t kMimetypeReadLimit = 1024;

// The cast matters where char is signed: byte 0xE9 would reach isspace as -23, which is undefined
// behaviour.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The entry that joined a list last is the one usually taken out, so the search starts at the end.
void EraseFromList(std::vector<ZipPkgEntryPtr>& list, const ZipPkgEntry* entry) {
    // Stepping back before looking keeps end() from being dereferenced and makes an empty list do
    // nothing. One erase is enough, since the listed flags keep an entry from joining a list
    // twice.
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (it->get() != entry) continue;
        list.erase(it);
        return;
    }
}

// A mode that starts a new, empty package instead of reading the file's.
bool StartsNewPackage(int mode) { return (mode & kOpenTrunc) || !(mode & kOpenIn); }

}  // namespace

ZipPackage::ZipPackage(const IPkgFSFileNamePtr& fileName, IPkgFileSystem* fileSystem, IXMLParser* parser,
                       IPkgOptionProvider* options)
    : BasePackage(fileName, fileSystem, parser, options) {}

ZipPackage::~ZipPackage() {
    // Never leave the records of an unfinished update behind as if they belonged to the package.
    if (updateInProgress_ && open_) {
        // An exception that left a destructor would end the program, so a failed Abandon is
        // swallowed and the teardown goes on.
        try {
            Abandon();
        } catch (...) {}
    }
    // Entries are reference counted and may outlive the package in a caller's hands, so their
    // streams are cut off first, while the directories and output files still exist.
    DetachAllStreams();
    updateStage_.reset();
    packageStage_.reset();
    updateDir_.reset();
    updateOutput_.reset();
    modifiedList_.clear();
    updateList_.clear();
    entryMap_.clear();
    rootDirectory_.reset();
    currentDir_.reset();
}

void ZipPackage::DetachAllStreams() {
    for (auto& [name, entry] : entryMap_) {
        if (auto* file = dynamic_cast<ZipPkgFile*>(entry.get())) file->DetachAllStreams();
    }
    // EntryForListing can make entries that never enter the map, so the map alone need not reach
    // every listed one. An entry in both places gets the call twice.
    for (auto& entry : updateList_) {
        if (auto* file = dynamic_cast<ZipPkgFile*>(entry.get())) file->DetachAllStreams();
    }
}

// ---- opening ----

void ZipPackage::Open(int mode) {
    // Staging needs a name to be written beside. Without one, even a new package goes through
    // OpenFile, and OpenContinue then starts it empty.
    if (StartsNewPackage(mode) && fileName_) {
        OpenStaged(mode);
        return;
    }
    OpenFile(mode);
    OpenContinue();
}

// A new package over an existing file must not destroy that file before it is committed: it is
// written beside it and takes its place at the first commit.
void ZipPackage::OpenStaged(int mode) {
    if (packageFile_) ThrowError(PackageError::AlreadyOpen);
    StagedFile::CheckMode(mode);
    packageStage_ = std::make_unique<StagedFile>(*fileSystem_, fileName_);
    packageFile_ = packageStage_->File();
    openMode_ = mode;
    StartEmpty();
}

void ZipPackage::OpenOver(const IPkgFSFilePtr& file) {
    if (packageFile_) ThrowError(PackageError::AlreadyOpen);
    packageFile_ = file;
    openMode_ = file->GetOpenMode();
    OpenContinue();
}

// The order counts: GetDirectory calls CheckOpen and searches currentDir_, so both the directory
// and open_ must be set before it. An empty directory has no record for the root, hence mustExist
// is false.
void ZipPackage::StartEmpty() {
    currentDir_ = std::make_unique<ZpCentralDir>();
    fileState_ = FileState::Empty;
    open_ = true;
    rootDirectory_ = GetDirectory("/", false);
}

void ZipPackage::OpenContinue() {
    if ((openMode_ & kOpenTrunc) || !(openMode_ & kOpenIn)) {
        StartEmpty();
        return;
    }
    if (!ZipPackageFactory::Instance().IsZipFile(packageFile_, optionProvider_))
        ThrowError(PackageError::NotAPackage);
    currentDir_ = std::make_unique<ZpCentralDir>();
    currentDir_->Read(*packageFile_, *propertyManager_);
    fileState_ = FileState::Directory;
    open_ = true;
    rootDirectory_ = GetDirectory("/", false);
    // Comes last because it looks up and may read or replace an entry, which needs the directory
    // loaded and the package open.
    CheckMimetype();
}

// Strict turns a missing or badly placed mimetype into an exception. Otherwise a missing one is
// noted in conformanceStatus_, and repair also marks it for rewriting; a badly placed one is
// replaced at once under repair and only noted without it.
void ZipPackage::CheckMimetype() {
    const int option = GetOption(kOptionConformance);
    const bool repair = (option & kConformanceRepair) != 0;
    const bool strict = (option & kConformanceStrict) != 0;
    if (GetEntryType(kMimetype) != kEntryFile) {
        if (strict) ThrowError(PackageError::MissingMimetype);
        if (repair) mimetypeToBeRewritten_ = true;
        // GetFile reads this status under repair and refuses other files until the mimetype has
        // been made.
        conformanceStatus_ = static_cast<int>(PackageError::MissingMimetype);
        return;
    }
    IPkgFilePtr file = GetFile(kMimetype, true);
    auto* entry = dynamic_cast<ZipPkgFile*>(file.get());
    const ZpCentralDirEntry& record = *entry->CurrentCentral();
    // Conforming means stored (method 0) and first in the file (offset 0). Central and local
    // headers each carry a method and can disagree, so both are asked; the local one is consulted
    // only after the central checks pass.
    if (record.header.method == 0 && record.header.localHeaderOffset == 0 &&
        entry->CurrentLocal()->header.method == 0) {
        mimetypeConforms_ = true;
        return;
    }
    if (strict) ThrowError(PackageError::InvalidMimetype);
    if (!repair) {
        conformanceStatus_ = static_cast<int>(PackageError::InvalidMimetype);
        return;
    }
    // The word must be read before the old entry is dropped, because reading it goes through that
    // entry's record.
    const std::string word = GetMimetype();
    // Removal goes by name, so this makes sure the record about to go is the very one the word was
    // read from.
    if (currentDir_->FindEntry(kMimetype) != entry->CurrentCentral().get())
        ThrowError(PackageError::IllegalState);
    // Both the map and the directory must forget the name, or SetMimetype would be handed the old
    // entry instead of a new one registered as changed.
    entryMap_.erase(kMimetype);
    currentDir_->RemoveEntry(kMimetype);
    SetMimetype(word);
    mimetypeToBeRewritten_ = true;
}

void ZipPackage::SetMimetype(const std::string& mimetype) {
    CheckOpen();
    IPkgFilePtr file = GetFile(kMimetype, false);
    // Set before the stream is opened, since GetFile gives a new entry method 8 unless the package
    // default is 0.
    file->SetCompressionMethod(0);
    IPkgStreamPtr stream = file->GetStream(kStreamWrite);
    stream->write(mimetype.data(), static_cast<std::streamsize>(mimetype.size()));
    stream->Close();
}

// Answers the first word of the entry, without surrounding whitespace: " text/plain\n" gives
// "text/plain". A missing entry gives an empty string.
std::string ZipPackage::GetMimetype() {
    CheckOpen();
    if (GetEntryType(kMimetype) != kEntryFile) return {};
    IPkgStreamPtr stream = GetFile(kMimetype, true)->GetStream(kStreamRead);
    std::string word;
    char c = 0;
    size_t taken = 0;
    // A media type is short: an entry that goes on longer holds none, however big it inflates.
    auto next = [&] {
        if (!stream->get(c)) return false;
        // Leading whitespace counts too. An entry of exactly 1024 bytes can be read to its end; a
        // 1025th byte throws.
        if (++taken > kMimetypeReadLimit) ThrowError(PackageError::InvalidMimetype);
        return true;
    };
    while (next() && IsSpace(c)) {}
    // If the skipping loop ran into the end, the stream tests false here and the word stays empty,
    // although c may still hold the last space.
    while (*stream && !IsSpace(c)) {
        word += c;
        if (!next()) break;
    }
    return word;
}

// ---- properties ----

void ZipPackage::GetPackageProperty(std::string& value, int key) {
    CheckOpen();
    if (key == kPropertyArchiveComment) {
        value = propertyManager_->GetInternal("/", kPropertyArchiveComment);
        return;
    }
    value = propertyManager_->GetPublic("/", key);
}

void ZipPackage::SetPackageProperty(int key, const std::string& value) {
    CheckOpen();
    if (key == kPropertyArchiveComment) {
        // The end record keeps the comment's length in 16 bits; the longest comment accepted here
        // is 65534 bytes.
        if (value.size() >= 0xFFFF) ThrowError(PackageError::BadArgument);
        propertyManager_->SetInternal("/", kPropertyArchiveComment, value, false);
        return;
    }
    // No other key can be set. The checks only choose the error: no parser, no update running, or
    // otherwise a bad argument.
    if (!propertyManager_->HasParser()) ThrowError(PackageError::UnsupportedOperation);
    if (!propertyManager_->InUpdate()) ThrowError(PackageError::NotInUpdate);
    ThrowError(PackageError::BadArgument);
}

// ---- names and entries ----

std::string ZipPackage::NormalizeName(const std::string& path) const {
    return ZipPackageFactory::Instance().NormalizeEntryName(path);
}

// Refused when the entry is made rather than at the commit that would write its record, so a
// name that can never be written is never held.
void ZipPackage::RefuseOverlongName(const std::string& name) {
    if (name.size() > kMax16) ThrowError(PackageError::BadArgument);
}

// Only names of new entries: a package read from elsewhere may hold names in
// an old code page, and those stay reachable.
void ZipPackage::RefuseNameNotUtf8(const std::string& name) {
    if (!IsWellFormedUtf8(name)) ThrowError(PackageError::BadArgument);
}

std::string ZipPackage::ResolveReference(const std::string& fileName, const std::string& reference) const {
    return ZipPackageFactory::Instance().ResolveReference(fileName, reference);
}

// A name with a leading slash ignores the directory. Otherwise one slash joins them: "a/b" or
// "a/b/" with "c" both give "a/b/c".
std::string ZipPackage::JoinName(const IPkgDirectoryPtr& directory, const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    if (!directory) return name;
    std::string joined = directory->GetName();
    if (joined.empty() || joined.back() != '/') joined += '/';
    return joined + name;
}

// Also finds entries marked as removed; a caller that cares must ask IsRemoved, as GetEntryType
// does.
ZipPkgEntryPtr ZipPackage::FindInMap(const std::string& name) const {
    const auto found = entryMap_.find(name);
    return found == entryMap_.end() ? nullptr : found->second;
}

ZipPkgEntryPtr ZipPackage::MakeEntryFor(const ZpCentralDirEntryPtr& record) {
    // A trailing slash in the record's name is what tells a directory from a file.
    const bool directory = !record->name.empty() && record->name.back() == '/';
    ZipPkgEntryPtr entry;
    if (directory) {
        auto* made = new ZipPkgDirectory(this, record->name);
        entry = made;
        made->SetExisting();
    } else {
        entry = new ZipPkgFile(this, record->name);
    }
    entry->AttachCurrentRecord(record);
    return entry;
}

// Matches by name alone, so a second record with the same name gets the first one's entry;
// EntryForListing tells them apart.
ZipPkgEntryPtr ZipPackage::EntryForRecord(const ZpCentralDirEntryPtr& record) {
    if (ZipPkgEntryPtr existing = FindInMap(record->name)) return existing;
    ZipPkgEntryPtr entry = MakeEntryFor(record);
    entryMap_[record->name] = entry;
    return entry;
}

ZipPkgEntryPtr ZipPackage::EntryForListing(const ZpCentralDirEntryPtr& record) {
    ZipPkgEntryPtr existing = FindInMap(record->name);
    // The mapped entry serves when it stands for this very record or has no central record at all.
    if (!existing || !existing->CurrentCentral() || existing->CurrentCentral() == record)
        return EntryForRecord(record);
    // A later record of a name already taken: an entry of its own, kept only as long as it is held,
    // since the name finds the first record.
    return MakeEntryFor(record);
}

void ZipPackage::RegisterChanged(ZipPkgEntry* entry) {
    if (!updateInProgress_) {
        modified_ = true;
        entry->SetModified(true);
        if (!entry->listedModified) modifiedList_.emplace_back(entry);
        // Set after the insertion, so the flag stays false if emplace_back throws. It keeps
        // repeated changes from listing the entry again.
        entry->listedModified = true;
        return;
    }
    entry->SetMadeInUpdate(true);
    if (!entry->listedUpdate) updateList_.emplace_back(entry);
    entry->listedUpdate = true;
}

void ZipPackage::RemoveFromUpdateList(ZipPkgEntry* entry) {
    if (!entry->listedUpdate) return;
    // Cleared before the erase, because the list may hold the last reference and the entry may be
    // gone afterwards.
    entry->listedUpdate = false;
    EraseFromList(updateList_, entry);
}

void ZipPackage::RemoveFromModifiedList(ZipPkgEntry* entry) {
    if (!entry->listedModified) return;
    entry->listedModified = false;
    EraseFromList(modifiedList_, entry);
}

int ZipPackage::GetEntryType(const IPkgDirectoryPtr& directory, const std::string& name) {
    CheckOpen();
    return GetEntryType(JoinName(directory, name));
}

int ZipPackage::GetEntryType(const std::string& path) {
    CheckOpen();
    const std::string name = NormalizeName(path);
    // The entry object outranks the directory: a removed one reports kEntryNone even while
    // currentDir_ still has its record.
    if (ZipPkgEntryPtr entry = FindInMap(name)) return entry->IsRemoved() ? kEntryNone : entry->GetType();
    const ZpCentralDirEntry* record = currentDir_->FindEntry(name);
    if (!record) return kEntryNone;
    return !record->name.empty() && record->name.back() == '/' ? kEntryDirectory : kEntryFile;
}

IPkgFilePtr ZipPackage::GetFile(const IPkgDirectoryPtr& directory, const std::string& name, bool mustExist) {
    CheckOpen();
    return GetFile(JoinName(directory, name), mustExist);
}

IPkgFilePtr ZipPackage::GetFile(const std::string& path, bool mustExist) {
    CheckOpen();
    const std::string name = NormalizeName(path);
    RefuseOverlongName(name);
    // Under repair the mimetype has to come first. A package that lacks it, or one with no records
    // and no pending changes, refuses every other name.
    if (GetOption(kOptionConformance) & kConformanceRepair) {
        const bool isMimetype = name == kMimetype;
        if (!updateInProgress_) {
            if (conformanceStatus_ == static_cast<int>(PackageError::MissingMimetype)) {
                if (!isMimetype || mustExist) ThrowError(PackageError::ConformanceViolation);
                // Creating the mimetype lifts the block, so later requests for other files get
                // past this check.
                conformanceStatus_ = 0;
            } else if (currentDir_->Entries().empty() && modifiedList_.empty() && !isMimetype) {
                ThrowError(PackageError::ConformanceViolation);
            }
        } else if (entryMap_.size() == 1 && !isMimetype) {
            ThrowError(PackageError::ConformanceViolation);
        }
    }
    if (ZipPkgEntryPtr entry = FindInMap(name)) {
        if (entry->GetType() != kEntryFile) ThrowError(PackageError::UnsupportedOperation);
        return entry->AsFile();
    }
    if (name.empty() || name.back() == '/') ThrowError(PackageError::BadArgument);
    ZpCentralDirEntryPtr record = currentDir_->FindShared(name);
    if (!record && mustExist) ThrowError(PackageError::EntryNotFound);
    // Checked only for names without a record, so old names in other encodings can still be
    // opened.
    if (!record) RefuseNameNotUtf8(name);
    boost::intrusive_ptr<ZipPkgFile> file(new ZipPkgFile(this, name));
    if (record) {
        file->AttachCurrentRecord(record);
    } else {
        // Any nonzero package default becomes 8, deflate; only 0 keeps new files stored.
        file->SetCompressionMethod(compressionMethod_ == 0 ? 0 : 8);
    }
    entryMap_[name] = file;
    if (!record) RegisterChanged(file.get());
    return IPkgFilePtr(file.get());
}

IPkgDirectoryPtr ZipPackage::GetDirectory(const IPkgDirectoryPtr& directory, const std::string& name,
                                          bool mustExist) {
    CheckOpen();
    return GetDirectory(JoinName(directory, name), mustExist);
}

IPkgDirectoryPtr ZipPackage::GetDirectory(const std::string& path, bool mustExist) {
    CheckOpen();
    std::string name = NormalizeName(path);
    // Directory entries are kept under names ending in a slash, so "docs" is looked up as "docs/".
    // Adding it before the length check makes the slash count towards the limit.
    if (name.back() != '/') name += '/';
    RefuseOverlongName(name);
    if (ZipPkgEntryPtr entry = FindInMap(name)) {
        if (entry->GetType() != kEntryDirectory) ThrowError(PackageError::UnsupportedOperation);
        return entry->AsDirectory();
    }
    ZpCentralDirEntryPtr record = currentDir_->FindShared(name);
    if (!record && mustExist) ThrowError(PackageError::EntryNotFound);
    if (!record) RefuseNameNotUtf8(name);
    // Unlike a new file, a new directory is not registered as changed here; merely asking for one
    // leaves the package unmodified.
    boost::intrusive_ptr<ZipPkgDirectory> directory(new ZipPkgDirectory(this, name));
    if (record) {
        directory->AttachCurrentRecord(record);
        directory->SetExisting();
    }
    entryMap_[name] = directory;
    return IPkgDirectoryPtr(directory.get());
}

IPkgDirectoryPtr ZipPackage::GetRootDirectory() {
    CheckOpen();
    return rootDirectory_;
}

}  // namespace pkg::zip
