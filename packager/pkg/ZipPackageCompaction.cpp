// Compaction at commit: the records a package keeps are copied in file order into a new file, so the
// bytes of replaced and removed entries stay behind.
#include "ByteOrder.h"
#include "ZipPackage.h"
#include "ZpLocalFileEntry.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"

#include <algorithm>
#include <vector>

namespace pkg::zip {
namespace {

constexpr size_t kCopyChunk = 1 << 16;

bool HasZip64Block(const std::vector<uint8_t>& extra) {
    for (size_t at = 0; at + 4 <= extra.size(); at += 4 + loadLE16(&extra[at + 2])) {
        if (loadLE16(&extra[at]) == kZip64ExtraId) return true;
    }
    return false;
}

// The bytes of one record in the file: local header, name, extra field, data and the data
// descriptor that may follow, with or without its signature.
uint64_t RecordLength(IPkgFSFile& file, const ZpCentralDirEntry& record) {
    file.Seek(static_cast<int64_t>(record.localHeaderOffset), kSeekSet);
    ZpLocalFileEntry local;
    local.Read(file);
    std::vector<uint8_t> extra(local.header.extraLength);
    if (!extra.empty() && file.Read(extra.data(), extra.size()) != extra.size())
        ThrowIOError(PackageError::CannotReadExtra);
    const uint64_t length = local.DataOffset(0) + record.compressedSize;
    if (!(local.header.flags & kFlagDataDescriptor)) return length;
    file.Seek(static_cast<int64_t>(record.localHeaderOffset + length), kSeekSet);
    uint8_t signature[4] = {};
    const bool signed_ = file.Read(signature, sizeof signature) == sizeof signature &&
                         loadLE32(signature) == kDataDescriptorSignature;
    const uint64_t descriptor = HasZip64Block(extra) ? ZpDataDescriptor::kZip64Size : ZpDataDescriptor::kSize;
    return length + descriptor - (signed_ ? 0 : sizeof signature);
}

}  // namespace

std::vector<std::pair<ZpCentralDirEntryPtr, uint64_t>> ZipPackage::CopyLiveRecords(IPkgFSFile& from,
                                                                                   IPkgFSFile& to) {
    std::vector<ZpCentralDirEntryPtr> records = updateDir_->Entries();
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return a->localHeaderOffset < b->localHeaderOffset;
    });
    std::vector<uint64_t> places;
    places.reserve(records.size());
    std::vector<char> chunk(kCopyChunk);
    uint64_t at = 0;
    for (const ZpCentralDirEntryPtr& record : records) {
        const uint64_t length = RecordLength(from, *record);
        from.Seek(static_cast<int64_t>(record->localHeaderOffset), kSeekSet);
        for (uint64_t left = length; left > 0;) {
            const size_t count = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
            if (from.Read(chunk.data(), count) != count) ThrowIOError(PackageError::ReadFailed);
            to.Write(chunk.data(), count);
            left -= count;
        }
        places.push_back(at);
        at += length;
    }
    // Records move only once every byte was copied, so a failed copy leaves them as they were.
    std::vector<std::pair<ZpCentralDirEntryPtr, uint64_t>> moved;
    moved.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        moved.emplace_back(records[i], records[i]->localHeaderOffset);
        records[i]->SetLocalHeaderOffset(places[i]);
    }
    return moved;
}

}  // namespace pkg::zip
