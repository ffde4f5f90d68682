// The KIV base procedures and the core interfaces (strings, memory, errors,
// containers, shared buffers): one typedef per procedure, named as its full
// procedure name, each interface kept as one list of its procedures.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "KIV": the base procedures, asked with short name equal to full name.
typedef KIVInt32(KIV_CALL* KIVRegisterProcAddress)(const char* interfaceName, const char* shortName,
                                                   const char* fullName, void* proc);
// Nothing comes back, so a caller cannot learn from this call whether the message reached anyone;
// a failure that must be handled has to travel another way, such as a KIVErr result. The text is a
// plain C string rather than a KIVAtom, so reporting needs no call to the string interface first.
// KIV_CALL is part of the type, as in the other typedefs here: a function stored in such a pointer
// must be defined with the same calling convention, or caller and callee disagree about the stack
// where conventions differ.
typedef void(KIV_CALL* KIVReportError)(const char* message);
// Takes the interface name alone, whereas KIVRegisterProcAddress takes an interface name, a short
// name, a full name and a procedure. Withdrawal is therefore by whole interface: this signature
// has no way to name a single procedure of it. There is no result either, so the caller is not
// told whether the name was known.
typedef void(KIV_CALL* KIVUnregisterInterface)(const char* interfaceName);
// Answers the address of a counter, not its value, so a caller can ask once, keep the pointer and
// read the current number through it later without another call. For example, code that noted 3
// and now reads 4 knows the counter has moved since. The volatile makes the compiler perform each
// read instead of reusing an earlier one; it makes no update atomic and orders no other memory
// access, so it is not a lock. The explicit (void) matters because the header also serves C, where
// empty parentheses may leave the parameters unchecked.
typedef volatile KIVInt32*(KIV_CALL* KIVGetUnregisterCountAddr)(void);
// The answer is a KIVInt32 used as a truth value, which keeps the signature the same in C and C++.
// Test it against zero rather than comparing it with 1, since the type does not limit a true
// answer to one particular number.
typedef KIVInt32(KIV_CALL* KIVIsMultiThreaded)(void);

// "KIVStringInterface"
#define KIV_STRING_PROCS(ROW)                                                                                \
    ROW(NewStringAtom, KIVNewStringAtomProc, KIVAtom, (const char* text))                                    \
    ROW(DeleteStringAtom, KIVDeleteStringAtomProc, void, (KIVAtom atom))                                     \
    ROW(GetCString, KIVGetCStringProc, const char*, (KIVAtom atom))                                          \
    ROW(AddRef, KIVAddRefStringAtomProc, void, (KIVAtom atom))
// A row holds short name, full name, result and parameter list, in that order; GetCString thus
// yields the type KIVGetCStringProc, from a KIVAtom to a const char*. The parameter list keeps its
// own parentheses so that its commas do not split it into several macro arguments, as in Realloc's
// (void* block, KIVUInt32 size). Short names need be unique only within one interface: AddRef also
// stands in the error, container and shared buffer lists, so the full name has to tell the types
// apart. AddRef answers void here, while those three answer the object, so an atom's AddRef cannot
// be used inside an expression.
KIV_PROC_TYPEDEFS(KIV_STRING_PROCS)

// "KIVMemoryInterface"
#define KIV_MEMORY_PROCS(ROW)                                                                                \
    ROW(Alloc, KIVMemAllocProc, void*, (KIVUInt32 size))                                                     \
    ROW(Realloc, KIVMemReallocProc, void*, (void* block, KIVUInt32 size))                                    \
    ROW(Free, KIVMemFreeProc, void, (void* block))                                                           \
    ROW(GetBlockSize, KIVMemGetBlockSizeProc, KIVUInt32, (void* block))
KIV_PROC_TYPEDEFS(KIV_MEMORY_PROCS)

// "KIVErrorInterface". GetErrorInfo writes what it has; any out pointer may be
// null. Atoms come without a new reference.
#define KIV_ERROR_PROCS(ROW)                                                                                 \
    ROW(NewError, KIVNewErrorProc, KIVErr,                                                                   \
        (const char* message, const char* component, KIVInt32 id, KIVInt32 reserved1, KIVInt32 reserved2))   \
    ROW(GetCoreError, KIVGetCoreErrorProc, KIVErr, (KIVInt32 number))                                        \
    ROW(AddRef, KIVErrorAddRefProcV2, KIVErr, (KIVErr error))                                                \
    ROW(Release, KIVErrorReleaseProc, void, (KIVErr error))                                                  \
    ROW(GetErrorMessage, KIVErrorGetMessageProc, KIVAtom, (KIVErr error))                                    \
    ROW(GetComponent, KIVErrorGetComponentProc, KIVAtom, (KIVErr error))                                     \
    ROW(GetID, KIVErrorGetIDProc, KIVInt32, (KIVErr error))                                                  \
    ROW(GetErrorInfo, KIVGetErrorInfoProc, void,                                                             \
        (KIVErr error, KIVAtom * message, KIVAtom * component, KIVInt32 * id))
