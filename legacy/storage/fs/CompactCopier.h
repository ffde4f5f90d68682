#pragma once

#include "Result.h"
#include "TSFileHeader.h"
#include "brkfs/FSApi.h"

#include <cstdint>

struct FSContext;
struct _FILESPEC;

namespace brkfs {

class CompactWriter;
struct IndexRecord;

// The compacted copy of a file's session: only the chunks of the session's
// version, laid out afresh, become the new file's saved version, and the
// session goes on in the copy. A failed copy is deleted and the session stays
// on its source.
class CompactCopier {
public:
    CompactCopier(FSContext& context, FSSaveAsProc procedure, uint32_t userValue)
        : context_(context), procedure_(procedure), userValue_(userValue) {}

    // The room the copy needs at most.
    static uint32_t compactedSize(FSContext& context);

    Result saveAs(const _FILESPEC& target);

private:
    Result copyTo(_FILESPEC& target);
    Result writeCopy(_FILESPEC& target, TSFileHeader& header);
    Result copyChunk(CompactWriter& writer, IndexRecord& record, unsigned depth);
    Result continueOn(_FILESPEC* target, const TSFileHeader& header, const _FILESPEC& named, bool renamed);
    void report(uint32_t phase, uint32_t bytes);

    FSContext& context_;
    FSSaveAsProc procedure_;
    uint32_t userValue_;
    uint32_t size_ = 0;  // the compacted size, reported at the start and the end
};

}  // namespace brkfs
