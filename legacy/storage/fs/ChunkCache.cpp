/*
 * Keeps the chunks of an open storage file in memory, each known by its entry number. An index
 * record is first registered to get an entry; locking that entry loads its records, and the last
 * unlock either queues the chunk for write-out or makes it discardable. Loaded memory counts
 * either against the budget in the shared context or as clean memory, which is trimmed oldest
 * first. Making room can start a write-out that works on this same cache, so locks are taken and
 * entries looked up again around such calls.
 */
#include "ChunkCache.h"

#include "ChunkWriter.h"
#include "FSContext.h"
#include "FileManagerSpace.h"
#include "SpaceAllocator.h"
#include "brkvm/BRKVM32CJK.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace brkfs {
namespace {

// A damaged descriptor must not make a shift undefined.
constexpr uint8_t kLargestMemoryShift = 16;
// The smallest page the system maps.
constexpr uint32_t kPageBytes = 4096;

}  // namespace

// A class outside the table has size 0, so its chunk reads no bytes from the file.
uint32_t ChunkCache::recordSize(uint8_t recordClass) const {
    const auto& classes = context_.classes;
    return recordClass < classes.size() ? classes[recordClass].recordSize : 0;
}

uint32_t ChunkCache::largestChunk() const {
    return std::min<uint32_t>(context_.header.largestChunk, TSFileHeader::kLargestChunk);
}

// This is the amount charged to the budget, not the allocation: 3 records of 40 bytes with a shift
// of 6 hand 120 bytes and a step of 64 to the rounding.
uint32_t ChunkCache::roundedBytes(uint8_t recordClass, uint32_t count) const {
    const auto& classes = context_.classes;
    const uint8_t shift =
        recordClass < classes.size() ? std::min(classes[recordClass].memoryShift, kLargestMemoryShift) : 0;
    return SpaceAllocator::roundUp(count * recordSize(recordClass), uint32_t{1} << shift);
}

// The state bit set here makes load refuse every later chunk at once; chunks already in memory can
// still be locked.
Result ChunkCache::damaged() {
    context_.header.state |= TSFileHeader::FatalRead;
    return FSError::ChunkReadFailed;
}

// Finds an entry but does not mark it InUse; the caller must do that before another is taken.
// Growing resizes the vector, so references to entries do not survive this call.
Result ChunkCache::takeFree(uint16_t& entry) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (size_t i = firstFree_; i < entries_.size(); ++i) {
            if (entries_[i].has(ChunkEntry::InUse)) continue;
            entry = static_cast<uint16_t>(i);
            firstFree_ = entry + 1;
            return FSError::None;
        }
        if (entries_.size() < kMaxEntries) {
            entry = size();
            firstFree_ = entry + 1;
            // Growth stops at the limit: from 3264 entries the last step adds 12, not 16.
            entries_.resize(std::min<size_t>(entries_.size() + kGrowth, kMaxEntries));
            return FSError::None;
        }
        // Written parents let go of their children, which frees entries; a
        // parent busy with an insert still lets go of those that can be written.
        ChunkWriter writer(context_);
        static_cast<void>(writer.writeOut(ChunkWriter::kEverything));
        writer.releaseChildren();
    }
    return FSError::ChunkTooLarge;
}

// Bit 0 of the flags says that cacheIndex is this session's entry. If the bit is set but the entry
// is not in use, the file counts as damaged. On failure to find an entry the record is left
// unlinked.
Result ChunkCache::registerChunk(IndexRecord& record, uint16_t& entry) {
    if (record.flags & 1) {
        entry = record.cacheIndex;
        return valid(entry) ? Result(FSError::None) : damaged();
    }
    if (auto error = takeFree(entry)) return error;
    ChunkEntry& chunk = entries_[entry];
    chunk = ChunkEntry{};
    chunk.recordClass = record.recordClass;
    chunk.storedCount = chunk.count = record.count;
    chunk.offset = record.offset;
    chunk.state = ChunkEntry::InUse;
    record.flags |= 1;
    record.cacheIndex = entry;
    return FSError::None;
}

// Count and offset of zero make load allocate room without reading. The record used here is local,
// so the caller must link the returned entry into its own parent record.
Result ChunkCache::newChunk(uint8_t recordClass, uint16_t& entry) {
    IndexRecord record{0, recordClass, 0, 0, 0xFFFF};
    if (auto error = registerChunk(record, entry)) return error;
    if (auto error = lock(entry)) {
        free(entry);
        return error;
    }
    entries_[entry].state |= ChunkEntry::Changed;
    return FSError::None;
}

