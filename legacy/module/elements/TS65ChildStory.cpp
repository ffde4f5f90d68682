#include "tsmodule/TS65ChildStory.h"

#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "marvosa/ValueUtil.h"

TS65ChildStory::TS65ChildStory(MVMemXferBytes* text) : Element(kElementType), fText(text) {}

TS65ChildStory::~TS65ChildStory() {
    delete fStream;
    delete fText;
}

// The framework reads the one stream it is given; later calls hand out the
// same one.
Value* TS65ChildStory::GetTextStream() {
    if (fText == nullptr) return nullptr;
    if (fStream == nullptr) fStream = MVStreamUtilRef::CreateMemoryStreamRead(fText);
    if (fStream == nullptr) return nullptr;
    return ValueUtil::CreateValueStream(fStream);
}
