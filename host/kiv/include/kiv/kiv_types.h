// Types of the binding scheme KIV as the host defines them. Clients use these
// for types only; every procedure is reached by name through the acquire
// callback the host hands out.
#pragma once

#include <stdint.h>

#define KIV_CALL __cdecl

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t KIVInt32;
typedef uint32_t KIVUInt32;
typedef uint8_t KIVUInt8;

// Opaque counted handles. An error, container or buffer handle of 0 is "none".
typedef struct KIVErrorRecord* KIVErr;
typedef struct KIVAtomRecord* KIVAtom;
typedef struct KIVContainerRecord* KIVContainer;
typedef struct KIVSharedBuffRecord* KIVSharedBuff;

// A point (x, y) maps to (a x + c y + tx, b x + d y + ty).
typedef struct KIVMatrix {
    float a, b, c, d, tx, ty;
} KIVMatrix;

// The one thing a component receives from the host: procedures by
// (interface, short name, full name), or null when the host has none.
typedef void*(KIV_CALL* KIVAcquireProc)(const char* interfaceName, const char* shortName,
                                        const char* fullName);

// Called once with a shared buffer's caller data when the buffer goes.
typedef void(KIV_CALL* KIVDisposeProc)(void* data, KIVInt32 fourth);

// Destroys the instance data of a container or of one of its named instances.
typedef void(KIV_CALL* KIVDestroyProc)(void* instance);

// The primary-instance record every container carries at the offset that
// GetOffsetToPrimaryInstance answers. Strings are atom C strings, compared by
// pointer.
typedef struct KIVPrimaryInstanceRecord {
    const char* signature;
    const char* methodTableKey;
    void* instance;
    KIVDestroyProc destroy;
} KIVPrimaryInstanceRecord;

#ifdef __cplusplus
}
#endif
