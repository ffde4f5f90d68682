// The host interfaces the plug-in binds: one lazily bound static table per
// interface whose procedures are global, and one method-table list per
// interface bound per object, each list emptied at stop under the name of its
// terminator. The rows shared with Vantry come from the client's row lists.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "kivclient/rows/BaseServiceRows.h"
#include "kivclient/rows/FZRows.h"
#include "kivclient/rows/ROVColorImageRows.h"
#include "kivclient/rows/ROVPaintPathRows.h"
#include "kivclient/rows/ROVPortRows.h"
#include "kivclient/rows/ZUDRows.h"
#include "vividoc/PlugInRows.h"

namespace vividoc {

template <typename Rows>
using HostTable = KIV_NT_NMT::KIVStaticTable<Rows>;

template <typename Rows>
inline constinit HostTable<Rows> hostTable{};

template <typename Rows>
inline KIV_NT_NMT::TDelVTabList<Rows> methodTables{};

// The lazy getter of one static table: the table, or null while a row is
// missing (tried again at each use).
template <typename Rows>
HostTable<Rows>* GetHostTable() {
    return hostTable<Rows>.get();
}

// For the text code: the value when the table is bound, else null, so that one
// expression both guards and makes the call.
template <typename Rows, typename T>
T* IfBound(T* value) {
    return GetHostTable<Rows>() ? value : nullptr;
}

// The colour engine's table stays where it was first bound: the colour
// utilities keep profiles and transforms of that engine, so the host's later
// unregistering does not unbind it.
HostTable<WURRows>* GetWURInterface2();

inline HostTable<KIVProgressRows>* GetKIVProgressInterface() { return GetHostTable<KIVProgressRows>(); }
inline HostTable<ROVNewColorProfileRows>* GetROVNewColorProfileInterface() {
    return GetHostTable<ROVNewColorProfileRows>();
}
inline HostTable<ROVColorProfileRows>* GetROVColorProfileInterface() {
    return GetHostTable<ROVColorProfileRows>();
}
inline HostTable<ROVFlatteningPortRows>* GetROVFlatteningPortInterface() {
    return GetHostTable<ROVFlatteningPortRows>();
}
inline HostTable<ROVNewGStatePortRows>* GetROVNewGStatePortInterface() {
    return GetHostTable<ROVNewGStatePortRows>();
}
inline HostTable<ROVNewEPSClientRows>* GetROVNewEPSClientInterface() {
    return GetHostTable<ROVNewEPSClientRows>();
}
inline HostTable<GPLineUtilsRows>* GetGPLineUtilsInterface() { return GetHostTable<GPLineUtilsRows>(); }

// The method-table lists under the names of the terminators that empty them.
inline auto& CROVEPSClientTerminate = methodTables<ROVEPSContainerRows>;
inline auto& GPLineSegmentTerminate = methodTables<GPLineSegmentRows>;
inline auto& CROVVirtualImageProducerTerminate = methodTables<kivclient::ROVVirtualImageTileRows>;
inline auto& CKIVSimpleStreamTerminate = methodTables<kivclient::KIVSimpleStreamRows>;
inline auto& CKIVRewindableStreamTerminate = methodTables<kivclient::KIVRewindableStreamRows>;
inline auto& CKIVPositionableStreamTerminate = methodTables<kivclient::KIVPositionableStreamRows>;
inline auto& CROVPortTerminate = methodTables<kivclient::ROVPortRows>;
inline auto& CROVGStatePortTerminate = methodTables<kivclient::ROVGStatePortRows>;
inline auto& CVOREdivirTerminate = methodTables<kivclient::VOREdivirRows>;

}  // namespace vividoc
