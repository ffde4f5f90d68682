/*
 * Compares the places named in a header with the real file size, going from the end of space to
 * the class table and then to the extent list. The list itself is read from the file only after
 * its own position has passed. Numbers are converted as they are used, so the caller's header
 * stays unchanged.
 */
#include "HeaderBounds.h"

#include "ByteSwap.h"
#include "ExtentEntry.h"
#include "ExtentList.h"
#include "TSFileHeader.h"
#include "brkfs/ClassDescriptor.h"
#include "brkvm/BRKVM32CJK.h"

#include <vector>

namespace brkfs {
namespace {

// Sums are taken in 64 bits, so an offset plus a length never wraps to a small number.
bool inside(uint64_t offset, uint64_t length, uint32_t fileSize) { return offset + length <= fileSize; }

// Brings numbers into native order, with one overload for each width so that a field's type
// selects the right swap.
class Order {
public:
    explicit Order(bool swapped) : swapped_(swapped) {}
    uint16_t operator()(uint16_t value) const { return swapped_ ? swap16(value) : value; }
    uint32_t operator()(uint32_t value) const { return swapped_ ? swap32(value) : value; }

private:
    bool swapped_;
};

Result checkExtents(_FILESPEC& spec, uint32_t offset, uint16_t count, Order order, uint32_t fileSize) {
    // With no extents the offset is not looked at, so its value does not matter.
    if (count == 0) return FSError::None;
    if (count > ExtentList::kMaxEntries) return FSError::NotStorageFile;
    const uint32_t bytes = count * uint32_t{sizeof(ExtentEntry)};
    if (!inside(offset, bytes, fileSize)) return FSError::NotStorageFile;
    std::vector<ExtentEntry> entries(count);
    if (auto error = Result::fromCode(FMRead(&spec, offset, static_cast<uint16_t>(bytes), entries.data())))
        return error;
    for (const ExtentEntry& entry : entries) {
        // An entry may end exactly at the end of the file. An offset of 0xFFFFFFF0 with a length
        // of 0x20 would wrap to 0x10 in 32 bits, but is refused here.
        if (!inside(order(entry.offset), order(entry.length), fileSize)) return FSError::NotStorageFile;
    }
    return FSError::None;
}

}  // namespace

Result HeaderBounds::check(_FILESPEC& spec, const TSFileHeader& header, bool swapped, uint32_t fileSize) {
    const Order order(swapped);
    if (order(header.endOfSpace) > fileSize) return FSError::NotStorageFile;
    // The class count is a single byte and needs no conversion.
    const uint32_t classBytes = header.classCount * uint32_t{sizeof(ClassDescriptor)};
    if (!inside(order(header.classTableOffset), classBytes, fileSize)) return FSError::NotStorageFile;
    return checkExtents(spec, order(header.extentOffset), order(header.extentCount), order, fileSize);
}

}  // namespace brkfs
