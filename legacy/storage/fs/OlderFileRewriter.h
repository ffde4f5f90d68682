#pragma once

#include "IndexRecord.h"
#include "Result.h"
#include "TableDirEntry.h"

#include <cstdint>
#include <vector>

struct FSContext;
struct TSAppID;
struct _FILESPEC;

namespace brkfs {

class CompactWriter;

// Rewrites a file of the older storage generation into a new file of the
// current layout, made from the block's working-copy record under a temporary
// name; the context then works on the new file. The older file is only read.
// A table whose chunks are of the wrong class, or lie outside the file or its
// chunk directory, is left empty and noted as WrongChunkClass; a read or
// write error fails the rewrite and deletes the new file.
class OlderFileRewriter {
public:
    OlderFileRewriter(FSContext& context, const TSAppID& app) : context_(context), app_(app) {}

    Result rewrite();

private:
    struct Chunk {
        uint8_t chunkClass;
        uint16_t count;
        uint64_t offset;
    };

    Result readOlder();
    Result readBytes(uint64_t offset, uint32_t size, std::vector<uint8_t>& bytes);
    Result makeHeader();
    Result describeClasses();
    Result writeFile(_FILESPEC& fresh);
    Result writeTables(CompactWriter& writer, IndexRecord& root);
    Result writeTable(CompactWriter& writer, const uint8_t* record, TableDirEntry& entry);
    Result writeIndexedTable(CompactWriter& writer, const Chunk& index, uint8_t tableClass,
                             IndexRecord& root);
    Result copyChunk(CompactWriter& writer, uint16_t chunkEntry, uint8_t tableClass, IndexRecord& record);
    const Chunk* chunkOf(uint16_t chunkEntry, uint8_t chunkClass, uint32_t recordSize, uint32_t& bytes);
    void keepCounterAbove(uint8_t tableClass, const std::vector<uint8_t>& records);
    void noteUnreadable();

    FSContext& context_;
    const TSAppID& app_;
    _FILESPEC* older_ = nullptr;  // read only; the context's record until the rewrite succeeds
    std::vector<uint8_t> header_;
    std::vector<uint8_t> descriptors_;
    std::vector<Chunk> chunks_;
    std::vector<uint8_t> tables_;
    uint32_t fileSize_ = 0;
};

}  // namespace brkfs
