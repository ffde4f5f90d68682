/*
 * Finds, loads, edits and writes a package's central directory. Read locates the end record from
 * the back of the file, turns to the Zip64 records if the narrow fields call for them, and then
 * loads the entries from the offset found. entries_ keeps the file order and may hold several
 * records of one name, while index_ points to the first of each; additions and removals must keep
 * the two in step. Write goes the other way: entries first, then the end records, whose offset and
 * size are measured from the file position.
 */
#include "ZpCentralDir.h"

#include "pkg/BasePkgHexStrings.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"
#include "pkg/PkgPropertyMgr.h"

#include <algorithm>
#include <cstring>

namespace pkg::zip {
namespace {

// The largest entry count that ReadEntries accepts.
constexpr uint64_t kMaxEntries = 0x1FFFFFFF;
// Each step of the search reads up to this many bytes and moves back three fewer, 4093 for a full
// window.
constexpr int64_t kSearchWindow = 4096;

bool IsEndSignature(const uint8_t* p) { return loadLE32(p) == kEndOfCentralDirSignature; }

}  // namespace

// The pointer is borrowed; the caller must not free it, and needs FindShared to keep the entry
// beyond its removal.
ZpCentralDirEntry* ZpCentralDir::FindEntry(const std::string& name) const { return FindShared(name).get(); }

ZpCentralDirEntryPtr ZpCentralDir::FindShared(const std::string& name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

uint64_t ZpCentralDir::DataLimit(uint64_t localHeaderOffset) const {
    // The method is const but fills a cache. AddEntry and RemoveRecord clear the flag, and the
    // next call sorts the offsets again, so many lookups in a row cost one sort.
    if (!offsetsSorted_) {
        sortedOffsets_.clear();
        sortedOffsets_.reserve(entries_.size());
        for (const auto& entry : entries_) sortedOffsets_.push_back(entry->localHeaderOffset);
        std::sort(sortedOffsets_.begin(), sortedOffsets_.end());
        offsetsSorted_ = true;
    }
    // A directory lying before the entry cannot bound its data, so then there is no limit unless
    // another local header follows.
    uint64_t limit = offset_ > localHeaderOffset ? offset_ : UINT64_MAX;
    // upper_bound looks for a strictly larger offset, so the entry itself, or a second record
    // sharing its local header, does not end the data at once. With headers at 0 and 500 and the
    // directory at 900, offset 0 gives 500 and offset 500 gives 900.
    const auto next = std::upper_bound(sortedOffsets_.begin(), sortedOffsets_.end(), localHeaderOffset);
    if (next != sortedOffsets_.end()) limit = std::min(limit, *next);
    return limit;
}

void ZpCentralDir::AddEntry(const ZpCentralDirEntryPtr& entry) {
    offsetsSorted_ = false;
    entries_.push_back(entry);
    // emplace leaves an existing key alone, so with duplicate names the earliest record stays the
    // one that lookups return.
    index_.emplace(entry->name, entry);
    ++totalEntries_;
}

void ZpCentralDir::Reindex(const std::string& name) {
    // The old mapping has to go first, since emplace would not replace it. The scan then makes the
    // earliest remaining record of that name the new target, or leaves the name out if there is
    // none.
    index_.erase(name);
    for (const auto& entry : entries_) {
        if (entry->name == name) {
            index_.emplace(name, entry);
            return;
        }
    }
}

void ZpCentralDir::RemoveEntry(const std::string& name) { RemoveRecord(FindEntry(name)); }

// record may be null but must otherwise point to a live entry, because its name is read before the
// search. Comparing by address removes the intended one among records of the same name.
void ZpCentralDir::RemoveRecord(const ZpCentralDirEntry* record) {
    // Every record held is reachable by its name's index entry, so an unknown name needs no search.
    if (!record || index_.find(record->name) == index_.end()) return;
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == record; });
    if (found == entries_.end()) return;
    // Copied because erasing may free the record: a duplicate that index_ does not point to can
    // have its last owner in entries_.
    const std::string name = record->name;
    offsetsSorted_ = false;
    entries_.erase(found);
    --totalEntries_;
    Reindex(name);
}

