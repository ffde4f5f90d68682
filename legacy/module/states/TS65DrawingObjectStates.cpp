/*
 * Walks drawing object records and hands out one child state for each object to be converted. The
 * list state runs in one of two modes: over a single table given to Init, or over the tables of
 * all inline graphics that the support knows. Its position is kept in members between calls of
 * NextChildState, so each call resumes after the object handed out last. The object state leaves
 * the building to DrawingObjectMaker and, if that made a table, hands out one further state for
 * the table's rows.
 */
#include "tsmodule/TS65DrawingObjectStates.h"

#include "RecordFields.h"
#include "marvosa/MVG.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DrawingObjectMaker.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/KTTableRowListState.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65Support.h"

#include <windows.h>

#include <new>
#include <utility>

using namespace record_fields;
using namespace drawing_object;

namespace {

constexpr char kCountFailure[] = "GetNumRecords() failed for retrieving the number of DrawingObject records";
constexpr char kReadFailure[] = "GetRecord() failed when retrieving a drawing object";

// Objects flagged as skipped either way.
bool Flagged(const uint8_t* object) {
    // The two marks lie in different words of the record, and either one is enough.
    return (u16(object, kFrameFlags) & kListSkipped) != 0 ||
           (u16(object, kKind) & drawing_object::kSkipped) != 0;
}

// On a page the list also passes over the opening records of groups, which
// their group reads.
bool Skipped(const uint8_t* object) {
    return Flagged(object) || (u8(object, kKind) == kGroup && u16(object, kGroupMark) == kGroupOpening);
}

}  // namespace

void TS65DrawingObjectListState::Init(uint16_t tid, uint16_t side, uint16_t master, uint16_t isInline,
                                      uint16_t pasteboard) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the DrawingObject list");
    Init(side, master, isInline, pasteboard);
    // Set after the shorter Init, which begins with kNoTable, and before CountRecords, which needs
    // the table.
    fTID = tid;
    CountRecords(kCountFailure);
}

void TS65DrawingObjectListState::Init(uint16_t side, uint16_t master, uint16_t isInline,
                                      uint16_t pasteboard) {
    // No table is known yet: an inline list takes its tables one after another from the support in
    // nextInline.
    BeginInit(kNoTable);
    fSide = side;
    fMaster = master;
    fInline = isInline;
    fPasteboard = pasteboard;
}

Element* TS65DrawingObjectListState::CreateElement() {
    RequireInit();
    // The cast gives both branches of the conditional a common type, as the two list classes are
    // different pointer types.
    Element* list = fPasteboard ? static_cast<Element*>(new (std::nothrow) MVGPasteboardDrawingObjectList)
                                : new (std::nothrow) MVGDrawingObjectList;
    ThrowIfNull(list, "Failed to make the drawing object list");
    return list;
}

TS65State* TS65DrawingObjectListState::NextChildState() {
    RequireInit();
    return fInline ? nextInline() : nextInTable();
}

TS65State* TS65DrawingObjectListState::nextInTable() {
    while (fNext < fCount) {
        // Advanced before the record is examined, so neither a skipped object nor one handed out
        // is met again on the next call.
        const uint32_t rix = fNext++;
        const uint8_t* object = ReadRecord(rix, kReadFailure);
        if (object == nullptr || Skipped(object)) continue;
        return StartedState<TS65DrawingObjectState>(fTID, rix, fSide, fMaster, uint16_t{0});
    }
    return nullptr;
}

// Goes through the tables in turn, and fEntryOpen tells whether the current one is already
// counted. If the first table has 0 records and the second 3, the first is opened and closed at
// once, and the same call returns a graphic from the second. The search ends at the last entry or
// at the first whose key cannot be had.
TS65State* TS65DrawingObjectListState::nextInline() {
    for (;;) {
        if (!fEntryOpen) {
            uint16_t key = kNoTable;
            if (fEntry >= fSupport->GetInlineGraphicCount() || !fSupport->GetInlineGraphicKey(fEntry, key))
                return nullptr;
            fTID = key;
            fNext = 0;
            CountRecords(kCountFailure);
            fEntryOpen = true;
        }
        while (fNext < fCount) {
            const uint32_t rix = fNext++;
            const uint8_t* graphic = ReadRecord(rix, kReadFailure);
            // The drawing object lies inside the graphic's record, at kInlineObject. Flagged is
            // used and not Skipped, so the opening record of a group is not passed over here.
            if (graphic == nullptr || u8(graphic, kInlineEmitted) == 0 || Flagged(graphic + kInlineObject))
                continue;
            return StartedState<TS65DrawingObjectState>(fTID, rix, fSide, fMaster, uint16_t{1});
        }
        fEntryOpen = false;
        ++fEntry;
    }
}

void TS65DrawingObjectState::Init(uint16_t tid, uint32_t rix, uint16_t side, uint16_t master,
                                  uint16_t isInline) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the layer list");
    BeginInit(tid);
    fRIX = rix;
    fSide = side;
    fMaster = master;
    fInline = isInline;
}

Element* TS65DrawingObjectState::CreateElement() {
    RequireInit();
    tsmodule::DrawingObjectMaker maker(*fSupport, *fFile, {fTID, fRIX, fSide, fMaster, fInline});
    Element* element = maker.Make();
    // Known only once Make has run; NextChildState uses it to decide whether rows follow.
    fTableRowsDue = maker.MadeTable();
    return element;
}

TS65State* TS65DrawingObjectState::NextChildState() {
    // The exchange clears the flag as it reads it, so the row list is handed out once and the next
    // call ends the children.
    if (!std::exchange(fTableRowsDue, false)) return nullptr;
    auto* rows = new (std::nothrow) KTTableRowListState;
    ThrowIfNull(rows, "Failed to make a child state");
    return InitializedState(rows);
}
