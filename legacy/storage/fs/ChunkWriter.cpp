/*
 * Frees cache memory by writing changed chunks to newly allocated file space and taking them off
 * the write-out list. Victims come from the head of the list; each is vetted, its cached children
 * are written, and its own records go last, because a parent can only be stored once it holds the
 * final offsets of its children. Writing a child runs the same steps again, so a subtree goes out
 * bottom-up. The context's cache, header and extent list are shared by these steps, and a chunk
 * that fails stays in the cache for another try.
 */
#include "ChunkWriter.h"

#include "ChunkCache.h"
#include "FSContext.h"
#include "FileManagerSpace.h"
#include "SpaceAllocator.h"
#include "TableDirEntry.h"
#include "brkvm/BRKVM32CJK.h"

#include <cstring>
#include <vector>

namespace brkfs {
namespace {

// Directory entries begin with the index record of their table's root.
uint32_t indexStep(uint8_t recordClass) {
    // The step is 16 bytes in the directory and 10 in an index chunk, so the third record starts
    // at 32 or at 20.
    return recordClass == 0 ? sizeof(TableDirEntry) : sizeof(IndexRecord);
}

}  // namespace

Result ChunkWriter::writeOut(uint32_t bytes) {
    if (context_.header.state & TSFileHeader::FatalRead) return FSError::ChunkReadFailed;
    ChunkCache& cache = context_.cache;
    Result last;
    uint16_t failed = ChunkEntry::kNone;
    uint64_t released = 0;
    while (cache.head() != ChunkEntry::kNone && released < bytes) {
        const uint16_t entry = cache.head();
        // The first chunk that failed is back at the head, so the list has been gone through once
        // and another round would only repeat the failures.
        if (entry == failed) break;
        // Read before writeChunk settles the entry. Only this entry's own charge counts towards
        // the goal, not what its children give back on the way.
        const uint32_t charged = cache[entry].charged;
        if (auto error = writeChunk(entry)) {
            last = error;
            if (failed == ChunkEntry::kNone) failed = entry;
            // A chunk that cannot go yet waits at the tail, behind the others.
            cache.listAtTail(entry);
            continue;
        }
        released += charged;
    }
    return last;
}

Result ChunkWriter::writeChunk(uint16_t entry) {
    ChunkCache& cache = context_.cache;
    if (!cache.valid(entry)) return FSError::ChunkNotInUse;
    // Pins and locks are tested before the children, so a refused chunk leaves its subtree
    // untouched.
    if (cache[entry].pins != 0) return FSError::ChunkPinned;
    if (cache[entry].locks != 0) return FSError::Locked;
    if (cache[entry].recordClass <= 1 && cache[entry].has(ChunkEntry::Loaded)) {
        if (auto error = writeChildren(entry)) return error;
    }
    // Tested after the children, since writing them may have marked this chunk changed.
    if (cache[entry].has(ChunkEntry::Changed)) {
        if (auto error = writeRecords(entry)) return error;
    }
    cache.unlist(entry);
    cache.settle(entry);
    return FSError::None;
}

void ChunkWriter::releaseChildren() {
    if (context_.header.state & TSFileHeader::FatalRead) return;
    ChunkCache& cache = context_.cache;
    for (uint16_t entry = 0; entry < cache.size(); ++entry) {
        // Tested anew for each entry, because an earlier round may have released this one as a
        // child. The entry itself is not written by this call, which is why its locks don't
        // matter.
        if (cache.valid(entry) && cache[entry].recordClass <= 1 && cache[entry].has(ChunkEntry::Loaded))
            static_cast<void>(writeChildren(entry, true));
    }
}

Result ChunkWriter::writeChildren(uint16_t entry, bool skipFailures) {
    ChunkCache& cache = context_.cache;
    const uint32_t step = indexStep(cache[entry].recordClass);
    for (uint32_t i = 0; i < cache[entry].count; ++i) {
        auto* record = reinterpret_cast<IndexRecord*>(cache.records(entry) + i * step);
        if (cache[entry].recordClass == 0 &&
            !(reinterpret_cast<TableDirEntry*>(record)->flags & TableDirEntry::InUse))
            continue;
        // Without this bit the record names no cached child and already describes what is on disk.
        if (!(record->flags & 1)) continue;
        const uint16_t child = record->cacheIndex;
        if (auto error = writeChunk(child)) {
            if (skipFailures) continue;
            return error;
        }
        // The parent needs rewriting only if the child moved or its count or class changed; a
        // child that was clean leaves it clean. The comparison needs the old values, so it
        // precedes handing the record to releaseInto.
        const ChunkEntry& written = cache[child];
        if (written.offset != record->offset || written.storedCount != record->count ||
            written.recordClass != record->recordClass)
            cache.markChanged(entry);
        cache.releaseInto(child, *record);
    }
    return FSError::None;
}

Result ChunkWriter::writeRecords(uint16_t entry) {
    ChunkCache& cache = context_.cache;
    ChunkEntry& chunk = cache[entry];
    const uint32_t bytes = chunk.count * cache.recordSize(chunk.recordClass);
    FileManagerSpace file(*context_.spec);
    SpaceAllocator allocator(context_.header, context_.extents, file);
    uint32_t offset = 0;
    // A chunk without records takes no space and is stored as offset 0.
    if (bytes != 0) {
        if (auto error = allocator.allocate(bytes, kSession, offset)) return error;
        std::vector<uint8_t> out(chunk.memory.get(), chunk.memory.get() + bytes);
        // Only the layouts of the file reach the disk, never this session's cache state.
        if (chunk.recordClass <= 1) {
            const uint32_t step = indexStep(chunk.recordClass);
            for (uint32_t at = 0; at + step <= bytes; at += step) {
                auto* record = reinterpret_cast<IndexRecord*>(out.data() + at);
                record->flags = 0;
                record->cacheIndex = 0xFFFF;
                if (chunk.recordClass == 0) reinterpret_cast<TableDirEntry*>(record)->checkedOut = 0;
            }
        }
        // After a failed write the new space goes back, while the old offset and the Changed bit
        // stay as they were, so the chunk can be written later.
        if (auto error =
                Result::fromCode(FMWrite(context_.spec, offset, static_cast<uint16_t>(bytes), out.data()))) {
            static_cast<void>(allocator.release(offset, bytes, kSession));
            return error;
        }
    }
    ChunkEntry& written = cache[entry];
    // The old space is measured by storedCount, not count: an index chunk stored with 40 records
    // and now holding 70 gives back 400 bytes after taking 700.
    if (written.offset != 0)
        static_cast<void>(allocator.release(
            written.offset, written.storedCount * cache.recordSize(written.recordClass), kSession));
    written.offset = offset;
    written.storedCount = written.count;
    written.state &= ~ChunkEntry::Changed;
    return FSError::None;
}

}  // namespace brkfs
