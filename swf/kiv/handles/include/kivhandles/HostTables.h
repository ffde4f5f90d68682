// The tables of every host interface the library binds: one lazily bound
// static table per interface (its getter is get()) and one method-table list
// per interface bound per object, each list a lazy terminator emptied at stop.
// The counters and slots of the static tables are atomic, so threads binding
// at once each see a whole table.
#pragma once

#include "kivclient/KIV_T_MT.h"
#include "kivclient/rows/BaseServiceRows.h"
#include "kivclient/rows/FZRows.h"
#include "kivclient/rows/ROVColorImageRows.h"
#include "kivclient/rows/ROVPaintPathRows.h"
#include "kivclient/rows/ROVPortRows.h"
#include "kivclient/rows/VantryErrorRows.h"
#include "kivclient/rows/ZUDRows.h"

namespace KIV_T_MT {

using kivclient::FZBaseRows;
using kivclient::FZCMapRows;
using kivclient::FZEncodingRows;
using kivclient::FZFontDictRows;
using kivclient::FZFontInstanceRows;
using kivclient::FZTextListRows;
using kivclient::FZTextRows;
using kivclient::KIVPositionableStreamRows;
using kivclient::KIVRewindableStreamRows;
using kivclient::KIVSimpleStreamRows;
using kivclient::OXMConstDictionaryRows;
using kivclient::OXMDictionaryRows;
using kivclient::POSNumberRows;
using kivclient::ROVColorSpaceRows;
using kivclient::ROVDisplayListPortRows;
using kivclient::ROVFunctionRows;
using kivclient::ROVGStatePortRows;
using kivclient::ROVImageRows;
using kivclient::ROVOPIRows;
using kivclient::ROVPaintRows;
using kivclient::ROVPathRows;
using kivclient::ROVPortRows;
using kivclient::ROVRasterPortRows;
using kivclient::ROVSharedBezierPathRows;
using kivclient::ROVVirtualImageIteratorRows;
using kivclient::ROVVirtualImageTileRows;
using kivclient::VOREdivirRows;

// The one method-table cache: a list per interface, found by key.
using KIVVTabCache = KIVVTabListGeneric;

template <typename Rows>
inline constinit KIVStaticTable<Rows> hostTable{};

template <typename Rows>
inline TDelVTabList<Rows> methodTables{};

// The method-table lists under the names of the terminators that empty them at stop.
inline auto& CKIVSimpleStreamTerminate = methodTables<KIVSimpleStreamRows>;
inline auto& CKIVRewindableStreamTerminate = methodTables<KIVRewindableStreamRows>;
inline auto& CKIVPositionableStreamTerminate = methodTables<KIVPositionableStreamRows>;
inline auto& CROVVirtualImageTileTerminate = methodTables<ROVVirtualImageTileRows>;
inline auto& CROVVirtualImageIteratorTerminate = methodTables<ROVVirtualImageIteratorRows>;
inline auto& CROVPortTerminate = methodTables<ROVPortRows>;
inline auto& CROVGStatePortTerminate = methodTables<ROVGStatePortRows>;
inline auto& CVOREdivirTerminate = methodTables<VOREdivirRows>;
inline auto& ROVVantryErrorObserverTerminate = methodTables<kivclient::ROVVantryErrorObserverRows>;
inline auto& ROVVantryErrorResolverTerminate = methodTables<kivclient::ROVVantryErrorResolverRows>;

}  // namespace KIV_T_MT
