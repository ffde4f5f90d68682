/*
 * Reads, edits and writes one central directory record with its name, extra field and comment.
 * Sizes and the local header offset are kept twice, as full 64-bit members and as narrow header
 * fields, and a narrow field of kMax32 means that the Zip64 block carries the value. An offset has
 * to be set before SetSizes, which builds that block from all three values. Date, time and the Mac
 * type and creator pass through the property manager, so Write takes them from there and leaves
 * the entry itself unchanged.
 */
#include "ZpCentralDirEntry.h"

#include "pkg/BasePkgHexStrings.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/PackageException.h"
#include "pkg/PkgPropertyMgr.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pkg::zip {
namespace {

void ReadExactly(IPkgFSFile& file, void* buffer, size_t count, PackageError error) {
    // An empty name, extra field or comment needs no read, and its buffer may have no storage
    // behind it.
    if (count == 0) return;
    if (file.Read(buffer, count) != count) ThrowIOError(error);
}

}  // namespace

std::vector<uint8_t> UnicodePathBlock(const std::string& name) {
    // A name near the length limit leaves no room in the extra field; the flag has to do.
    if (name.size() > kMax16 / 2) return {};
    // The fixed part is 9 bytes: id, size, a version byte of 1 and the CRC of the name. A name of
    // 3 bytes gives a stated size of 8 and a block of 12 bytes.
    std::vector<uint8_t> block(ZpExtraFieldHeader::kSize + 5);
    storeLE16(block.data(), kUnicodePathExtraId);
    storeLE16(block.data() + 2, static_cast<uint16_t>(5 + name.size()));
    block[4] = 1;
    storeLE32(block.data() + 5, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(name.data()),
                                                            static_cast<uInt>(name.size()))));
    block.insert(block.end(), name.begin(), name.end());
    return block;
}

std::array<uint8_t, 8> MacBytesFromText(const std::string& text) {
    std::array<uint8_t, 8> bytes{};
    // count limits the conversion to eight bytes; shorter text leaves the remaining bytes zero.
    size_t count = bytes.size();
    BasePkgHexStrings::Instance().TextToBytes(text, bytes.data(), &count);
    return bytes;
}

std::shared_ptr<ZpCentralDirEntry> ZpCentralDirEntry::MakeForWriting() {
    auto entry = std::make_shared<ZpCentralDirEntry>();
    entry->header.versionMadeBy = kVersionDefault;
    entry->header.versionNeeded = kVersionDefault;
    return entry;
}

// The file must stand at the start of a central header. Afterwards it stands behind the comment,
// which is where the next header begins, so a caller can read entries one after another without
// seeking.
void ZpCentralDirEntry::Read(IPkgFSFile& file, PkgPropertyMgr& properties) {
    std::array<uint8_t, ZpCentralDirHeader::kSize> fixed{};
    ReadExactly(file, fixed.data(), fixed.size(), PackageError::ShortCentralHeader);
    header.FromBytes(fixed);
    if (header.signature != kCentralHeaderSignature) ThrowIOError(PackageError::BadCentralSignature);
    name.assign(header.nameLength, '\0');
    ReadExactly(file, name.data(), name.size(), PackageError::CannotReadName);
    extra.assign(header.extraLength, 0);
    ReadExactly(file, extra.data(), extra.size(), PackageError::CannotReadExtra);
    comment.assign(header.commentLength, '\0');
    ReadExactly(file, comment.data(), comment.size(), PackageError::CannotReadComment);
    // The narrow values go in first as they are. ReadExtraField then replaces those that hold
    // kMax32, so it has to run after these lines.
    uncompressedSize = header.uncompressedSize;
    compressedSize = header.compressedSize;
    localHeaderOffset = header.localHeaderOffset;
    ReadExtraField(properties);
}

