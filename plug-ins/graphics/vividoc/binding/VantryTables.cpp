/*
 * Keeps one static table per row type and answers its pointer through an accessor defined and
 * instantiated only here.
 */
#include "vividoc/VantryTables.h"

namespace vividoc {
namespace {

// Constant-initialized, so other files' static initializers can already ask for it.
template <typename Rows>
constinit VantryTable<Rows> table{};

}  // namespace

template <typename Rows>
VantryTable<Rows>* GetVantryTable() {
    return table<Rows>.get();
}

// A row type missing from this list compiles in callers but fails to link.
template VantryTable<ROVSWFNewPortRows>* GetVantryTable<ROVSWFNewPortRows>();
template VantryTable<VantryAnimationRows>* GetVantryTable<VantryAnimationRows>();
template VantryTable<VantryFrameRows>* GetVantryTable<VantryFrameRows>();
template VantryTable<VantryMovieClipRows>* GetVantryTable<VantryMovieClipRows>();
template VantryTable<VantryObjectRows>* GetVantryTable<VantryObjectRows>();
template VantryTable<VantryButtonRows>* GetVantryTable<VantryButtonRows>();

}  // namespace vividoc
