/*
 * Builds, in memory, a file that the rewrite of older storage files can be tested on. A test sets
 * the public fields and adds chunks through addChunk, addRecords and addIndex, whose returned
 * numbers go into index chunks and table roots; then it calls bytes(). That call puts each piece
 * on the next block boundary, collects the block numbers and fills in the header last, once they
 * are known. Counts, roots and positions are written as given, so a test can make them contradict
 * the contents.
 */
#pragma once

#include "OlderFormat.h"
#include "TSFileHeader.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace brkfs::test_files {

// A storage file of the older generation, laid out block by block: the
// header, the class descriptors, the chunk directory and the chunks, the
// table directory last. Bytes the rewrite does not read are zero, except the
// mark, signature and version word that the probe and the reader look at.
struct OlderStorageFile {
    struct Class {
        uint16_t flags;
        uint16_t recordSize;
        uint16_t maxRecords = 100;
        uint16_t fillThreshold = 25;
        uint32_t nextRID = 1;
    };
    struct Chunk {
        uint8_t chunkClass;
        uint16_t count;
        std::vector<uint8_t> bytes;
        uint16_t block = 0;  // 0: placed by the builder; else where it claims to lie
    };
    struct Table {
        uint16_t flags;  // older::kTableNotInUse, older::kRootIsData
        uint8_t tableClass;
        uint16_t rootChunk;
    };

    uint8_t layoutVersion = 5;
    uint16_t version5Word = 0;
    // Blocks are 1 << blockShift bytes, so 6 gives 64. The header and the chunk directory store
    // positions as 16-bit block numbers, not byte offsets.
    uint16_t blockShift = 6;
    uint16_t format = 0x0005;
    uint16_t versionWord = 0x0632;
    uint16_t rootTID = 0;
    // A class's number is its index here, so the first one a test appends is class 4.
    std::vector<Class> classes = {{0x38, 16}, {0x38, 10}, {0x38, 0}, {0x38, 0}};
    std::vector<Chunk> chunks;
    std::vector<Table> tables;
    // Where the header says the table directory is; by default the chunk the builder adds for it.
    int tableDirectoryChunk = -1;

    // The result is the chunk's index. It stays valid because bytes() adds its own chunk behind
    // these.
    uint16_t addChunk(uint8_t chunkClass, uint16_t count, std::vector<uint8_t> bytes) {
        chunks.push_back(Chunk{chunkClass, count, std::move(bytes)});
        return static_cast<uint16_t>(chunks.size() - 1);
    }
    // Records of `size` bytes whose first four bytes count on from `first`.
    uint16_t addRecords(uint8_t chunkClass, uint16_t size, uint16_t count, uint32_t first) {
        std::vector<uint8_t> bytes(size_t{size} * count, 0);
        for (uint16_t i = 0; i < count; ++i) {
            const uint32_t key = first + i;
            // A record shorter than four bytes gets just the low bytes of its key: size 2 and key
            // 0x00010002 store 02 00.
            std::memcpy(bytes.data() + size_t{i} * size, &key, std::min<size_t>(4, size));
        }
        return addChunk(chunkClass, count, std::move(bytes));
    }
    uint16_t addIndex(const std::vector<uint16_t>& children) {
        // An entry is a bare two-byte chunk number, so children 3 and 5 become 03 00 05 00.
        std::vector<uint8_t> bytes(children.size() * 2);
        std::memcpy(bytes.data(), children.data(), bytes.size());
        return addChunk(1, static_cast<uint16_t>(children.size()), std::move(bytes));
    }

    std::vector<uint8_t> bytes() const {
        using namespace older;
        // The table directory is added to a copy, so calling bytes() again does not pile up
        // directories.
        std::vector<Chunk> all = chunks;
        std::vector<uint8_t> directoryRecords(tables.size() * kTableRecordSize, 0);
        for (size_t i = 0; i < tables.size(); ++i) {
            uint8_t* record = directoryRecords.data() + i * kTableRecordSize;
            std::memcpy(record, &tables[i].flags, 2);
            record[kTableClass] = tables[i].tableClass;
            std::memcpy(record + kTableRootChunk, &tables[i].rootChunk, 2);
        }
        all.push_back(Chunk{0, static_cast<uint16_t>(tables.size()), directoryRecords});

        const uint32_t block = 1u << blockShift;
        std::vector<uint8_t> file(kHeaderSize, 0);
        auto place = [&](const std::vector<uint8_t>& bytes) {
            // Rounds up to a whole block: with 64-byte blocks a file of 130 bytes grows to 192 and
            // the piece gets block 3. An empty piece adds nothing, so the next one gets the same
            // number.
            file.resize((file.size() + block - 1) / block * block, 0);
            const auto at = static_cast<uint16_t>(file.size() >> blockShift);
            file.insert(file.end(), bytes.begin(), bytes.end());
            return at;
        };
        auto put16 = [&](size_t offset, uint16_t value) { std::memcpy(file.data() + offset, &value, 2); };

        std::vector<uint8_t> descriptors(classes.size() * kDescriptorSize, 0);
        for (size_t i = 0; i < classes.size(); ++i) {
            uint8_t* d = descriptors.data() + i * kDescriptorSize;
            std::memcpy(d, &classes[i].flags, 2);
            d[2] = 5;
            d[3] = 8;
            std::memcpy(d + 4, &classes[i].recordSize, 2);
            std::memcpy(d + 6, &classes[i].maxRecords, 2);
            std::memcpy(d + 8, &classes[i].fillThreshold, 2);
        }
        const uint16_t descriptorBlock = place(descriptors);
        std::vector<uint16_t> blocks;
        // The bytes of a chunk that names its own block are not written; its directory entry
        // merely points there.
        for (const Chunk& chunk : all) blocks.push_back(chunk.block ? chunk.block : place(chunk.bytes));
        std::vector<uint8_t> directory(all.size() * kChunkEntrySize, 0);
        for (size_t i = 0; i < all.size(); ++i) {
            uint8_t* entry = directory.data() + i * kChunkEntrySize;
            entry[kChunkClass] = all[i].chunkClass;
            std::memcpy(entry + kChunkCount, &all[i].count, 2);
            std::memcpy(entry + kChunkBlock, &blocks[i], 2);
        }
        // The chunk directory has to follow the chunks, since its entries hold their block
        // numbers.
        const uint16_t directoryBlock = place(directory);

        put16(6, TSFileHeader::kNativeMark);
        put16(10, format);
        file[kLayoutVersion] = layoutVersion;
        put16(kVersion5Word, version5Word);
        put16(kBlockShift, blockShift);
        put16(kDescriptorBlock, descriptorBlock);
        put16(kClassCount, static_cast<uint16_t>(classes.size()));
        put16(kChunkDirectoryBlock, directoryBlock);
        put16(kChunkDirectoryCount, static_cast<uint16_t>(all.size()));
        put16(108, TSFileHeader::kSignature);
        put16(110, versionWord);
        put16(kRootTID, rootTID);
        // Stops at the first class whose four bytes would run into the table directory's chunk
        // number, so the nextRID of later classes is not written.
        for (size_t i = 0; i < classes.size() && kNextRIDs + 4 * i + 4 <= kTableDirectoryChunk; ++i)
            std::memcpy(file.data() + kNextRIDs + 4 * i, &classes[i].nextRID, 4);
        // By default this is the chunk appended above: after three added chunks, number 3.
        put16(kTableDirectoryChunk,
              static_cast<uint16_t>(tableDirectoryChunk >= 0 ? tableDirectoryChunk : all.size() - 1));
        return file;
    }
};

}  // namespace brkfs::test_files
