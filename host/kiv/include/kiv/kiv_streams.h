// KIV base services: the stream factory and the method tables of streams and
// data stores, each interface kept as one list of its procedures, one typedef
// per procedure named as its full procedure name. Positions and counts are
// 32-bit; procedures answering KIVErr give 0 on success.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

// The callbacks of NewClientPositionableStream: its rows call the client's
// object back (object first). Each callback answers 0 or an error carrying
// one reference, which the host passes on to its caller. The client supplies
// these, so they keep types of their own.
typedef KIVErr(KIV_CALL* KIVClientStreamReadProc)(void* object, KIVInt32* count, void* buffer, KIVInt32 size);
typedef KIVErr(KIV_CALL* KIVClientStreamWriteProc)(void* object, const void* buffer, KIVInt32 size);
typedef KIVErr(KIV_CALL* KIVClientStreamCreateProc)(void* object, KIVContainer* out);
typedef KIVErr(KIV_CALL* KIVClientStreamRewindProc)(void* object);
typedef KIVErr(KIV_CALL* KIVClientStreamMarkProc)(void* object, KIVInt32* position);
typedef KIVErr(KIV_CALL* KIVClientStreamSeekProc)(void* object, KIVInt32 offset, KIVInt32 origin);
typedef void(KIV_CALL* KIVClientDeleteProc)(void* object);

// "KIVStreamFactoryInterface". NewPositionableFileStream's mode: 1 read,
// 2 create (truncating), 3 read and write. NewClientPositionableStream makes a
// stream [new] over the client's object and callbacks; from the call on the
// object is the host's: the container deletes it through the delete callback
// when it goes, and at once when it cannot be made.
#define KIV_STREAM_FACTORY_PROCS(ROW)                                                                        \
    ROW(NewPositionableMemoryStream, KIVNewPositionableMemoryStreamProc, KIVErr, (KIVContainer * out))       \
    ROW(NewPositionableBufferStream, KIVNewPositionableBufferStreamProc, KIVUndescribedErr, (void))          \
    ROW(NewPositionableFileStream, KIVNewPositionableFileStreamProc, KIVErr,                                 \
        (KIVContainer * out, const wchar_t* path, KIVInt32 mode))                                            \
    ROW(NewClientSimpleStream, KIVNewClientSimpleStreamProc, KIVUndescribedErr, (void))                      \
    ROW(NewClientRewindableStream, KIVNewClientRewindableStreamProc, KIVUndescribedErr, (void))              \
    ROW(NewClientPositionableStream, KIVNewClientPositionableStreamProc, KIVErr,                             \
        (KIVContainer * out, void* object, KIVClientStreamReadProc read, KIVClientStreamWriteProc write,     \
         KIVClientStreamCreateProc createRewindable, KIVClientStreamRewindProc rewind,                       \
         KIVClientStreamCreateProc createPositionable, KIVClientStreamMarkProc mark,                         \
         KIVClientStreamSeekProc seek, KIVClientDeleteProc destroy))
KIV_PROC_TYPEDEFS(KIV_STREAM_FACTORY_PROCS)

// "KIVDataStoreInterface", a method table.
#define KIV_DATA_STORE_PROCS(ROW) ROW(GetBlock, KIVDataStoreGetBlockProcV2, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_DATA_STORE_PROCS)

// "KIVSizedDataStoreInterface", a method table.
#define KIV_SIZED_DATA_STORE_PROCS(ROW) ROW(GetSize, KIVSizedDataStoreGetSizeProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_SIZED_DATA_STORE_PROCS)

// "KIVDataBlockStreamInterface", a method table.
#define KIV_DATA_BLOCK_STREAM_PROCS(ROW)                                                                     \
    ROW(GetNextBlock, KIVDataBlockStreamGetNextBlockProc, KIVUndescribedErr, (void))                         \
    ROW(Rewind, KIVDataBlockStreamRewindProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_DATA_BLOCK_STREAM_PROCS)

// "KIVSimpleStreamInterface", a method table. Read stores the count it moved
// (0 at the end, without error); Write moves every byte or fails.
#define KIV_SIMPLE_STREAM_PROCS(ROW)                                                                         \
    ROW(Read, KIVSimpleStreamReadProc, KIVErr,                                                               \
        (KIVContainer stream, KIVInt32 * count, void* buffer, KIVInt32 size))                                \
    ROW(Write, KIVSimpleStreamWriteProc, KIVErr, (KIVContainer stream, const void* buffer, KIVInt32 size))
KIV_PROC_TYPEDEFS(KIV_SIMPLE_STREAM_PROCS)

// "KIVRewindableStreamInterface", a method table. An independent stream shares
// the bytes and has a position of its own, starting at 0.
#define KIV_REWINDABLE_STREAM_PROCS(ROW)                                                                     \
    ROW(CreateIndependentlyRewindableStream, KIVRewindableStreamCreateIndependentlyRewindableStreamProc,     \
        KIVErr, (KIVContainer stream, KIVContainer * out))                                                   \
    ROW(Rewind, KIVRewindableStreamRewindProc, KIVErr, (KIVContainer stream))
KIV_PROC_TYPEDEFS(KIV_REWINDABLE_STREAM_PROCS)

// "KIVPositionableStreamInterface", a method table. Seek modes: 0 from the
// start, 1 from the current position, 2 from the end; a position outside the
// stream is refused.
#define KIV_POSITIONABLE_STREAM_PROCS(ROW)                                                                   \
    ROW(CreateIndependentlyPositionableStream,                                                               \
        KIVPositionableStreamCreateIndependentlyPositionableStreamProc, KIVErr,                              \
        (KIVContainer stream, KIVContainer * out))                                                           \
    ROW(Mark, KIVPositionableStreamMarkProc, KIVErr, (KIVContainer stream, KIVInt32 * position))             \
    ROW(Seek, KIVPositionableStreamSeekProc, KIVErr, (KIVContainer stream, KIVInt32 position, KIVInt32 mode))
KIV_PROC_TYPEDEFS(KIV_POSITIONABLE_STREAM_PROCS)

#ifdef __cplusplus
}
#endif
