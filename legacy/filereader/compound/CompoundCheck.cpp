#include "tscompound/CompoundCheck.h"

#include "CompoundFileBytes.h"
#include "CompoundHeader.h"
#include "DirectoryWalk.h"
#include "KnownEntries.h"
#include "SectorChains.h"
#include "byteorder/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace tscompound {

namespace {

using byteorder::loadLE32;
using layout::EntryType;

// Offsets and sizes past 4 GB never reach the storage calls.
constexpr uint64_t kFourGigabytes = uint64_t{1} << 32;
constexpr uint32_t kMiniSectorSize = uint32_t{1} << layout::kMiniSectorShift;
// The directory is read whole into memory. 131,072 entries are far more than
// any document holds (five or so for each embedded object), and a directory
// chain longer than that, across a file of gigabytes, is damage: it would
// only exhaust the 32-bit process.
constexpr uint64_t kDirectoryLimit = uint64_t{16} << 20;
constexpr uint32_t kWholeChain = UINT32_MAX;

uint32_t sectorsFor(uint64_t bytes, uint32_t sectorSize) {
    return static_cast<uint32_t>((bytes + sectorSize - 1) / sectorSize);
}

class Checker {
public:
    explicit Checker(const std::wstring& path) : file_(path) {}

    CompoundCheck run() {
        CompoundCheck check;
        check.damage = checkStructure();
        if (check.damage != CompoundDamage::None) return check;
        places_ = entryPlaces(entries_);
        check.damage = checkEntryKinds(entries_, places_, check.leftOut, leftOutHere_);
        if (check.damage == CompoundDamage::None) check.damage = checkStreams(check.leftOut);
        if (!check.sound()) check.leftOut.clear();
        return check;
    }

private:
    CompoundDamage checkStructure() {
        if (!file_.opened()) return CompoundDamage::Unreadable;
        uint8_t headerBytes[layout::kHeaderSize] = {};
        if (!file_.readPadded(0, headerBytes, sizeof headerBytes) ||
            std::memcmp(headerBytes, layout::kSignature, sizeof layout::kSignature) != 0)
            return CompoundDamage::NotCompound;
        if (file_.length() >= kFourGigabytes) return CompoundDamage::TooLarge;
        if (file_.length() < sizeof headerBytes) return CompoundDamage::Header;
        const std::optional<CompoundHeader> header = parseCompoundHeader(headerBytes);
        if (!header) return CompoundDamage::Header;
        header_ = *header;
        // Sector n starts at (n + 1) sector sizes, behind the header's sector;
        // a sector the file cuts short reads with zeros, as the platform reads it.
        big_.emplace(static_cast<uint32_t>((file_.length() - 1) / header_.sectorSize()));
        if (!loadSectorTable()) return CompoundDamage::SectorTables;
        std::vector<uint8_t> directory;
        if (!readChain(header_.firstDirectorySector, directory,
                       static_cast<uint32_t>(kDirectoryLimit / header_.sectorSize())))
            return CompoundDamage::Directory;
        if (const CompoundDamage damage = walkDirectory(directory, entries_); damage != CompoundDamage::None)
            return damage;
        return loadMiniStream();
    }

    // The sector table, from the sectors the header and the sector-table
    // index name; each must be in the file and named once.
    bool loadSectorTable() {
        const uint32_t sectors = big_->sectors();
        const uint32_t perIndexSector = header_.sectorSize() / 4 - 1;
        if (header_.fatSectors > sectors || header_.difatSectors > sectors) return false;
        if (header_.fatSectors > layout::kHeaderDifatCount + uint64_t{header_.difatSectors} * perIndexSector)
            return false;
        std::vector<uint32_t> tableSectors(header_.headerDifat,
                                           header_.headerDifat +
                                               std::min(header_.fatSectors, layout::kHeaderDifatCount));
        std::vector<uint8_t> bytes(header_.sectorSize());
        uint32_t indexSector = header_.firstDifatSector;
        for (uint32_t i = 0; i < header_.difatSectors; ++i) {
            if (!big_->take(indexSector) || !readSector(indexSector, bytes.data())) return false;
            for (uint32_t k = 0; k < perIndexSector && tableSectors.size() < header_.fatSectors; ++k)
                tableSectors.push_back(loadLE32(bytes.data() + 4 * k));
            indexSector = loadLE32(bytes.data() + 4 * perIndexSector);
        }
        std::vector<uint32_t> next;
        for (const uint32_t sector : tableSectors) {
            if (!big_->take(sector) || !readSector(sector, bytes.data())) return false;
            appendWords(bytes, sectors, next);
        }
        big_->setNext(std::move(next));
        return true;
    }

