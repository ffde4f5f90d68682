// KIV base services: the stream factory and the stream method tables, one
// typedef per procedure a caller uses, named as its full procedure name.
// Positions and counts are 32-bit; procedures answering KIVErr give 0 on success.
#pragma once

#include "kiv/kiv_types.h"

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

// "KIVStreamFactoryInterface"
typedef KIVErr(KIV_CALL* KIVNewPositionableMemoryStreamProc)(KIVContainer* out);
// mode: 1 read, 2 create (truncating), 3 read and write
typedef KIVErr(KIV_CALL* KIVNewPositionableFileStreamProc)(KIVContainer* out, const wchar_t* path,
                                                           KIVInt32 mode);

// Simple-stream method table. Read stores the count it moved (0 at the end,
// without error); Write moves every byte or fails.
typedef KIVErr(KIV_CALL* KIVSimpleStreamReadProc)(KIVContainer stream, KIVInt32* count, void* buffer,
                                                  KIVInt32 size);
typedef KIVErr(KIV_CALL* KIVSimpleStreamWriteProc)(KIVContainer stream, const void* buffer, KIVInt32 size);

// Rewindable-stream method table. An independent stream shares the bytes and
// has a position of its own, starting at 0.
typedef KIVErr(KIV_CALL* KIVRewindableStreamCreateIndependentlyRewindableStreamProc)(KIVContainer stream,
                                                                                     KIVContainer* out);
typedef KIVErr(KIV_CALL* KIVRewindableStreamRewindProc)(KIVContainer stream);

// Positionable-stream method table. Seek modes: 0 from the start, 1 from the
// current position, 2 from the end; a position outside the stream is refused.
typedef KIVErr(KIV_CALL* KIVPositionableStreamCreateIndependentlyPositionableStreamProc)(KIVContainer stream,
                                                                                         KIVContainer* out);
typedef KIVErr(KIV_CALL* KIVPositionableStreamMarkProc)(KIVContainer stream, KIVInt32* position);
typedef KIVErr(KIV_CALL* KIVPositionableStreamSeekProc)(KIVContainer stream, KIVInt32 position,
                                                        KIVInt32 mode);

// "KIVStreamFactoryInterface" NewClientPositionableStream: a stream [new] whose
// rows call the client's object back (object first). Each callback answers 0
// or an error carrying one reference, which the host passes on to its caller.
// From the call on the object is the host's: the container deletes it through
// the delete callback when it goes, and at once when it cannot be made.
typedef KIVErr(KIV_CALL* KIVClientStreamReadProc)(void* object, KIVInt32* count, void* buffer, KIVInt32 size);
typedef KIVErr(KIV_CALL* KIVClientStreamWriteProc)(void* object, const void* buffer, KIVInt32 size);
typedef KIVErr(KIV_CALL* KIVClientStreamCreateProc)(void* object, KIVContainer* out);
typedef KIVErr(KIV_CALL* KIVClientStreamRewindProc)(void* object);
typedef KIVErr(KIV_CALL* KIVClientStreamMarkProc)(void* object, KIVInt32* position);
typedef KIVErr(KIV_CALL* KIVClientStreamSeekProc)(void* object, KIVInt32 offset, KIVInt32 origin);
typedef void(KIV_CALL* KIVClientDeleteProc)(void* object);
typedef KIVErr(KIV_CALL* KIVNewClientPositionableStreamProc)(
    KIVContainer* out, void* object, KIVClientStreamReadProc read, KIVClientStreamWriteProc write,
    KIVClientStreamCreateProc createRewindable, KIVClientStreamRewindProc rewind,
    KIVClientStreamCreateProc createPositionable, KIVClientStreamMarkProc mark, KIVClientStreamSeekProc seek,
    KIVClientDeleteProc destroy);

#ifdef __cplusplus
}
#endif
