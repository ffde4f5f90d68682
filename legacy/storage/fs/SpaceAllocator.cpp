#include "SpaceAllocator.h"

#include "Result.h"
#include "SpaceFile.h"
#include "TSFileHeader.h"

#include <vector>

namespace brkfs {

uint16_t SpaceAllocator::currentSet() const { return header_.versions & (kSession | kCommitted | kSaved); }

Result SpaceAllocator::allocate(uint32_t size, uint16_t owners, uint32_t& offset) {
    const uint32_t rounded = roundUp(size, kUnit);
    size_t index = extents_.firstFree(rounded);
    if (index != ExtentList::npos) return takeFrom(index, rounded, owners, offset);

    const uint32_t oldEnd = header_.endOfSpace;
    if (owners == currentSet()) {
        // Unlisted space already belongs to the current set: no entry needed.
        if (auto error = grow(rounded)) return error;
        offset = oldEnd;
        return FSError::None;
    }
    const Result error = growAsFree(size);
    if (error == FSError::ExtentListFull) {
        if (auto growError = grow(rounded)) return growError;
        offset = oldEnd;
        return FSError::None;
    }
    if (error) return error;
    index = extents_.firstFree(rounded);
    return takeFrom(index, rounded, owners, offset);
}

Result SpaceAllocator::takeFrom(size_t index, uint32_t rounded, uint16_t owners, uint32_t& offset) {
    ExtentEntry& free = extents_[index];
    offset = free.offset;
    if (free.length == rounded) {
        free.owners = owners;
        return FSError::None;
    }
    const ExtentEntry taken{owners, free.offset, rounded};
    free.offset += rounded;
    free.length -= rounded;
    // With no room to list the piece it counts as the current set's, which
    // only means it is not reused before the next version change.
    if (owners != currentSet()) extents_.insert(taken);
    return FSError::None;
}

Result SpaceAllocator::growAsFree(uint32_t size) {
    const uint32_t oldEnd = header_.endOfSpace;
    const uint32_t bytes = roundUp(size, kGrowthUnit);
    if (auto error = grow(bytes)) return error;
    if (!extents_.empty()) {
        ExtentEntry& last = extents_[extents_.size() - 1];
        if (last.owners == 0 && last.end() == oldEnd) {
            last.length += bytes;
            return FSError::None;
        }
    }
    if (extents_.insert(ExtentEntry{0, oldEnd, bytes})) return FSError::None;
    // Growth nobody can list is given back where possible; the full list is
    // the failure either way.
    static_cast<void>(setEnd(oldEnd));
    return FSError::ExtentListFull;
}

Result SpaceAllocator::grow(uint32_t bytes) { return setEnd(header_.endOfSpace + bytes); }

Result SpaceAllocator::setEnd(uint32_t end) {
    if (auto error = file_.setEndOfFile(end)) {
        header_.state |= TSFileHeader::DiskFull;
        return error;
    }
    header_.endOfSpace = end;
    return FSError::None;
}

Result SpaceAllocator::release(uint32_t offset, uint32_t size, uint16_t owners) {
    const uint32_t rounded = roundUp(size, kUnit);
    size_t index = extents_.startingAt(offset);
    if (index == ExtentList::npos) {
        // Inside another run the space is not ours to split: listing it would
        // make two entries claim the same bytes.
        if (extents_.covering(offset) != ExtentList::npos) return FSError::None;
        if (!extents_.insert(ExtentEntry{currentSet(), offset, rounded})) return FSError::None;
        index = extents_.startingAt(offset);
    }
    ExtentEntry& entry = extents_[index];
    if (entry.length != rounded) return FSError::None;
    entry.owners &= ~owners;
    if (entry.owners == 0) extents_.mergeFree(index);
    return FSError::None;
}

Result SpaceAllocator::changeVersions(uint16_t clear, uint16_t test, uint16_t set, bool trim) {
    header_.versions = (header_.versions & ~clear) | set;
    const uint16_t current = currentSet();
    if (header_.extentCount != 0) {
        // Releasing space never fails: what cannot be listed stays the current set's.
        static_cast<void>(
            release(header_.extentOffset, header_.extentCount * uint32_t{sizeof(ExtentEntry)}, current));
    }
    extents_.changeOwners(clear, test, set);
    extents_.compact(current);
    if (trim) trimTail();
    writeList();
    return FSError::None;
}

void SpaceAllocator::trimTail() {
    if (extents_.empty()) return;
    const ExtentEntry last = extents_[extents_.size() - 1];
    if (last.owners != 0 || last.end() != header_.endOfSpace) return;
    if (setEnd(last.offset)) return;
    extents_.erase(extents_.size() - 1);
}

void SpaceAllocator::writeList() {
    header_.extentCount = 0;
    header_.extentOffset = 0;
    if (extents_.empty()) return;
    // Allocating for the current set never adds an entry, so the size holds.
    const uint32_t bytes = static_cast<uint32_t>(extents_.size() * sizeof(ExtentEntry));
    uint32_t offset = 0;
    if (!allocate(bytes, currentSet(), offset)) {
        const std::vector<ExtentEntry> copy = extents_.entries();
        if (!file_.write(offset, copy.data(), static_cast<uint16_t>(bytes))) {
            header_.extentCount = static_cast<uint16_t>(copy.size());
            header_.extentOffset = offset;
            return;
        }
    }
    // Without a list on disk all space counts as the current set's.
    extents_.clear();
}

}  // namespace brkfs