// A budget of 0 means no limit. With a budget of 1000 and 900 used, a charge of 200 first asks for
// a write-out of 200, then is added whatever that freed.
Result ChunkCache::chargeFor(uint32_t bytes) {
    if (context_.memoryBudget != 0 && context_.memoryUsed + bytes > context_.memoryBudget) {
        // Over budget the chunk still loads; the write-out only makes what room it can.
        static_cast<void>(ChunkWriter(context_).writeOut(bytes));
    }
    context_.memoryUsed += bytes;
    return FSError::None;
}

Result ChunkCache::load(uint16_t entry) {
    if (context_.header.state & TSFileHeader::FatalRead) return FSError::ChunkReadFailed;
    ChunkEntry& chunk = entries_[entry];
    const uint32_t size = recordSize(chunk.recordClass);
    const uint32_t stored = std::min(chunk.storedCount, chunk.count) * size;
    const uint32_t largest = largestChunk();
    // The sum is taken in 64 bits, because an offset of 0xFFFFFFF0 plus 0x20 would wrap to 0x10
    // and pass the test.
    if (stored > largest || uint64_t{chunk.offset} + stored > context_.header.endOfSpace) return damaged();
    const uint32_t ownLimit = chunk.recordClass < context_.classes.size()
                                  ? context_.classes[chunk.recordClass].maxRecords * size
                                  : 0;
    // Room is taken for growth up front: 10 records of 40 bytes, a class limit of 100 and a
    // largest chunk of 2000 give max(400, 2000) = 2000 bytes. The 1 keeps an empty chunk from
    // asking takeMemory for no bytes, where it writes to the last one.
    const uint32_t capacity = std::max({chunk.count * size, std::min(ownLimit, largest), uint32_t{1}});
    std::unique_ptr<uint8_t[]> memory = takeMemory(capacity);
    if (!memory) {
        static_cast<void>(ChunkWriter(context_).writeOut(ChunkWriter::kEverything));
        memory = takeMemory(capacity);
        if (!memory) return brkvm::VMError::NoMemory;
    }
    // Offset 0 means that the chunk has no place in the file yet, so all its records start as
    // zeros.
    const uint32_t read = chunk.offset != 0 ? stored : 0;
    if (read != 0 && FMRead(context_.spec, chunk.offset, static_cast<uint16_t>(read), memory.get()) != 0) {
        giveBack(std::move(memory), capacity);
        return damaged();
    }
    // Records the file does not hold yet read as zero. The room behind them
    // is left as it is: a gap is zeroed when records move into it, and
    // clearing it here cost more than the read on a walk through a table.
    const uint32_t held = std::max(chunk.count * size, read);
    std::memset(memory.get() + read, 0, held - read);
    const uint32_t charged = roundedBytes(chunk.recordClass, chunk.count);
    static_cast<void>(chargeFor(charged));
    // Looked up again because chargeFor may have run a write-out. The entry is marked Loaded only
    // now, so a failure above leaves it unloaded and a later lock starts over.
    ChunkEntry& loaded = entries_[entry];
    loaded.memory = std::move(memory);
    loaded.capacity = capacity;
    loaded.charged = charged;
    loaded.state |= ChunkEntry::Loaded;
    // Only this session's cache entries may ever be followed; the file's own
    // run-time bytes are not to be trusted.
    if (loaded.recordClass <= 1) {
        // Classes 0 and 1 hold index records: in class 0 one starts every 16 bytes, in class 1
        // they are packed. Clearing the link makes registerChunk take a new entry for each child.
        const uint32_t step = loaded.recordClass == 0 ? 16 : sizeof(IndexRecord);
        for (uint32_t at = 0; at + sizeof(IndexRecord) <= loaded.count * step; at += step) {
            auto* record = reinterpret_cast<IndexRecord*>(loaded.memory.get() + at);
            record->flags = 0;
            record->cacheIndex = 0xFFFF;
        }
    }
    return FSError::None;
}

Result ChunkCache::lock(uint16_t entry) {
    if (!valid(entry)) return FSError::ChunkNotInUse;
    ChunkEntry& chunk = entries_[entry];
    // Locked first, so a write-out that making room starts cannot release the chunk.
    ++chunk.locks;
    if (!chunk.has(ChunkEntry::Loaded)) {
        if (auto error = load(entry)) {
            --entries_[entry].locks;
            return error;
        }
    } else if (chunk.has(ChunkEntry::Discardable)) {
        // The memory is still there, so nothing is read; its charge moves back to the budget. The
        // slot in clean_ stays behind, and settle checks the Discardable bit to pass over such
        // leftovers.
        chunk.state &= ~ChunkEntry::Discardable;
        cleanBytes_ -= std::min(cleanBytes_, chunk.capacity);
        context_.memoryUsed += chunk.charged;
    }
    return FSError::None;
}