    // The root entry's stream holds the mini sectors, and the mini-sector
    // table's chain their next numbers; the platform walks both when it opens
    // the file, whatever their sizes.
    CompoundDamage loadMiniStream() {
        const ReachedEntry& root = entries_.front();
        const uint64_t size = sizeOf(root);
        if (size >= kFourGigabytes) return CompoundDamage::StreamSize;
        std::vector<uint32_t> chain;
        if (!big_->takeChain(root.startSector, chain)) return CompoundDamage::StreamChain;
        if (uint64_t{chain.size()} * header_.sectorSize() < size) return CompoundDamage::StreamSize;
        // The platform reads only whole mini sectors of it: a stream in a
        // last one cut short would read short of its own size.
        if (size % kMiniSectorSize != 0) return CompoundDamage::MiniStreamSize;
        mini_.emplace(sectorsFor(size, kMiniSectorSize));
        std::vector<uint8_t> table;
        if (!readChain(header_.firstMiniFatSector, table, kWholeChain,
                       sectorsFor(uint64_t{mini_->sectors()} * 4, header_.sectorSize())))
            return CompoundDamage::SectorTables;
        std::vector<uint32_t> next;
        appendWords(table, mini_->sectors(), next);
        mini_->setNext(std::move(next));
        return CompoundDamage::None;
    }

    // Streams the rest of the file needs first, so that an embedded object's
    // damaged stream is the one found wanting where two claim a sector. What
    // is left out already is never opened, and not checked.
    CompoundDamage checkStreams(std::vector<LeftOutStream>& leftOut) {
        for (const bool leavable : {false, true}) {
            for (size_t i = 0; i < entries_.size(); ++i) {
                const ReachedEntry& entry = entries_[i];
                if (entry.type != EntryType::Stream || leftOutHere_[i]) continue;
                // A stream of an embedded object, the pool's list of hyperlinks aside.
                if ((places_[i] == EntryPlace::ObjectPart) != leavable) continue;
                const CompoundDamage damage = streamDamage(entry);
                if (damage == CompoundDamage::None) continue;
                if (!leavable) return damage;
                leftOut.push_back({entries_[entry.parent].name, entry.name, damage});
            }
        }
        return CompoundDamage::None;
    }

    CompoundDamage streamDamage(const ReachedEntry& entry) {
        const uint64_t size = sizeOf(entry);
        if (size >= kFourGigabytes || size > file_.length()) return CompoundDamage::StreamSize;
        // An empty stream is never read, and the platform walks no chain for it.
        if (size == 0) return CompoundDamage::None;
        const bool mini = size < layout::kMiniStreamCutoff;
        SectorChains& chains = mini ? *mini_ : *big_;
        const uint32_t sectorSize = mini ? kMiniSectorSize : header_.sectorSize();
        std::vector<uint32_t> chain;
        if (!chains.takeChain(entry.startSector, chain)) return CompoundDamage::StreamChain;
        if (uint64_t{chain.size()} * sectorSize >= size) return CompoundDamage::None;
        chains.giveBack(chain);
        return CompoundDamage::StreamSize;
    }

    uint64_t sizeOf(const ReachedEntry& entry) const {
        return header_.sizesHave32Bits() ? static_cast<uint32_t>(entry.size) : entry.size;
    }

    bool readSector(uint32_t sector, uint8_t* into) const {
        return file_.readPadded((uint64_t{sector} + 1) * header_.sectorSize(), into, header_.sectorSize());
    }

    // The bytes of the first `wanted` sectors of the chain from `start`, its
    // sectors taken; false also when the chain is longer than `limit` sectors.
    bool readChain(uint32_t start, std::vector<uint8_t>& bytes, uint32_t limit,
                   uint32_t wanted = kWholeChain) {
        std::vector<uint32_t> chain;
        if (!big_->takeChain(start, chain, limit)) return false;
        const size_t read = std::min<size_t>(chain.size(), wanted);
        bytes.assign(read * header_.sectorSize(), 0);
        for (size_t i = 0; i < read; ++i)
            if (!readSector(chain[i], bytes.data() + i * header_.sectorSize())) return false;
        return true;
    }

    // The little-endian words of the bytes, as long as the table needs more.
    static void appendWords(const std::vector<uint8_t>& bytes, uint32_t wanted,
                            std::vector<uint32_t>& words) {
        for (size_t at = 0; at + 4 <= bytes.size() && words.size() < wanted; at += 4)
            words.push_back(loadLE32(bytes.data() + at));
    }

    CompoundFileBytes file_;
    CompoundHeader header_;
    std::optional<SectorChains> big_, mini_;
    std::vector<ReachedEntry> entries_;
    std::vector<EntryPlace> places_;
    std::vector<bool> leftOutHere_;
};

}  // namespace

CompoundCheck checkCompoundFile(const std::wstring& path) { return Checker(path).run(); }

}  // namespace tscompound
