/*
 * Hands a child story's text to the framework as a stream. HoldText copies raw bytes into a memory
 * block, and the object owns both that block and the single stream made over it.
 */
#include "tsmodule/TS65ChildStory.h"

#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionException.h"

#include <new>

TS65ChildStory::TS65ChildStory(MVMemXferBytes* text) : Element(kElementType), fText(text) {}

TS65ChildStory::~TS65ChildStory() {
    // The stream was created over fText, so it goes first, while the bytes under it still exist.
    delete fStream;
    delete fText;
}

MVMemXferBytes* TS65ChildStory::HoldText(const uint8_t* text, uint32_t size, const char* failure) {
    auto* held = new (std::nothrow) MVMemXferBytes;
    ThrowIfNull(held, failure);
    if (held->Write(text, size) != size) {
        delete held;
        ThrowException(failure);
    }
    // Writing left the position at the end; a reader has to start at the first byte.
    held->Seek(0, MVSeekFromStart);
    return held;
}

// The framework reads the one stream it is given; later calls hand out the
// same one.
Value* TS65ChildStory::GetTextStream() {
    if (fText == nullptr) return nullptr;
    if (fStream == nullptr) fStream = MVStreamUtilRef::CreateMemoryStreamRead(fText);
    if (fStream == nullptr) return nullptr;
    return ValueUtil::CreateValueStream(fStream);
}