void ZpCentralDir::Read(IPkgFSFile& file, PkgPropertyMgr& properties) {
    FindEndRecord(file, properties);
    // Any one of these all-ones values may be a marker that the true number is in the Zip64
    // records.
    if (totalEntries_ == kMax16 || size_ == kMax32 || offset_ == kMax32) {
        // A count of exactly 65,535 fits the end record, so writers may leave the Zip64 records
        // out; the end record's values then stand when its directory can hold that many headers.
        const bool countFits = totalEntries_ == kMax16 && size_ != kMax32 && offset_ != kMax32 &&
                               size_ >= kMax16 * ZpCentralDirHeader::kSize;
        // Reaching 65,535 headers takes at least 65,535 * 46 = 3,014,610 bytes of directory. With
        // less than that, or with a marker in size or offset, the Zip64 records are required and
        // their absence is an error.
        if (!countFits || HasZip64Locator(file)) ReadZip64EndRecords(file);
    }
    ReadEntries(file, properties);
}

void ZpCentralDir::FindEndRecord(IPkgFSFile& file, PkgPropertyMgr& properties) {
    if (!file.IsSeekable()) ThrowIOError(PackageError::CannotReadEndRecord);
    file.Seek(0, kSeekEnd);
    // Too short to hold an end record: whatever its first bytes say, this is no package.
    if (file.Tell() < static_cast<int64_t>(ZpEndOfCentralDir::kSize)) ThrowError(PackageError::NotAPackage);
    // Without an archive comment the end record is exactly the last 22 bytes, so that place is
    // tried before any search.
    file.Seek(-static_cast<int64_t>(ZpEndOfCentralDir::kSize), kSeekEnd);
    int64_t position = file.Tell();
    std::array<uint8_t, ZpEndOfCentralDir::kSize> record{};
    if (file.Read(record.data(), record.size()) != record.size())
        ThrowIOError(PackageError::CannotReadEndRecord);
    int64_t recordAt = position;
    if (!IsEndSignature(record.data())) {
        // Windows overlap by 3 bytes, so a signature across a window boundary is still seen.
        std::vector<uint8_t> window(kSearchWindow);
        bool found = false;
        while (!found) {
            // In a file of 10,022 bytes position starts at 10,000. The first window covers 5,907
            // to 10,002 and the second 1,814 to 5,909, so the two share three bytes.
            const int64_t length = position < kSearchWindow ? position : kSearchWindow;
            if (position < 4) ThrowError(PackageError::CannotFindEndRecord);
            position -= length - 3;
            file.Seek(position, kSeekSet);
            if (file.Read(window.data(), static_cast<size_t>(length)) != static_cast<size_t>(length))
                ThrowIOError(PackageError::CannotReadEndRecord);
            // Going backwards finds the signature nearest the end of the file first.
            for (int64_t n = length - 4; n >= 0; --n) {
                if (!IsEndSignature(&window[static_cast<size_t>(n)])) continue;
                const size_t inWindow =
                    static_cast<size_t>(std::min<int64_t>(ZpEndOfCentralDir::kSize, length - n));
                // The record may run past the window. The file stands just behind the window after
                // the read, so the rest follows directly: a signature in the window's last 4 bytes
                // leaves 18 more to read.
                std::memcpy(record.data(), &window[static_cast<size_t>(n)], inWindow);
                if (file.Read(record.data() + inWindow, record.size() - inWindow) != record.size() - inWindow)
                    ThrowIOError(PackageError::CannotReadEndRecord);
                recordAt = position + n;
                found = true;
                break;
            }
        }
        end_.FromBytes(record);
        if (end_.commentLength != 0) {
            file.Seek(recordAt + static_cast<int64_t>(ZpEndOfCentralDir::kSize), kSeekSet);
            std::string comment(end_.commentLength, '\0');
            if (file.Read(comment.data(), comment.size()) != comment.size())
                ThrowIOError(PackageError::CannotReadComment);
            // The comment is cut at its first zero byte; without one, find returns npos and substr
            // keeps it all.
            comment_ = comment.substr(0, comment.find('\0'));
            properties.SetInternal("/", kPropertyArchiveComment, comment_, true);
        }
    } else {
        // The record fills the last 22 bytes, so there is no room for a comment behind it.
        end_.FromBytes(record);
    }
    totalEntries_ = end_.totalEntries;
    size_ = end_.centralDirSize;
    offset_ = end_.centralDirOffset;
}

