#pragma once

#include "kiv/kiv_types.h"

namespace kivhost {

// For the services' own buffers (image pixels): as NewBuffer without data, AddRef, Release and GetBuffer.
KIVSharedBuff newHostBuffer(KIVUInt32 size);
KIVSharedBuff retainBuffer(KIVSharedBuff buffer);
void dropBuffer(KIVSharedBuff buffer);
void* bufferData(KIVSharedBuff buffer);
// The size of a live buffer, 0 for anything else.
KIVUInt32 bufferSize(KIVSharedBuff buffer);

int liveSharedBuffers();
void resetSharedBuffers();

}  // namespace kivhost
