/*
 * Writes the session's chunks and descriptors to the file and then turns that state into the saved
 * or the committed version. writeSession does the part without a version change, and saveOrCommit
 * runs it first, then moves space ownership, copies the active root and writes the header. Each
 * step returns at the first error, so the header is written only after all before it succeeded.
 */
#include "SaveCommitter.h"

#include "ChunkWriter.h"
#include "ContextIO.h"
#include "FSContext.h"
#include "FileManagerSpace.h"
#include "SpaceAllocator.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkfs {
namespace {

Result flushFile(FSContext& context) {
    const uint16_t code = FMFlush(context.spec);
    if (code == static_cast<uint16_t>(brkvm::VMError::DiskFull))
        context.header.state |= TSFileHeader::DiskFull;
    return Result::fromCode(code);
}

}  // namespace

// Looks through the whole cache before any chunk is written, which is what lets a refusal leave
// the file alone. An entry both pinned and locked reports ChunkPinned.
Result SaveCommitter::readyToWrite() const {
    if (context_.header.state & TSFileHeader::FatalRead) return FSError::ChunkReadFailed;
    ChunkCache& cache = context_.cache;
    for (uint16_t entry = 0; entry < cache.size(); ++entry) {
        if (!cache.valid(entry)) continue;
        if (cache[entry].pins != 0) return FSError::ChunkPinned;
        if (cache[entry].locks != 0) return FSError::Locked;
    }
    return FSError::None;
}

Result SaveCommitter::releaseActiveRoot() {
    IndexRecord& root = context_.header.activeRoot;
    if (!(root.flags & 1)) return FSError::None;
    // The chunk is written before its cache entry is released, so the root record can take over a
    // stored place that holds current data.
    if (auto error = ChunkWriter(context_).writeChunk(root.cacheIndex)) return error;
    context_.cache.releaseInto(root.cacheIndex, root);
    return FSError::None;
}

Result SaveCommitter::writeSession() {
    if (auto error = flushFile(context_)) return error;
    if (auto error = readyToWrite()) return error;
    if (auto error = ChunkWriter(context_).writeOut(ChunkWriter::kEverything)) return error;
    if (auto error = ContextIO::writeDescriptors(context_)) return error;
    // Has to be done before saveOrCommit copies activeRoot into the header, or the copy would name
    // a cache entry instead of a place in the file.
    return releaseActiveRoot();
}

Result SaveCommitter::saveOrCommit(bool save) {
    if (auto error = writeSession()) return error;

    TSFileHeader& header = context_.header;
    FileManagerSpace file(*context_.spec);
    SpaceAllocator allocator(header, context_.extents, file);
    if (save) {
        // Old saved and committed claims are dropped and the session's runs become the saved
        // version's. A run only kSaved owned ends up free, while one kSession owned gains kSaved.
        if (auto error = allocator.changeVersions(kCommitted | kSaved, kSession, kSaved, false)) return error;
        header.endAtSave = header.endOfSpace;
        header.state &= ~TSFileHeader::Changed;
        header.savedRoot = header.activeRoot;
        header.endAtCommit = 0;
        header.recordedTime = ContextIO::fileTime(*context_.spec);
    } else {
        // Only the earlier commit loses its claims here, so the saved version keeps its space
        // beside the new commit.
        if (auto error = allocator.changeVersions(kCommitted, kSession, kCommitted, false)) return error;
        header.committedRoot = header.activeRoot;
        header.endAtCommit = header.endOfSpace;
    }
    header.state &= ~TSFileHeader::DiskFull;
    // Follows changeVersions because that sets the extent list's offset and count, which the
    // header must carry.
    if (auto error = ContextIO::writeHeader(context_)) return error;
    return flushFile(context_);
}

}  // namespace brkfs