// Only the last unlock acts. Index chunks are listed even when unchanged, so unlocking children
// before their parent puts the parent behind them.
Result ChunkCache::unlock(uint16_t entry, bool changed) {
    if (!valid(entry) || entries_[entry].locks == 0) return FSError::NothingLocked;
    ChunkEntry& chunk = entries_[entry];
    if (changed) chunk.state |= ChunkEntry::Changed;
    if (--chunk.locks != 0) return FSError::None;
    if (chunk.has(ChunkEntry::Changed) || chunk.recordClass <= 1) {
        listAtTail(entry);
        return FSError::None;
    }
    settle(entry);
    return FSError::None;
}

// The chunk must be unlocked and written, which is not checked here. The trimming may drop even
// the chunk just settled, so pointers to its records end with the last unlock.
void ChunkCache::settle(uint16_t entry) {
    ChunkEntry& chunk = entries_[entry];
    if (!chunk.has(ChunkEntry::Loaded) || chunk.has(ChunkEntry::Discardable)) return;
    chunk.state |= ChunkEntry::Discardable;
    context_.memoryUsed -= std::min(context_.memoryUsed, chunk.charged);
    clean_.push_back(entry);
    cleanBytes_ += chunk.capacity;
    // A budget of 0 keeps 4 MB of clean memory, a budget of 16 MB keeps 16 MB.
    const uint32_t kept = std::max(kCleanMemoryKept, context_.memoryBudget);
    while (cleanBytes_ > kept && !clean_.empty()) {
        const uint16_t oldest = clean_.front();
        clean_.pop_front();
        if (oldest < entries_.size() && entries_[oldest].has(ChunkEntry::Discardable)) forgetClean(oldest);
    }
}

// A clean chunk's records are on disk as they are in memory, so its memory can go.
void ChunkCache::forgetClean(uint16_t entry) {
    ChunkEntry& chunk = entries_[entry];
    cleanBytes_ -= std::min(cleanBytes_, chunk.capacity);
    giveBack(std::move(chunk.memory), chunk.capacity);
    // The entry stays in use with its count and offset, so the next lock reads the records again.
    chunk.capacity = chunk.charged = 0;
    chunk.state &= ~(ChunkEntry::Loaded | ChunkEntry::Discardable);
}

// The chunk must be loaded and locked. The record count is left to the caller, and on an error the
// chunk is as it was.
Result ChunkCache::reserve(uint16_t entry, uint32_t count) {
    ChunkEntry& chunk = entries_[entry];
    const uint32_t bytes = count * recordSize(chunk.recordClass);
    if (bytes > largestChunk()) return FSError::ChunkTooLarge;
    if (bytes > chunk.capacity) {
        // Only an older file's overfull chunk gets here; its records move, so
        // nobody else may hold them.
        if (chunk.locks > 1) return FSError::Locked;
        std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[bytes]());
        if (!memory) return brkvm::VMError::NoMemory;
        std::memcpy(memory.get(), chunk.memory.get(), chunk.count * recordSize(chunk.recordClass));
        chunk.memory = std::move(memory);
        chunk.capacity = bytes;
    }
    // When the chunk shrinks only the charge falls; its memory keeps its capacity for later
    // growth.
    const uint32_t charged = roundedBytes(chunk.recordClass, count);
    if (charged > chunk.charged) {
        static_cast<void>(chargeFor(charged - chunk.charged));
    } else {
        context_.memoryUsed -= std::min(context_.memoryUsed, chunk.charged - charged);
    }
    entries_[entry].charged = charged;
    return FSError::None;
}

void ChunkCache::markChanged(uint16_t entry) { entries_[entry].state |= ChunkEntry::Changed; }

void ChunkCache::unlist(uint16_t entry) {
    ChunkEntry& chunk = entries_[entry];
    if (!chunk.has(ChunkEntry::Listed)) return;
    if (chunk.previous != ChunkEntry::kNone)
        entries_[chunk.previous].next = chunk.next;
    else
        head_ = chunk.next;
    if (chunk.next != ChunkEntry::kNone)
        entries_[chunk.next].previous = chunk.previous;
    else
        tail_ = chunk.previous;
    chunk.previous = chunk.next = ChunkEntry::kNone;
    chunk.state &= ~ChunkEntry::Listed;
}