void ZpCentralDirEntry::ReadExtraField(PkgPropertyMgr& properties) {
    const size_t end = extra.size();
    // Walks the chain of blocks, each an id, a size and that many bytes. Fewer than four bytes
    // left cannot form a block header and end the walk.
    for (size_t at = 0; at + ZpExtraFieldHeader::kSize <= end;) {
        const uint16_t id = loadLE16(&extra[at]);
        const size_t dataSize = loadLE16(&extra[at + 2]);
        const size_t data = at + ZpExtraFieldHeader::kSize;
        // A block may claim more bytes than the extra field has, so its end is held to what is
        // there.
        const size_t dataEnd = std::min(end, data + dataSize);
        if (id == kZip64ExtraId) {
            size_t field = data;
            // The block has no labels: values appear in a fixed order, and only those whose narrow
            // field is kMax32. If just the compressed size is, the first eight bytes are the
            // compressed size. When the block ends too early, the narrow value stays in place.
            auto take = [&](uint32_t narrow, uint64_t& wide) {
                if (narrow != kMax32 || field + 8 > dataEnd) return;
                wide = loadLE64(&extra[field]);
                field += 8;
            };
            take(header.uncompressedSize, uncompressedSize);
            take(header.compressedSize, compressedSize);
            take(header.localHeaderOffset, localHeaderOffset);
        } else if (id == kMacExtraId && dataSize >= ZpMacExtra::kSize - ZpExtraFieldHeader::kSize &&
                   at + ZpMacExtra::kSize <= end) {
            ZpMacExtra mac;
            mac.FromData(&extra[at]);
            // Other block layouts may share this id, so only the one with the ZipIt tag is taken.
            if (mac.tag == ZpMacExtra::kTag) {
                // ReadEntries refuses this name as well, but only after the entry has been read,
                // which would be too late to keep the package's own properties from being changed
                // by the next statement.
                if (name == "/") ThrowError(PackageError::BadArgument);
                properties.SetInternal(name, kPropertyMacTypeCreator,
                                       BasePkgHexStrings::Instance().BytesToText(mac.typeAndCreator.data(),
                                                                                 mac.typeAndCreator.size()),
                                       true);
            }
        }
        // Uses the stated size, not the clamped one; a block that claims too much puts at beyond
        // the end and finishes the loop.
        at = data + dataSize;
    }
}

void ZpCentralDirEntry::SetName(const std::string& newName) {
    // The header has 16 bits for the length, so a longer name is refused before anything is
    // changed.
    if (newName.size() > kMax16) ThrowError(PackageError::BadArgument);
    name = newName;
    header.nameLength = static_cast<uint16_t>(name.size());
    // Names are UTF-8; without the flag, readers take bytes above 0x7F for an old DOS code page.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        header.flags &= static_cast<uint16_t>(~kFlagUtf8Name);
    } else {
        // The flag also makes ExtraForWriting add a Unicode path block when the extra field has
        // none.
        header.flags |= kFlagUtf8Name;
    }
}

void ZpCentralDirEntry::SetLocalHeaderOffset(uint64_t offset) {
    localHeaderOffset = offset;
    // Updates the narrow field but not the Zip64 block, so an offset that needs the block has to
    // be set before SetSizes runs.
    header.localHeaderOffset = NeedsZip64(offset) ? kMax32 : static_cast<uint32_t>(offset);
}

bool ZpCentralDirEntry::IsZip64() const {
    return NeedsZip64(uncompressedSize) || NeedsZip64(compressedSize) || NeedsZip64(localHeaderOffset);
}

void ZpCentralDirEntry::SetSizes(uint64_t uncompressed, uint64_t compressed) {
    // An empty file is marked as stored with no data, whatever method and compressed size the
    // caller had in mind.
    if (uncompressed == 0) {
        header.method = 0;
        compressed = 0;
    }
    uncompressedSize = uncompressed;
    compressedSize = compressed;
    // extra is left alone here; a Zip64 block from earlier is dropped by ExtraForWriting because
    // IsZip64() is now false.
    if (!IsZip64()) {
        header.uncompressedSize = static_cast<uint32_t>(uncompressed);
        header.compressedSize = static_cast<uint32_t>(compressed);
        header.localHeaderOffset = static_cast<uint32_t>(localHeaderOffset);
        header.versionMadeBy = header.versionNeeded = kVersionDefault;
        return;
    }
    std::vector<uint64_t> values;
    // Collects the values that do not fit, in the order in which the reader takes them, and marks
    // their narrow fields.
    auto place = [&](uint64_t value, uint32_t& field) {
        if (NeedsZip64(value)) {
            values.push_back(value);
            field = kMax32;
        } else {
            field = static_cast<uint32_t>(value);
        }
    };
    place(uncompressed, header.uncompressedSize);
    place(compressed, header.compressedSize);
    place(localHeaderOffset, header.localHeaderOffset);
    // Four header bytes and eight per collected value. A file of 5 GiB packed to 1 GiB at offset 0
    // has one such value, so the block is 12 bytes long and states a size of 8.
    extra.assign(ZpExtraFieldHeader::kSize + 8 * values.size(), 0);
    storeLE16(extra.data(), kZip64ExtraId);
    storeLE16(extra.data() + 2, static_cast<uint16_t>(8 * values.size()));
    for (size_t i = 0; i < values.size(); ++i) storeLE64(extra.data() + 4 + 8 * i, values[i]);
    header.extraLength = static_cast<uint16_t>(extra.size());
    header.versionMadeBy = header.versionNeeded = kVersionZip64;
}

