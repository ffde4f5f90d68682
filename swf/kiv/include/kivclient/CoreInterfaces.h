#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

// The core interfaces every client binds. Each row list ends with an empty row
// that the binding loops do not read; kRowCount leaves it out.

struct KIVStringRows {
    static constexpr const char* kName = "KIVStringInterface";
    enum Slot : int { NewStringAtom, DeleteStringAtom, GetCString, AddRef };
    static constexpr KIVProcRow kRows[] = {
        {"NewStringAtom", "KIVNewStringAtomProc"},
        {"DeleteStringAtom", "KIVDeleteStringAtomProc"},
        {"GetCString", "KIVGetCStringProc"},
        {"AddRef", "KIVAddRefStringAtomProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
};

struct KIVMemoryRows {
    static constexpr const char* kName = "KIVMemoryInterface";
    enum Slot : int { Alloc, Realloc, Free, GetBlockSize };
    static constexpr KIVProcRow kRows[] = {
        {"Alloc", "KIVMemAllocProc"},
        {"Realloc", "KIVMemReallocProc"},
        {"Free", "KIVMemFreeProc"},
        {"GetBlockSize", "KIVMemGetBlockSizeProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
};

struct KIVErrorRows {
    static constexpr const char* kName = "KIVErrorInterface";
    enum Slot : int {
        NewError,
        GetCoreError,
        AddRef,
        Release,
        GetErrorMessage,
        GetComponent,
        GetID,
        GetErrorInfo
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewError", "KIVNewErrorProc"},
        {"GetCoreError", "KIVGetCoreErrorProc"},
        {"AddRef", "KIVErrorAddRefProcV2"},
        {"Release", "KIVErrorReleaseProc"},
        {"GetErrorMessage", "KIVErrorGetMessageProc"},
        {"GetComponent", "KIVErrorGetComponentProc"},
        {"GetID", "KIVErrorGetIDProc"},
        {"GetErrorInfo", "KIVGetErrorInfoProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
};

struct KIVContainerRows {
    static constexpr const char* kName = "KIVContainerInterface";
    enum Slot : int {
        NewFullContainer,
        NewContainer,
        CloneContainer,
        AddRef,
        Release,
        DecrementWithoutDelete,
        DeleteUnownedContainer,
        RegisterInterface,
        RegisterInstance,
        GetMethod,
        GetParentMethod,
        GetInstance,
        NGetInstance,
        GetSignature,
        DebugGetRefCountAddr,
        GetOffsetToPrimaryInstance,
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewFullContainer", "KIVNewFullContainerV5Proc"},
        {"NewContainer", "KIVNewContainerV2Proc"},
        {"CloneContainer", "KIVCloneContainerProc"},
        {"AddRef", "KIVAddRefContainerV2Proc"},
        {"Release", "KIVReleaseContainerProc"},
        {"DecrementWithoutDelete", "KIVDecrementWithoutDeleteProc"},
        {"DeleteUnownedContainer", "KIVDeleteUnownedContainerProc"},
        {"RegisterInterface", "KIVRegisterInterfaceV2Proc"},
        {"RegisterInstance", "KIVRegisterInstanceV2Proc"},
        {"GetMethod", "KIVGetMethodV3Proc"},
        {"GetParentMethod", "KIVGetParentMethodV2Proc"},
        {"GetInstance", "KIVGetInstanceProc"},
        {"NGetInstance", "KIVNGetInstanceProc"},
        {"GetSignature", "KIVGetSignatureProc"},
        {"DebugGetRefCountAddr", "KIVGetRefCountAddrProc"},
        {"GetOffsetToPrimaryInstance", "KIVGetOffsetToPrimaryInstProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
};

struct KIVSharedBuffRows {
    static constexpr const char* kName = "KIVSharedBuffInterface";
    enum Slot : int { NewBuffer, DeleteUnowned, AddRef, Release, GetBuffer, GetSize };
    static constexpr KIVProcRow kRows[] = {
        {"NewBuffer", "KIVSharedBuffNewBufferV2Proc"},
        {"DeleteUnowned", "KIVSharedBuffDelUnownedProc"},
        {"AddRef", "KIVSharedBuffAddRefProc"},
        {"Release", "KIVSharedBuffReleaseProc"},
        {"GetBuffer", "KIVSharedBuffGetBufferProc"},
        {"GetSize", "KIVSharedBuffGetSizeProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
};

}  // namespace kivclient
