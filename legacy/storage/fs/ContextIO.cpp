#include "ContextIO.h"

#include "FSContext.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkfs {

uint16_t ContextIO::writeHeader(FSContext& context) {
    return FMWrite(context.spec, 0, sizeof(TSFileHeader), &context.header);
}

uint16_t ContextIO::readDescriptors(FSContext& context) {
    context.classes.assign(context.header.classCount, ClassDescriptor{});
    if (context.classes.empty()) return 0;
    const auto bytes = static_cast<uint16_t>(context.classes.size() * sizeof(ClassDescriptor));
    return FMRead(context.spec, context.header.classTableOffset, bytes, context.classes.data());
}

uint16_t ContextIO::writeDescriptors(FSContext& context) {
    if (context.classes.empty()) return 0;
    const auto bytes = static_cast<uint16_t>(context.classes.size() * sizeof(ClassDescriptor));
    return FMWrite(context.spec, context.header.classTableOffset, bytes, context.classes.data());
}

void ContextIO::readExtents(FSContext& context) {
    context.extents.clear();
    const uint16_t count = context.header.extentCount;
    if (count == 0 || count > ExtentList::kMaxEntries) return;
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
