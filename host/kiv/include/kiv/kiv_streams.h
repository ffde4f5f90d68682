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

#ifdef __cplusplus
}
#endif