void ZpCentralDir::ReadZip64Locator(IPkgFSFile& file) {
    if (!file.IsSeekable()) ThrowIOError(PackageError::CannotReadZip64Locator);
    // The locator sits directly before the end record: 20 + 22 = 42 bytes from the end of the
    // file, plus the comment. end_ must therefore have been read already.
    const int64_t back =
        static_cast<int64_t>(ZpZip64EndLocator::kSize + ZpEndOfCentralDir::kSize) + end_.commentLength;
    std::array<uint8_t, ZpZip64EndLocator::kSize> locator{};
    file.Seek(0, kSeekEnd);
    // A locator that would lie before the file's start cannot exist.
    if (file.Tell() < back) ThrowIOError(PackageError::CannotReadZip64Locator);
    file.Seek(-back, kSeekEnd);
    if (file.Read(locator.data(), locator.size()) != locator.size())
        ThrowIOError(PackageError::CannotReadZip64Locator);
    locator_.FromBytes(locator);
}

bool ZpCentralDir::HasZip64Locator(IPkgFSFile& file) {
    // Here a missing locator is an answer and not an error, so the package exceptions of the read
    // are turned into false.
    try {
        ReadZip64Locator(file);
    } catch (const PackageException&) {
        return false;
    }
    return locator_.signature == kZip64LocatorSignature;
}

void ZpCentralDir::ReadZip64EndRecords(IPkgFSFile& file) {
    ReadZip64Locator(file);
    if (locator_.signature != kZip64LocatorSignature) ThrowIOError(PackageError::BadZip64LocatorSignature);
    // Seek takes a signed offset, and a larger value would turn negative in the cast.
    if (locator_.zip64EndOffset > static_cast<uint64_t>(INT64_MAX))
        ThrowIOError(PackageError::CannotReadZip64EndRecord);
    file.Seek(static_cast<int64_t>(locator_.zip64EndOffset), kSeekSet);
    std::array<uint8_t, ZpZip64EndOfCentralDir::kSize> record{};
    if (file.Read(record.data(), record.size()) != record.size())
        ThrowIOError(PackageError::CannotReadZip64EndRecord);
    zip64End_.FromBytes(record);
    if (zip64End_.signature != kZip64EndSignature) ThrowIOError(PackageError::BadZip64EndRecordSignature);
    // All three values are taken from the Zip64 record, not just those whose narrow field held a
    // marker.
    totalEntries_ = zip64End_.totalEntries;
    size_ = zip64End_.centralDirSize;
    offset_ = zip64End_.centralDirOffset;
}

