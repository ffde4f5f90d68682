/*
 * Reads, builds and writes the header that stands in front of an entry's data. BuildFrom copies a
 * central record into a new header and lays out the extra field in the order Zip64, Mac, Unicode
 * path. Write then patches date, time and Zip64 sizes into that layout and puts everything out in
 * one call. As Write never changes the lengths of name and extra field, a header can be written
 * again over itself once the sizes are known.
 */
#include "ZpLocalFileEntry.h"

#include "ZpCentralDirEntry.h"
#include "pkg/BasePkgHexStrings.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"
#include "pkg/PkgPropertyMgr.h"

namespace pkg::zip {

void ZpLocalFileEntry::Read(IPkgFSFile& file) {
    std::array<uint8_t, ZpLocalFileHeader::kSize> fixed{};
    if (file.Read(fixed.data(), fixed.size()) != fixed.size()) ThrowIOError(PackageError::ShortLocalHeader);
    header.FromBytes(fixed);
    if (header.signature != kLocalHeaderSignature) ThrowIOError(PackageError::BadLocalSignature);
    name.assign(header.nameLength, '\0');
    if (!name.empty() && file.Read(name.data(), name.size()) != name.size())
        ThrowIOError(PackageError::CannotReadName);
    // Widened from the 32-bit fields alone: the extra field is not read, so a size held in a Zip64
    // block does not arrive here.
    uncompressedSize = header.uncompressedSize;
    compressedSize = header.compressedSize;
}

std::unique_ptr<ZpLocalFileEntry> ZpLocalFileEntry::BuildFrom(const ZpCentralDirEntry& central,
                                                              const std::string& macText) {
    auto local = std::make_unique<ZpLocalFileEntry>();
    const ZpCentralDirHeader& c = central.header;
    ZpLocalFileHeader& h = local->header;
    h.versionNeeded = c.versionNeeded;
    h.flags = c.flags;
    h.method = c.method;
    h.time = c.time;
    h.date = c.date;
    h.crc = c.crc;
    h.compressedSize = c.compressedSize;
    h.uncompressedSize = c.uncompressedSize;
    h.nameLength = static_cast<uint16_t>(central.name.size());
    local->name = central.name;
    local->uncompressedSize = central.uncompressedSize;
    local->compressedSize = central.compressedSize;
    // One large size is enough, and the block then carries both.
    local->zip64 = NeedsZip64(central.uncompressedSize) || NeedsZip64(central.compressedSize);
    if (local->zip64) {
        ZpZip64Extra block;
        block.uncompressedSize = central.uncompressedSize;
        block.compressedSize = central.compressedSize;
        const auto bytes = block.ToBytes();
        // The Zip64 block goes in first, so its offset is 0; Write relies on it to overwrite the
        // block.
        local->zip64Offset = 0;
        local->extra.insert(local->extra.end(), bytes.begin(), bytes.end());
        h.compressedSize = h.uncompressedSize = kMax32;
    }
    if (!macText.empty()) {
        ZpMacExtra mac;
        mac.typeAndCreator = MacBytesFromText(macText);
        const auto bytes = mac.ToBytes();
        local->extra.insert(local->extra.end(), bytes.begin(), bytes.end());
    }
    if (h.flags & kFlagUtf8Name) {
        const auto block = UnicodePathBlock(central.name);
        local->extra.insert(local->extra.end(), block.begin(), block.end());
    }
    // Must come after the last block is appended, because DataOffset adds this length to find the
    // data.
    h.extraLength = static_cast<uint16_t>(local->extra.size());
    return local;
}

void ZpLocalFileEntry::Write(IPkgFSFile& file, PkgPropertyMgr& properties) {
    // An empty property leaves the header's own date or time standing.
    if (!name.empty() && name != "/") {
        const auto& hex = BasePkgHexStrings::Instance();
        const std::string date = properties.GetInternal(name, kPropertyDate);
        const std::string time = properties.GetInternal(name, kPropertyTime);
        if (!date.empty()) header.date = hex.ToNumber16(date);
        if (!time.empty()) header.time = hex.ToNumber16(time);
    }
    if (zip64) {
        ZpZip64Extra block;
        block.uncompressedSize = uncompressedSize;
        block.compressedSize = compressedSize;
        const auto bytes = block.ToBytes();
        // Overwrites the block instead of appending, so extraLength stays right and the data does
        // not move.
        std::copy(bytes.begin(), bytes.end(), extra.begin() + zip64Offset);
    }
    std::vector<uint8_t> bytes;
    const auto fixed = header.ToBytes();
    bytes.insert(bytes.end(), fixed.begin(), fixed.end());
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    file.Write(bytes.data(), bytes.size());
}

}  // namespace pkg::zip
