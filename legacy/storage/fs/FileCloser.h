#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;

namespace brkfs {

// Ends the use of a storage file and frees its context. Kept files are marked
// as closed cleanly; files without a name of their own (working copies and new
// files) are deleted unless kept.
class FileCloser {
public:
    static Result close(FSContext* context, bool keep);
    // Ends the use of the file alone; the context stays, to go on with another.
    static void closeFile(FSContext& context, bool keep);

private:
    static void closeKept(FSContext& context);
    static void dropSessionSpace(FSContext& context);
};

}  // namespace brkfs
