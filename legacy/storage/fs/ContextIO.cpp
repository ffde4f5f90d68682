/*
 * Moves the header, class descriptors and extent list between a context and its file, one
 * file-manager call each. Counts and offsets come from the header in memory, so that must be
 * filled in before the rest is read.
 */
#include "ContextIO.h"

#include "FSContext.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkfs {

Result ContextIO::writeHeader(FSContext& context) {
    return Result::fromCode(FMWrite(context.spec, 0, sizeof(TSFileHeader), &context.header));
}

Result ContextIO::readDescriptors(FSContext& context) {
    // Sized from the header first, so the read has room for each descriptor; with no classes the
    // file isn't touched.
    context.classes.assign(context.header.classCount, ClassDescriptor{});
    if (context.classes.empty()) return FSError::None;
    const auto bytes = static_cast<uint16_t>(context.classes.size() * sizeof(ClassDescriptor));
    return Result::fromCode(
        FMRead(context.spec, context.header.classTableOffset, bytes, context.classes.data()));
}

Result ContextIO::writeDescriptors(FSContext& context) {
    if (context.classes.empty()) return FSError::None;
    const auto bytes = static_cast<uint16_t>(context.classes.size() * sizeof(ClassDescriptor));
    return Result::fromCode(
        FMWrite(context.spec, context.header.classTableOffset, bytes, context.classes.data()));
}

void ContextIO::readExtents(FSContext& context) {
    context.extents.clear();
    const uint16_t count = context.header.extentCount;
    // A count above the limit is treated as unreadable before any memory is taken for it.
    if (count == 0 || count > ExtentList::kMaxEntries) return;
    // Read into a separate buffer, so a failed read leaves the list empty and not half filled.
    std::vector<ExtentEntry> entries(count);
    const auto bytes = static_cast<uint16_t>(count * sizeof(ExtentEntry));
    if (FMRead(context.spec, context.header.extentOffset, bytes, entries.data()) != 0) return;
    context.extents.assign(entries.data(), entries.size());
}

uint32_t ContextIO::fileTime(_FILESPEC& spec) {
    uint32_t time = 0;
    if (FMTime(&spec, &time) != 0) return 0;
    return time;
}

}  // namespace brkfs