// An entry already listed moves to the end: listing 3 in 3, 5, 7 gives 5, 7, 3.
void ChunkCache::listAtTail(uint16_t entry) {
    unlist(entry);
    ChunkEntry& chunk = entries_[entry];
    chunk.previous = tail_;
    chunk.next = ChunkEntry::kNone;
    if (tail_ != ChunkEntry::kNone)
        entries_[tail_].next = entry;
    else
        head_ = entry;
    tail_ = entry;
    chunk.state |= ChunkEntry::Listed;
}

// The record gets the stored count, not the count in memory, so changes must be written first. The
// copy has to precede free, which resets the entry.
void ChunkCache::releaseInto(uint16_t entry, IndexRecord& record) {
    const ChunkEntry& chunk = entries_[entry];
    record.flags = 0;
    record.recordClass = chunk.recordClass;
    record.count = chunk.storedCount;
    record.offset = chunk.offset;
    record.cacheIndex = 0xFFFF;
    free(entry);
}

void ChunkCache::free(uint16_t entry) {
    unlist(entry);
    ChunkEntry& chunk = entries_[entry];
    // Loaded memory is either charged to the budget or, when discardable, counted as clean, so
    // just one of the two totals is lowered.
    if (chunk.has(ChunkEntry::Loaded) && !chunk.has(ChunkEntry::Discardable))
        context_.memoryUsed -= std::min(context_.memoryUsed, chunk.charged);
    if (chunk.has(ChunkEntry::Discardable)) cleanBytes_ -= std::min(cleanBytes_, chunk.capacity);
    giveBack(std::move(chunk.memory), chunk.capacity);
    chunk = ChunkEntry{};
    // Freeing entry 4 while the search starts at 9 brings it back to 4; otherwise 4 would stay
    // unfound.
    firstFree_ = std::min(firstFree_, entry);
}

// Chunks come and go in the same few sizes while a table is walked; keeping a
// few freed blocks spares the allocator and the fresh pages.
std::unique_ptr<uint8_t[]> ChunkCache::takeMemory(uint32_t capacity) {
    // Only a block of exactly this capacity fits. It still holds old records, so the caller must
    // fill or clear what it uses.
    for (auto spare = spares_.begin(); spare != spares_.end(); ++spare) {
        if (spare->first != capacity) continue;
        std::unique_ptr<uint8_t[]> memory = std::move(spare->second);
        spares_.erase(spare);
        return memory;
    }
    std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[capacity]);
    if (!memory) return memory;
    // A file read into pages never touched costs several times the read
    // (under Wine each page is first mapped for reading, then copied on the
    // write); one write a page first maps each page once, writable.
    for (uint32_t at = 0; at < capacity; at += kPageBytes) memory[at] = 0;
    // The block may start in the middle of a page: one of 4096 bytes can span two pages, and the
    // loop touches only the first.
    memory[capacity - 1] = 0;
    return memory;
}

void ChunkCache::giveBack(std::unique_ptr<uint8_t[]> memory, uint32_t capacity) {
    if (!memory) return;
    // A fifth block pushes out the one kept longest.
    if (spares_.size() >= kSpareBlocks) spares_.erase(spares_.begin());
    spares_.emplace_back(capacity, std::move(memory));
}

// A linked chunk is dropped through its entry, whose stored count and offset may be newer than the
// record's. An unlinked one is released from the record alone.
void ChunkCache::dropRecord(const IndexRecord& record) {
    if ((record.flags & 1) && valid(record.cacheIndex)) {
        drop(record.cacheIndex);
        return;
    }
    if (record.offset == 0) return;
    FileManagerSpace file(*context_.spec);
    SpaceAllocator allocator(context_.header, context_.extents, file);
    static_cast<void>(
        allocator.release(record.offset, record.count * recordSize(record.recordClass), kSession));
}

// The space given back is that of the stored count, since the count in memory may differ from what
// the file holds. Children of an index chunk are not followed; they are the caller's to drop.
void ChunkCache::drop(uint16_t entry) {
    const ChunkEntry& chunk = entries_[entry];
    if (chunk.offset != 0) {
        FileManagerSpace file(*context_.spec);
        SpaceAllocator allocator(context_.header, context_.extents, file);
        static_cast<void>(
            allocator.release(chunk.offset, chunk.storedCount * recordSize(chunk.recordClass), kSession));
    }
    free(entry);
}

// Nothing is written out first, so changed records are lost unless the caller has written them.
void ChunkCache::clear() {
    entries_.clear();
    firstFree_ = 0;
    spares_.clear();
    clean_.clear();
    cleanBytes_ = 0;
    head_ = tail_ = ChunkEntry::kNone;
    context_.memoryUsed = 0;
}

}  // namespace brkfs
