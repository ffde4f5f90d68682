/*
 * Holds a story's text and serves it as a stream made on first request and kept for later ones.
 */
#include "kttables/KTChildStory.h"

#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "marvosa/ValueUtil.h"

KTChildStory::KTChildStory(const uint8_t* text, uint32_t size)
    : Element(kElementType), fText(new MVMemXferBytes) {
    fText->Write(text, size);
    fText->Seek(0, MVSeekFromStart);
}

KTChildStory::~KTChildStory() {
    // The stream reads from fText, so it goes first.
    delete fStream;
    delete fText;
}

Value* KTChildStory::GetTextStream() {
    if (fStream == nullptr) fStream = MVStreamUtilRef::CreateMemoryStreamRead(fText);
    if (fStream == nullptr) return nullptr;
    return ValueUtil::CreateValueStream(fStream);
}
