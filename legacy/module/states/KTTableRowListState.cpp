/*
 * Walks a table as a list element whose child states yield the rows first and then the merged
 * cells. Init fetches the builder and has to run before children are asked for. Each child state
 * owns its element until CreateElement hands it out.
 */
#include "tsmodule/KTTableRowListState.h"

#include "kttables/KTTableBuilder.h"
#include "kttables/KTTableLists.h"
#include "kttables/KTTableRow.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/SupportUse.h"

#include <memory>
#include <new>
#include <utility>

void KTTableRowListState::Init() {
    tsmodule::SupportUse support;
    // Null when the converter is not a table builder; the list then gets no children.
    fBuilder = dynamic_cast<KTTableBuilder*>(support->GetTableObjectConverter());
    fInitialized = 1;
}

namespace {

constexpr char kStateFailure[] = "Failed to make a child state";

// The state that hands out `element`, which it owns from then on.
template <typename State>
TS65State* stateHolding(std::unique_ptr<Element> element) {
    auto* state = new (std::nothrow) State(element.get());
    ThrowIfNull(state, kStateFailure);
    // Let go only after the null check, so a failed allocation still frees the element.
    element.release();
    return InitializedState(state);
}

}  // namespace

Element* KTTableRowListState::CreateElement() {
    Element* list = new (std::nothrow) KTTableRowList;
    ThrowIfNull(list, "Failed to make the table's row list");
    return list;
}

TS65State* KTTableRowListState::NextChildState() {
    if (fBuilder == nullptr) return nullptr;
    if (std::unique_ptr<Element> row{fBuilder->NextRow()}) return stateHolding<KTTableRowState>(std::move(row));
    if (fMergedCellsOffered) return nullptr;
    // Set before the take, so a table without merged cells is not asked again.
    fMergedCellsOffered = true;
    std::unique_ptr<Element> merged{fBuilder->TakeMergedCells()};
    if (!merged) return nullptr;
    return stateHolding<KTTableMergeCellState>(std::move(merged));
}

KTTableRowState::~KTTableRowState() { delete fRow; }

// Leaves null behind, so the destructor cannot delete an element already handed out.
Element* KTTableRowState::CreateElement() { return std::exchange(fRow, nullptr); }

KTTableMergeCellState::~KTTableMergeCellState() { delete fCells; }

Element* KTTableMergeCellState::CreateElement() { return std::exchange(fCells, nullptr); }
