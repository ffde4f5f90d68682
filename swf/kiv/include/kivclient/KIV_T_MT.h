// The binding client of a component that serves several threads: every part
// of the client under the names its users call it by.
#pragma once

#include "kivclient/Binding.h"
#include "kivclient/ClientLifecycle.h"
#include "kivclient/ContainerRef.h"
#include "kivclient/CoreInterfaces.h"
#include "kivclient/CoreTables.h"
#include "kivclient/KIVError.h"
#include "kivclient/KIVStringAtom.h"
#include "kivclient/LazyTerminate.h"
#include "kivclient/Policies.h"
#include "kivclient/SharedBuffer.h"
#include "kivclient/StaticProcTable.h"
#include "kivclient/VTabList.h"

namespace KIV_T_MT {

using Policy = kivclient::MultiThreaded;
using kivclient::KIVProcRegistration;
using kivclient::KIVProcRow;

using CKIVError = kivclient::BasicKIVError<Policy>;
using KIVStringAtom = kivclient::KIVStringAtom<Policy>;
using KIVContainerRef = kivclient::KIVContainerRef<Policy>;
using KIVVTabGeneric = kivclient::KIVVTabGeneric<Policy>;
using KIVVTabListGeneric = kivclient::KIVVTabListGeneric<Policy>;
using LazyTerminate = kivclient::LazyTerminate<Policy>;
using DelVTabListGeneric = kivclient::DelVTabListGeneric<Policy>;
using KIVRegister = kivclient::KIVRegister<Policy>;
template <typename Rows>
using TDelVTabList = kivclient::TDelVTabList<Policy, Rows>;
template <typename T>
using TKIVLazyObjectPointer = kivclient::TKIVLazyObjectPointer<Policy, T>;
// A static table with its lazy getter (get()).
template <typename Rows>
using KIVStaticTable = kivclient::StaticProcTable<Policy, Rows>;
using CoreTables = kivclient::CoreTables<Policy>;
using ClientState = kivclient::ClientCore<Policy>;

inline int StartKIVClient(KIVAcquireProc acquire) { return kivclient::StartKIVClient<Policy>(acquire); }
inline void StopKIVClient() { kivclient::StopKIVClient<Policy>(); }

inline int BindKIVProcTable(const KIVProcRow* rows, int rowCount, const char* interfaceName, void** table) {
    return kivclient::BindKIVProcTable<Policy>(rows, rowCount, interfaceName, table);
}
inline int BindKIVMethodTable(const KIVProcRow* rows, int rowCount, KIVContainer container, int required,
                              void** table) {
    return kivclient::BindKIVMethodTable<Policy>(rows, rowCount, container, required, table);
}

[[noreturn]] inline void RaiseKIVError(KIVErr error) { kivclient::RaiseKIVError<Policy>(error); }
[[noreturn]] inline void ThrowKIVErrorMessage(const char* message) {
    kivclient::ThrowKIVErrorMessage<Policy>(message);
}
[[noreturn]] inline void ThrowMissingInterface() { kivclient::ThrowMissingInterface<Policy>(); }
[[noreturn]] inline void ThrowBadAlloc() { kivclient::ThrowBadAlloc(); }
inline bool IsKIVOutOfMemoryError(KIVErr error) { return kivclient::IsKIVOutOfMemoryError<Policy>(error); }
inline KIVErr KIVErrorFromException(const std::exception& caught) {
    return kivclient::KIVErrorFromException<Policy>(caught);
}
inline void ReportCurrentKIVException() { kivclient::ReportCurrentKIVException<Policy>(); }
inline KIVStringAtom GetKIVErrorComponent(const CKIVError& error) {
    return kivclient::GetKIVErrorComponent<Policy>(error);
}

inline KIVSharedBuff NewKIVSharedBuffer(KIVUInt32 size, void* data, KIVDisposeProc dispose, KIVInt32 fourth) {
    return kivclient::NewKIVSharedBuffer<Policy>(size, data, dispose, fourth);
}
inline bool RegisterKIVInterface(const char* interfaceName, const KIVProcRegistration* rows, int rowCount) {
    return kivclient::RegisterKIVInterface<Policy>(interfaceName, rows, rowCount);
}

}  // namespace KIV_T_MT
