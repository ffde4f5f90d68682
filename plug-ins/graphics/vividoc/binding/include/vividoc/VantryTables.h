// The plug-in's tables of Vantry's procedures. Vantry registers its
// interfaces with the host when it starts and withdraws them when it stops, so
// the plug-in binds them by name like any host interface, each table again
// whenever the host's unregister count has moved.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "kivclient/rows/VantryRows.h"

namespace vividoc {

using kivclient::ROVSWFNewPortRows;
using kivclient::VantryAnimationRows;
using kivclient::VantryButtonRows;
using kivclient::VantryFrameRows;
using kivclient::VantryMovieClipRows;
using kivclient::VantryObjectRows;

template <typename Rows>
using VantryTable = KIV_NT_NMT::KIVStaticTable<Rows>;

// The lazy getter of one table: the table, or null while a row is missing
// (tried again at each use).
template <typename Rows>
VantryTable<Rows>* GetVantryTable();

inline VantryTable<ROVSWFNewPortRows>* GetROVSWFNewPortInterface() {
    return GetVantryTable<ROVSWFNewPortRows>();
}
inline VantryTable<VantryAnimationRows>* GetVantryAnimationInterface() {
    return GetVantryTable<VantryAnimationRows>();
}
inline VantryTable<VantryFrameRows>* GetVantryFrameInterface() { return GetVantryTable<VantryFrameRows>(); }
inline VantryTable<VantryMovieClipRows>* GetVantryMovieClipInterface() {
    return GetVantryTable<VantryMovieClipRows>();
}
inline VantryTable<VantryObjectRows>* GetVantryObjectInterface() {
    return GetVantryTable<VantryObjectRows>();
}
inline VantryTable<VantryButtonRows>* GetVantryButtonInterface() {
    return GetVantryTable<VantryButtonRows>();
}

}  // namespace vividoc
