// The KIV base procedures and the core interfaces (strings, memory, errors,
// containers, shared buffers): one typedef per procedure, named as its full
// procedure name.
#pragma once

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "KIV": the base procedures, asked with short name equal to full name.
typedef KIVInt32(KIV_CALL* KIVRegisterProcAddress)(const char* interfaceName, const char* shortName,
                                                   const char* fullName, void* proc);
typedef void(KIV_CALL* KIVReportError)(const char* message);
typedef void(KIV_CALL* KIVUnregisterInterface)(const char* interfaceName);
typedef volatile KIVInt32*(KIV_CALL* KIVGetUnregisterCountAddr)(void);
typedef KIVInt32(KIV_CALL* KIVIsMultiThreaded)(void);

// "KIVStringInterface"
typedef KIVAtom(KIV_CALL* KIVNewStringAtomProc)(const char* text);
typedef void(KIV_CALL* KIVDeleteStringAtomProc)(KIVAtom atom);
typedef const char*(KIV_CALL* KIVGetCStringProc)(KIVAtom atom);
typedef void(KIV_CALL* KIVAddRefStringAtomProc)(KIVAtom atom);

// "KIVMemoryInterface"
typedef void*(KIV_CALL* KIVMemAllocProc)(KIVUInt32 size);
typedef void*(KIV_CALL* KIVMemReallocProc)(void* block, KIVUInt32 size);
typedef void(KIV_CALL* KIVMemFreeProc)(void* block);
typedef KIVUInt32(KIV_CALL* KIVMemGetBlockSizeProc)(void* block);

// "KIVErrorInterface"
typedef KIVErr(KIV_CALL* KIVNewErrorProc)(const char* message, const char* component, KIVInt32 id,
                                          KIVInt32 reserved1, KIVInt32 reserved2);
typedef KIVErr(KIV_CALL* KIVGetCoreErrorProc)(KIVInt32 number);
typedef KIVErr(KIV_CALL* KIVErrorAddRefProcV2)(KIVErr error);
typedef void(KIV_CALL* KIVErrorReleaseProc)(KIVErr error);
typedef KIVAtom(KIV_CALL* KIVErrorGetMessageProc)(KIVErr error);
typedef KIVAtom(KIV_CALL* KIVErrorGetComponentProc)(KIVErr error);
typedef KIVInt32(KIV_CALL* KIVErrorGetIDProc)(KIVErr error);
// Writes what it has; any out pointer may be null. Atoms come without a new reference.
typedef void(KIV_CALL* KIVGetErrorInfoProc)(KIVErr error, KIVAtom* message, KIVAtom* component, KIVInt32* id);

// "KIVContainerInterface"; procedures answering KIVErr give 0 on success.
typedef KIVErr(KIV_CALL* KIVNewFullContainerV5Proc)(KIVContainer* out, void* instance, KIVAtom signature,
                                                    KIVDestroyProc destroy, KIVAtom primaryInterface,
                                                    KIVInt32 reserved1, KIVInt32 reserved2,
                                                    KIVInt32 reserved3);
// A container without a primary interface, and so without a method-table key
// until an interface is registered on it.
typedef KIVErr(KIV_CALL* KIVNewContainerV2Proc)(KIVContainer* out, void* instance, KIVAtom signature,
                                                KIVDestroyProc destroy);
typedef KIVErr(KIV_CALL* KIVCloneContainerProc)(KIVContainer* out, KIVContainer source);
typedef KIVContainer(KIV_CALL* KIVAddRefContainerV2Proc)(KIVContainer container);
typedef void(KIV_CALL* KIVReleaseContainerProc)(KIVContainer container);
typedef KIVErr(KIV_CALL* KIVDecrementWithoutDeleteProc)(KIVContainer container);
typedef KIVErr(KIV_CALL* KIVDeleteUnownedContainerProc)(KIVContainer container);
typedef KIVErr(KIV_CALL* KIVRegisterInterfaceV2Proc)(KIVContainer container, KIVAtom interfaceName);
typedef KIVErr(KIV_CALL* KIVRegisterInstanceV2Proc)(KIVContainer container, void* instance, KIVAtom name,
                                                    KIVDestroyProc destroy);
typedef KIVErr(KIV_CALL* KIVGetMethodV3Proc)(void** out, KIVContainer container, KIVAtom shortName,
                                             KIVAtom fullName, KIVInt32 optional);
// The procedure that the named interface overrides: the walk starts below it.
typedef KIVErr(KIV_CALL* KIVGetParentMethodV2Proc)(void** out, KIVContainer container, KIVAtom interfaceName,
                                                   KIVAtom shortName, KIVAtom fullName);
typedef void*(KIV_CALL* KIVGetInstanceProc)(KIVContainer container, KIVAtom name);
typedef KIVErr(KIV_CALL* KIVNGetInstanceProc)(void** out, KIVContainer container, KIVAtom name);
typedef KIVAtom(KIV_CALL* KIVGetSignatureProc)(KIVContainer container);
typedef volatile KIVInt32*(KIV_CALL* KIVGetRefCountAddrProc)(KIVContainer container);
typedef KIVInt32(KIV_CALL* KIVGetOffsetToPrimaryInstProc)(void);

// "KIVSharedBuffInterface"
typedef KIVSharedBuff(KIV_CALL* KIVSharedBuffNewBufferV2Proc)(KIVUInt32 size, void* data,
                                                              KIVDisposeProc dispose, KIVInt32 fourth);
typedef KIVErr(KIV_CALL* KIVSharedBuffDelUnownedProc)(KIVSharedBuff buffer);
typedef KIVSharedBuff(KIV_CALL* KIVSharedBuffAddRefProc)(KIVSharedBuff buffer);
typedef void(KIV_CALL* KIVSharedBuffReleaseProc)(KIVSharedBuff buffer);
typedef void*(KIV_CALL* KIVSharedBuffGetBufferProc)(KIVSharedBuff buffer);
typedef KIVUInt32(KIV_CALL* KIVSharedBuffGetSizeProc)(KIVSharedBuff buffer);

#ifdef __cplusplus
}
#endif