// The extra field as it goes out: the Zip64 block refilled or left out, the ZipIt block rebuilt from
// the entry's property, every other block unchanged. The length written always matches the bytes.
std::vector<uint8_t> ZpCentralDirEntry::ExtraForWriting(const std::string& macText) const {
    std::vector<uint8_t> out;
    bool macWritten = false;
    bool unicodePathWritten = false;
    const size_t end = extra.size();
    size_t at = 0;
    for (; at + ZpExtraFieldHeader::kSize <= end;) {
        const uint16_t id = loadLE16(&extra[at]);
        const size_t dataSize = loadLE16(&extra[at + 2]);
        const size_t blockEnd = std::min(end, at + ZpExtraFieldHeader::kSize + dataSize);
        if (id == kZip64ExtraId) {
            if (IsZip64()) {
                // Filled in a copy, since the method is const and extra must stay as it is.
                std::vector<uint8_t> block(extra.begin() + at, extra.begin() + blockEnd);
                size_t field = ZpExtraFieldHeader::kSize;
                // The counterpart of take in ReadExtraField: same order, same test on the narrow
                // field, and nothing is written past the block's end.
                auto fill = [&](uint32_t narrow, uint64_t wide) {
                    if (narrow != kMax32 || field + 8 > block.size()) return;
                    storeLE64(&block[field], wide);
                    field += 8;
                };
                fill(header.uncompressedSize, uncompressedSize);
                fill(header.compressedSize, compressedSize);
                fill(header.localHeaderOffset, localHeaderOffset);
                out.insert(out.end(), block.begin(), block.end());
            }
        } else if (id == kMacExtraId) {
            // The first Mac block is replaced where it stands, and further ones are left out. With
            // no property text the block disappears from the output.
            if (!macWritten && !macText.empty()) {
                ZpMacExtra mac;
                mac.typeAndCreator = MacBytesFromText(macText);
                const auto bytes = mac.ToBytes();
                out.insert(out.end(), bytes.begin(), bytes.end());
            }
            macWritten = true;
        } else {
            // A Unicode path block already there is copied as it is and keeps a second one from
            // being added at the end.
            unicodePathWritten = unicodePathWritten || id == kUnicodePathExtraId;
            out.insert(out.end(), extra.begin() + at, extra.begin() + blockEnd);
        }
        // blockEnd never exceeds end, so after the loop at is below end only when one to three
        // stray bytes remain.
        at = blockEnd;
    }
    // A cut-off trailing block header is kept as it was read.
    if (at < end) out.insert(out.end(), extra.begin() + at, extra.end());
    // The property is set but the extra field had no Mac block to replace, so one is appended.
    if (!macWritten && !macText.empty()) {
        ZpMacExtra mac;
        mac.typeAndCreator = MacBytesFromText(macText);
        const auto bytes = mac.ToBytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    if ((header.flags & kFlagUtf8Name) && !unicodePathWritten) {
        const auto block = UnicodePathBlock(name);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

void ZpCentralDirEntry::Write(IPkgFSFile& file, PkgPropertyMgr& properties) const {
    // Works on a copy so that the values from the properties do not change the entry.
    ZpCentralDirHeader out = header;
    std::string macText;
    // The key "/" belongs to the package and not to an entry, so such a record, like one without a
    // name, keeps its header's date and time.
    if (!name.empty() && name != "/") {
        const auto& hex = BasePkgHexStrings::Instance();
        const std::string date = properties.GetInternal(name, kPropertyDate);
        const std::string time = properties.GetInternal(name, kPropertyTime);
        // The text has the low byte first, as ReadEntries stored it with ToText16: "215A" becomes
        // 0x5A21. An empty property leaves the header's value in force.
        if (!date.empty()) out.date = hex.ToNumber16(date);
        if (!time.empty()) out.time = hex.ToNumber16(time);
        macText = properties.GetInternal(name, kPropertyMacTypeCreator);
    }
    const std::vector<uint8_t> extraOut = ExtraForWriting(macText);
    // Blocks added on the way out can push the extra field past what the 16-bit length can state;
    // checking before the cast keeps the length from wrapping.
    if (extraOut.size() > kMax16) ThrowError(PackageError::BadArgument);
    // The lengths come from the bytes about to be written, not from the stored header, whose
    // numbers may be out of date. A wrong length would make a reader miss the next header.
    out.extraLength = static_cast<uint16_t>(extraOut.size());
    out.nameLength = static_cast<uint16_t>(name.size());
    out.commentLength = static_cast<uint16_t>(comment.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(ZpCentralDirHeader::kSize + name.size() + extraOut.size() + comment.size());
    const auto fixed = out.ToBytes();
    bytes.insert(bytes.end(), fixed.begin(), fixed.end());
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), extraOut.begin(), extraOut.end());
    bytes.insert(bytes.end(), comment.begin(), comment.end());
    file.Write(bytes.data(), bytes.size());
}

}  // namespace pkg::zip
