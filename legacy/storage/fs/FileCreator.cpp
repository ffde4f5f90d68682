/*
 * Builds an empty storage file in a fixed order: the context, the file on disk, space for the
 * header, space for the class table, then the contents of both. Space is claimed through the
 * allocator, which works on the header and extents held in the context, so the header is written
 * last, once those values are settled. If the layout fails, the file is deleted again and the
 * caller receives a null context.
 */
#include "FileCreator.h"

#include "ContextIO.h"
#include "FSContext.h"
#include "FileManagerSpace.h"
#include "Result.h"
#include "SpaceAllocator.h"
#include "brkfs/Address32.h"
#include "brkfs/TSAppID.h"

#include <memory>

namespace brkfs {
namespace {

ClassDescriptor fixedClass(uint16_t recordSize, uint16_t maxRecords) {
    ClassDescriptor descriptor;
    descriptor.flags =
        ClassDescriptor::SwapOnConvert | ClassDescriptor::FixedClass | ClassDescriptor::IndexRecords;
    descriptor.memoryShift = 5;
    descriptor.chunkShift = 8;
    descriptor.recordSize = recordSize;
    descriptor.maxRecords = maxRecords;
    // A quarter of the record limit, rounded down: 256 records give 64, and the classes with no
    // records give 0.
    descriptor.fillThreshold = static_cast<uint16_t>(maxRecords / 4);
    descriptor.nextRID = 1;
    return descriptor;
}

void setUpClasses(FSContext& context, const TSAppID& app) {
    // The fixed classes must exist before setFixedClasses indexes them. The application's own
    // classes are appended after them, so its class 0 sits at index kFixedClassCount.
    context.classes.assign(kFixedClassCount, ClassDescriptor{});
    FileCreator::setFixedClasses(context.classes);
    const auto* own = pointerAt<const ClassDescriptor*>(app.descriptors);
    // A null descriptor table leaves the file with just the fixed classes, whatever classCount
    // says.
    for (unsigned i = 0; own && i < app.classCount; ++i) {
        ClassDescriptor descriptor{.nextRID = 1};
        descriptor.takeShape(own[i]);
        context.classes.push_back(descriptor);
    }
    context.header.classCount = static_cast<uint8_t>(context.classes.size());
}

}  // namespace

void FileCreator::setFixedClasses(std::vector<ClassDescriptor>& classes) {
    classes[0] = fixedClass(16, 256);                               // table directory
    // The division rounds down, so a full index chunk of 10-byte records does not exceed the
    // largest chunk size.
    classes[1] = fixedClass(10, TSFileHeader::kLargestChunk / 10);  // index chunks
    classes[2] = fixedClass(0, 0);
    classes[3] = fixedClass(0, 0);
}

Result FileCreator::create(const TSAppID& app, FSContext*& result) {
    result = nullptr;
    auto context = std::make_unique<FSContext>();
    context->header.versions = kSession;
    context->spec = new _FILESPEC(app.workingCopy);
    context->spec->flags |= FS_FLAG_NO_NAME;
    context->header.fileSpec = addressOf(context->spec);
    // A file that could not be created is not deleted; from the next step on, a failure has to
    // remove it.
    if (auto error = Result::fromCode(FMOpenCreate(context->spec))) return error;
    if (auto error = layOut(*context, app)) {
        FMDelete(context->spec);
        return error;
    }
    result = context.release();
    return FSError::None;
}

Result FileCreator::layOut(FSContext& context, const TSAppID& app) {
    FileManagerSpace file(*context.spec);
    SpaceAllocator allocator(context.header, context.extents, file);
    uint32_t offset = 0;
    if (auto error = allocator.allocate(sizeof(TSFileHeader), kSession, offset)) return error;
    // FileProbe reads the header from offset 0, so the very first allocation has to land there.
    // Any allocation placed before this one would break that.
    if (offset != 0) return FSError::HeaderNotAtStart;

    setUpClasses(context, app);
    const auto tableBytes = static_cast<uint32_t>(context.classes.size() * sizeof(ClassDescriptor));
    if (auto error = allocator.allocate(tableBytes, kSession, offset)) return error;
    context.header.classTableOffset = offset;
    if (auto error = ContextIO::writeDescriptors(context)) return error;

    context.header.signature = app.signature;
    context.header.appVersion = app.appVersion;
    context.memoryBudget = app.memoryBudget;
    context.header.activeRoot = IndexRecord{};  // an empty directory chunk of class 0
    context.header.rootTID = 0xFFFF;
    // Comes after both allocations and the fields set above, so that the header on disk includes
    // the class table's offset.
    return ContextIO::writeHeader(context);
}

}  // namespace brkfs