void ZpCentralDir::ReadEntries(IPkgFSFile& file, PkgPropertyMgr& properties) {
    if ((totalEntries_ >> 32) != 0 || (totalEntries_ & 0xFFFFFFFF) > kMaxEntries)
        ThrowIOError(PackageError::TooManyEntries);
    const uint64_t count = totalEntries_;
    // Reserve no more than the file could hold, so a damaged count cannot exhaust memory before the
    // short read that it leads to reports the damage.
    file.Seek(0, kSeekEnd);
    const uint64_t fileSize = static_cast<uint64_t>(file.Tell());
    entries_.reserve(static_cast<size_t>(std::min(count, fileSize / ZpCentralDirHeader::kSize) + 10));
    if (offset_ > static_cast<uint64_t>(INT64_MAX)) ThrowIOError(PackageError::ShortCentralHeader);
    file.Seek(static_cast<int64_t>(offset_), kSeekSet);
    const auto& hex = BasePkgHexStrings::Instance();
    // AddEntry counts every record it takes, so the counter starts from zero while count keeps the
    // expected number.
    totalEntries_ = 0;
    for (uint64_t i = 0; i < count; ++i) {
        auto entry = std::make_shared<ZpCentralDirEntry>();
        entry->Read(file, properties);
        // The key "/" holds the properties of the package as a whole, such as its comment, and an
        // entry of that name would overwrite them.
        if (entry->name == "/") ThrowError(PackageError::BadArgument);
        AddEntry(entry);
        properties.SetInternal(entry->name, kPropertyDate, hex.ToText16(entry->header.date), true);
        properties.SetInternal(entry->name, kPropertyTime, hex.ToText16(entry->header.time), true);
    }
}

void ZpCentralDir::Write(IPkgFSFile& file, PkgPropertyMgr& properties) {
    // The directory begins wherever the file stands, so the entries' data must have been written
    // before.
    offset_ = static_cast<uint64_t>(file.Tell());
    for (const auto& entry : entries_) entry->Write(file, properties);
    const uint64_t endAt = static_cast<uint64_t>(file.Tell());
    size_ = endAt - offset_;
    totalEntries_ = entries_.size();
    // The comment comes from the package's property, not from comment_, so a change to the
    // property reaches the file.
    WriteEndRecords(file, properties.GetInternal("/", kPropertyArchiveComment));
}

void ZpCentralDir::WriteEndRecords(IPkgFSFile& file, const std::string& comment) {
    // 65,535 entries already need Zip64, since that count in the end record is the marker itself;
    // 65,534 is the highest plain one.
    const bool zip64 = totalEntries_ > 0xFFFE || NeedsZip64(size_) || NeedsZip64(offset_);
    end_ = ZpEndOfCentralDir{};
    if (zip64) {
        zip64End_ = ZpZip64EndOfCentralDir{};
        // end_ is still blank here, so this just sets the record size and version; the real 64-bit
        // values follow below.
        zip64End_.FillFrom(end_);
        zip64End_.entriesOnDisk = zip64End_.totalEntries = totalEntries_;
        zip64End_.centralDirSize = size_;
        zip64End_.centralDirOffset = offset_;
        locator_ = ZpZip64EndLocator{};
        // Must be taken before the Zip64 record is written, as it is the place where that record
        // starts.
        locator_.zip64EndOffset = static_cast<uint64_t>(file.Tell());
        locator_.totalDisks = 1;
        const auto record = zip64End_.ToBytes();
        file.Write(record.data(), record.size());
        const auto locator = locator_.ToBytes();
        file.Write(locator.data(), locator.size());
    }
    end_.entriesOnDisk = end_.totalEntries =
        totalEntries_ > 0xFFFE ? kMax16 : static_cast<uint16_t>(totalEntries_);
    // Only the values that do not fit become markers; the others keep their real number even in a
    // Zip64 package.
    end_.centralDirSize = NeedsZip64(size_) ? kMax32 : static_cast<uint32_t>(size_);
    end_.centralDirOffset = NeedsZip64(offset_) ? kMax32 : static_cast<uint32_t>(offset_);
    end_.commentLength = static_cast<uint16_t>(comment.size());
    const auto record = end_.ToBytes();
    file.Write(record.data(), record.size());
    if (!comment.empty()) file.Write(comment.data(), end_.commentLength);
    comment_ = comment;
}

}  // namespace pkg::zip
