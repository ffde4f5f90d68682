#include "tsmodule/KTTableRowListState.h"

#include "kttables/KTTableBuilder.h"
#include "kttables/KTTableLists.h"
#include "kttables/KTTableRow.h"
#include "tsmodule/SupportUse.h"

#include <memory>
#include <utility>

void KTTableRowListState::Init() {
    tsmodule::SupportUse support;
    fBuilder = dynamic_cast<KTTableBuilder*>(support->GetTableObjectConverter());
    fInitialized = 1;
}

Element* KTTableRowListState::CreateElement() { return new KTTableRowList; }

TS65State* KTTableRowListState::NextChildState() {
    if (fBuilder == nullptr) return nullptr;
    if (std::unique_ptr<Element> row{fBuilder->NextRow()}) {
        TS65State* state = new KTTableRowState(row.get());
        row.release();
        return InitializedState(state);
    }
    if (fMergedCellsOffered) return nullptr;
    fMergedCellsOffered = true;
    std::unique_ptr<Element> merged{fBuilder->TakeMergedCells()};
    if (!merged) return nullptr;
    TS65State* state = new KTTableMergeCellState(merged.get());
    merged.release();
    return InitializedState(state);
}

KTTableRowState::~KTTableRowState() { delete fRow; }

Element* KTTableRowState::CreateElement() { return std::exchange(fRow, nullptr); }

KTTableMergeCellState::~KTTableMergeCellState() { delete fCells; }

Element* KTTableMergeCellState::CreateElement() { return std::exchange(fCells, nullptr); }
