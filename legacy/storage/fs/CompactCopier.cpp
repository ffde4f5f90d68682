/*
 * Rewrites the session's chunk tree into another file and moves the context over to it. The target
 * is created first, then the session's cached changes are written to the source, the tree is
 * copied from the source's disk, and the header follows once the chunks are down. Until that has
 * succeeded the context keeps its source file, so a failure only has to delete the target. The
 * last stage closes the source, swaps the file spec and header, and empties the extent list and
 * cache, which described the old layout.
 */
#include "CompactCopier.h"

#include "CompactWriter.h"
#include "ContextIO.h"
#include "FSContext.h"
#include "FileCloser.h"
#include "SaveCommitter.h"
#include "TableDirEntry.h"
#include "TableHandles.h"
#include "brkfs/Address32.h"
#include "brkvm/BRKVM32CJK.h"

#include <cstring>
#include <vector>

namespace brkfs {
namespace {

// Directory, index chunk, data chunk: anything deeper is a damaged file.
constexpr unsigned kDeepestTree = 4;
// State bits a fresh copy does not inherit: closed cleanly, changed, disk
// full, bit 3, page changed and fatal read.
constexpr uint16_t kStateNotCopied = 0x006F;

// Works like the writer's rounding but in signed 64 bits, since the size estimate also subtracts:
// 1 and 64 give 64, 65 gives 128.
int64_t rounded(int64_t bytes) {
    return (bytes + CompactWriter::kUnit - 1) & ~int64_t{CompactWriter::kUnit - 1};
}

uint32_t stepOf(uint8_t recordClass) {
    return recordClass == 0 ? sizeof(TableDirEntry) : sizeof(IndexRecord);
}

}  // namespace

uint32_t CompactCopier::compactedSize(FSContext& context) {
    const TSFileHeader& header = context.header;
    int64_t size = 0;
    uint32_t covered = 0;
    // Space that no extent entry names counts as kept, and a named extent counts only if the
    // session owns it. With a first entry at 256 of length 100, the gap adds 256 and a session
    // extent adds 128, which makes 384; covered then stands at 356.
    for (const ExtentEntry& entry : context.extents.entries()) {
        if (entry.offset > covered) size += rounded(entry.offset - covered);
        if (entry.owners & kSession) size += rounded(entry.length);
        covered = std::max(covered, entry.end());
    }
    if (header.endOfSpace > covered) size += rounded(header.endOfSpace - covered);
    // The copy starts with no stored extent list, so the source's list is taken off.
    if (header.extentOffset != 0) size -= rounded(int64_t{header.extentCount} * sizeof(ExtentEntry));
    // Chunks still in the cache may differ in length from their stored form. Five more 10-byte
    // records add 64 bytes, five fewer take 64 off.
    ChunkCache& cache = context.cache;
    for (uint16_t entry = 0; entry < cache.size(); ++entry) {
        if (!cache.valid(entry) || !cache[entry].has(ChunkEntry::Loaded)) continue;
        const int64_t recordSize = cache.recordSize(cache[entry].recordClass);
        const int64_t grown = (int64_t{cache[entry].count} - cache[entry].storedCount) * recordSize;
        size += grown >= 0 ? rounded(grown) : -rounded(-grown);
    }
    return static_cast<uint32_t>(std::max<int64_t>(size, CompactWriter::kDescriptorOffset));
}

void CompactCopier::report(uint32_t phase, uint32_t bytes) {
    // The null first argument tells a progress call from the opening call, which passes both file
    // specs. The answer to a progress call is ignored.
    if (!procedure_) return;
    FSSaveProgress progress{phase, userValue_, bytes};
    procedure_(nullptr, &progress);
}

Result CompactCopier::saveAs(const _FILESPEC& requested) {
    while (!context_.handles.empty()) TableHandles::checkIn(context_.handles.front());
    _FILESPEC named(requested);
    // A copy cannot be written over the file it is read from; it goes to a
    // temporary file that then takes the name.
    const bool ontoItself = FMSameFile(context_.spec, &named) != 0;
    // On the heap because the context takes it over in continueOn; the failure paths before that
    // delete it here.
    auto* target = new _FILESPEC(named);
    if (ontoItself) {
        target->flags |= FS_FLAG_NO_NAME;
    } else {
        target->flags &= static_cast<uint8_t>(~FS_FLAG_NO_NAME);
    }
    // Taken while changes are still in the cache, since copyTo reports this size before writing
    // them out.
    size_ = compactedSize(context_);
    if (auto error = Result::fromCode(FMOpenCreate(target))) {
        delete target;
        report(kFSSaveEnded, size_);
        return error;
    }
    TSFileHeader header;
    Result error = copyTo(*target);
    if (!error) error = writeCopy(*target, header);
    if (error) {
        FMDelete(target);
        delete target;
        report(kFSSaveEnded, size_);
        return error;
    }
    return continueOn(target, header, named, ontoItself);
}

// Everything up to the first chunk written: a failure here is returned as it is.
Result CompactCopier::copyTo(_FILESPEC& target) {
    const uint32_t size = size_;
    // The procedure is asked before any progress is reported, and a nonzero answer stops the copy
    // and becomes the result.
    if (procedure_) {
        if (auto error = Result::fromCode(procedure_(context_.spec, &target))) return error;
    }
    report(kFSSaveStarted, size);
    // Claiming the full size now brings out a full disk before any chunk is copied. The session
    // must then be written out, because copyChunk reads from the file and not from the cache.
    if (auto error = Result::fromCode(FMSetEOF(&target, size))) return error;
    return SaveCommitter(context_).writeSession();
}

Result CompactCopier::writeCopy(_FILESPEC& target, TSFileHeader& header) {
    CompactWriter writer(target, [this](uint32_t bytes) { report(kFSSaveWrote, bytes); });
    const auto& classes = context_.classes;
    uint32_t offset = 0;
    // A local record, so the new offsets don't touch the source's header, which the session still
    // needs if the copy fails.
    IndexRecord root = context_.header.activeRoot;
    // Appended first, so the descriptors land at kDescriptorOffset, where the header will point.
    Result error = writer.append(classes.data(), classes.size() * sizeof(ClassDescriptor), offset);
    if (!error) error = copyChunk(writer, root, 0);
    if (!error) error = writer.flush();
    if (error) return FSError::ChunkReadFailed;

    // The source's header is the base, but fields tied to its layout or history are reset: one
    // root serves as both session and saved version, and there is no committed version and no
    // extent list.
    header = context_.header;
    header.state &= static_cast<uint16_t>(~kStateNotCopied);
    header.endOfSpace = header.endAtSave = writer.end();
    header.savedRoot = header.activeRoot = root;
    header.committedRoot = IndexRecord{};
    header.endAtCommit = 0;
    header.versions = kSession | kSaved;
    header.extentCount = 0;
    header.extentOffset = 0;
    header.classTableOffset = CompactWriter::kDescriptorOffset;
    header.fileSpec = addressOf(&target);
    header.recordedTime = ContextIO::fileTime(target);
    if (FMWrite(&target, 0, sizeof header, &header) != 0) return FSError::ChunkReadFailed;
    report(kFSSaveWrote, sizeof header);
    if (FMFlush(&target) != 0) return FSError::ChunkReadFailed;
    return FSError::None;
}

// Children first, so every parent is written with the places of its children.
Result CompactCopier::copyChunk(CompactWriter& writer, IndexRecord& record, unsigned depth) {
    record.flags = 0;
    record.cacheIndex = 0xFFFF;
    // Nothing is stored for an empty chunk; offset 0 marks it.
    if (record.count == 0 || record.offset == 0) {
        record.offset = 0;
        return FSError::None;
    }
    // The root has depth 0, so depths 0 to 3 pass. The limit also ends the recursion when damaged
    // offsets form a loop, and the class is checked before it indexes the descriptors.
    if (depth >= kDeepestTree || record.recordClass >= context_.classes.size())
        return FSError::NotStorageFile;
    const bool index = record.recordClass <= 1;
    const uint32_t recordSize =
        index ? stepOf(record.recordClass) : context_.classes[record.recordClass].recordSize;
    const uint32_t bytes = uint32_t{record.count} * recordSize;
    // Must precede the cast to 16 bits below, which would turn 5000 records of 16 bytes, 80000 in
    // all, into a read of 14464.
    if (bytes > TSFileHeader::kLargestChunk) return FSError::ChunkTooLarge;
    std::vector<uint8_t> records(bytes);
    if (auto error = Result::fromCode(
            FMRead(context_.spec, record.offset, static_cast<uint16_t>(bytes), records.data())))
        return error;
    for (uint32_t at = 0; index && at < bytes; at += recordSize) {
        if (record.recordClass == 0) {
            auto* entry = reinterpret_cast<TableDirEntry*>(records.data() + at);
            entry->checkedOut = 0;
            // An unused entry is copied without following its record, so the tables behind it keep
            // their positions.
            if (!(entry->flags & TableDirEntry::InUse)) continue;
        }
        IndexRecord child;
        std::memcpy(&child, records.data() + at, sizeof child);
        if (auto error = copyChunk(writer, child, depth + 1)) return error;
        std::memcpy(records.data() + at, &child, sizeof child);
    }
    // The new offset goes into the caller's record: the parent's child record, or the root that
    // ends up in the header.
    return writer.append(records.data(), bytes, record.offset);
}

Result CompactCopier::continueOn(_FILESPEC* target, const TSFileHeader& header, const _FILESPEC& named,
                                 bool renamed) {
    // The source is closed while the context still holds its spec, and before the rename below,
    // which wants its name.
    FileCloser::closeFile(context_, false);
    delete context_.spec;
    context_.spec = target;
    context_.header = header;
    context_.extents.clear();
    context_.cache.clear();
    // Should the name not be taken, the session goes on in the temporary copy,
    // which holds all of it.
    Result error = FSError::None;
    if (renamed) {
        _FILESPEC destination(named);
        if (FMRename(target, &destination) != 0) error = FSError::ChunkReadFailed;
    }
    context_.header.fileSpec = addressOf(target);
    // Cuts off what the size estimate or the writer's growth steps left past the end of space.
    FMSetEOF(target, header.endOfSpace);
    report(kFSSaveEnded, size_);
    FMClose(target);
    // Reopened even when the rename failed, so the session has a usable file before that error is
    // returned.
    if (FMOpen(target, FM_MODE_READ_WRITE) != 0) return FSError::ChunkReadFailed;
    return error;
}

}  // namespace brkfs