KIV_PROC_TYPEDEFS(KIV_ERROR_PROCS)

// "KIVContainerInterface"; procedures answering KIVErr give 0 on success.
// NewContainer makes a container without a primary interface, and so without a
// method-table key until an interface is registered on it. GetParentMethod
// answers the procedure that the named interface overrides: the walk starts
// below it.
#define KIV_CONTAINER_PROCS(ROW)                                                                             \
    ROW(NewFullContainer, KIVNewFullContainerV5Proc, KIVErr,                                                 \
        (KIVContainer * out, void* instance, KIVAtom signature, KIVDestroyProc destroy,                      \
         KIVAtom primaryInterface, KIVInt32 reserved1, KIVInt32 reserved2, KIVInt32 reserved3))              \
    ROW(NewContainer, KIVNewContainerV2Proc, KIVErr,                                                         \
        (KIVContainer * out, void* instance, KIVAtom signature, KIVDestroyProc destroy))                     \
    ROW(CloneContainer, KIVCloneContainerProc, KIVErr, (KIVContainer * out, KIVContainer source))            \
    ROW(AddRef, KIVAddRefContainerV2Proc, KIVContainer, (KIVContainer container))                            \
    ROW(Release, KIVReleaseContainerProc, void, (KIVContainer container))                                    \
    ROW(DecrementWithoutDelete, KIVDecrementWithoutDeleteProc, KIVErr, (KIVContainer container))             \
    ROW(DeleteUnownedContainer, KIVDeleteUnownedContainerProc, KIVErr, (KIVContainer container))             \
    ROW(RegisterInterface, KIVRegisterInterfaceV2Proc, KIVErr,                                               \
        (KIVContainer container, KIVAtom interfaceName))                                                     \
    ROW(RegisterInstance, KIVRegisterInstanceV2Proc, KIVErr,                                                 \
        (KIVContainer container, void* instance, KIVAtom name, KIVDestroyProc destroy))                      \
    ROW(GetMethod, KIVGetMethodV3Proc, KIVErr,                                                               \
        (void** out, KIVContainer container, KIVAtom shortName, KIVAtom fullName, KIVInt32 optional))        \
    ROW(GetParentMethod, KIVGetParentMethodV2Proc, KIVErr,                                                   \
        (void** out, KIVContainer container, KIVAtom interfaceName, KIVAtom shortName, KIVAtom fullName))    \
    ROW(GetInstance, KIVGetInstanceProc, void*, (KIVContainer container, KIVAtom name))                      \
    ROW(NGetInstance, KIVNGetInstanceProc, KIVErr, (void** out, KIVContainer container, KIVAtom name))       \
    ROW(GetSignature, KIVGetSignatureProc, KIVAtom, (KIVContainer container))                                \
    ROW(DebugGetRefCountAddr, KIVGetRefCountAddrProc, volatile KIVInt32*, (KIVContainer container))          \
    ROW(GetOffsetToPrimaryInstance, KIVGetOffsetToPrimaryInstProc, KIVInt32, (void))
KIV_PROC_TYPEDEFS(KIV_CONTAINER_PROCS)

// "KIVSharedBuffInterface"
#define KIV_SHARED_BUFF_PROCS(ROW)                                                                           \
    ROW(NewBuffer, KIVSharedBuffNewBufferV2Proc, KIVSharedBuff,                                              \
        (KIVUInt32 size, void* data, KIVDisposeProc dispose, KIVInt32 fourth))                               \
    ROW(DeleteUnowned, KIVSharedBuffDelUnownedProc, KIVErr, (KIVSharedBuff buffer))                          \
    ROW(AddRef, KIVSharedBuffAddRefProc, KIVSharedBuff, (KIVSharedBuff buffer))                              \
    ROW(Release, KIVSharedBuffReleaseProc, void, (KIVSharedBuff buffer))                                     \
    ROW(GetBuffer, KIVSharedBuffGetBufferProc, void*, (KIVSharedBuff buffer))                                \
    ROW(GetSize, KIVSharedBuffGetSizeProc, KIVUInt32, (KIVSharedBuff buffer))
KIV_PROC_TYPEDEFS(KIV_SHARED_BUFF_PROCS)

#ifdef __cplusplus
}
#endif
