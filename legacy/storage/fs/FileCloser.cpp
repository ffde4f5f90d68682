#include "FileCloser.h"

#include "ContextIO.h"
#include "FSContext.h"
#include "FileManagerSpace.h"
#include "Result.h"
#include "SpaceAllocator.h"
#include "TableHandles.h"

namespace brkfs {

Result FileCloser::close(FSContext* context, bool keep) {
    if (!FSContext::valid(context)) return FSError::BadContext;
    // After a fatal read the chunks are not to be touched again; the handles
    // are only freed with the context.
    if (!(context->header.state & TSFileHeader::FatalRead)) {
        while (!context->handles.empty()) TableHandles::checkIn(context->handles.front());
    }
    closeFile(*context, keep);
    // Stops stale pointers to the context from passing the check word.
    context->header.mark = 0;
    delete context;
    return FSError::None;
}

void FileCloser::closeFile(FSContext& context, bool keep) {
    _FILESPEC& spec = *context.spec;
    if (context.header.state & TSFileHeader::FatalRead) {
        // Nothing more may be written to a file that failed to read; a working
        // copy is still removed, or it would stay in the temporary folder.
        if (context.named()) {
            FMClose(&spec);
        } else {
            FMDelete(&spec);
        }
    } else if (keep) {
        closeKept(context);
    } else if (!context.named()) {
        FMDelete(&spec);
    } else if (context.header.versions & kSaved) {
        dropSessionSpace(context);
        closeKept(context);
    } else {
        FMClose(&spec);
    }
}

void FileCloser::closeKept(FSContext& context) {
    TSFileHeader& header = context.header;
    header.state = static_cast<uint16_t>((header.state & 0x00FF) | TSFileHeader::ClosedCleanly);
    header.reserved98[0] = header.reserved98[1] = 0;
    // Closing always succeeds for the caller: a header that cannot be written
    // leaves the file marked as not closed cleanly, as a crash would.
    static_cast<void>(ContextIO::writeHeader(context));
    FMFlush(context.spec);
    FMClose(context.spec);
    if (header.recordedTime != 0) FMISetTime(context.spec, header.recordedTime);
}

void FileCloser::dropSessionSpace(FSContext& context) {
    FileManagerSpace file(*context.spec);
    SpaceAllocator allocator(context.header, context.extents, file);
    static_cast<void>(allocator.changeVersions(kSession | kCommitted, 0, 0, true));
    context.header.endAtSave = context.header.endOfSpace;
    context.header.endAtCommit = 0;
}

}  // namespace brkfs
