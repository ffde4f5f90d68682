/*
 * Turns the master and regular pages of a publication into spread elements with guide lists, and
 * hands out states for each spread's pages and drawing objects. A list state counts the records of
 * its table, lets a pairing function group them, and then gives one spread state per entry. Init()
 * has to succeed before CreateElement() or NextChildState() will run. For a page pair both kinds
 * of spread state stand at the second page of the two, though they arrive at that index
 * differently. Page origins come from the publication record held by the shared support object.
 */
#include "tsmodule/TS65SpreadStates.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/PageLists.h"
#include "tsmodule/RecordText.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65DrawingObjectStates.h"
#include "tsmodule/TS65PageListStates.h"
#include "tsmodule/TS65Spreads.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>

using namespace record_fields;
using namespace page_body;

namespace {

constexpr uint32_t kNoRID = 0xFFFFFFFF;
// Offsets into the publication record. A rectangle starts with its x, and its y follows two bytes
// later. There is no y offset for the right page because both spread kinds take the left page's y.
constexpr uint32_t kLeftPageX0 = kLeftPageRectangle;
constexpr uint32_t kLeftPageY0 = kLeftPageRectangle + 2;
constexpr uint32_t kRightPageX0 = kRightPageRectangle;
constexpr char kMasterReadFailure[] = "GetRecord() failed when retrieving a master spread";
constexpr char kPageReadFailure[] = "Failed to retrieve the 1st page";

}  // namespace

void TS65MasterSpreadListState::Init(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the Master Spread list");
    BeginInit(tid);
    CountRecords("GetNumRecords() failed to retrieve the number of master spreads");
    // Pairing needs each master's own pair kind, so the callback reads the record on demand. A
    // failed read is reported to the pairing function as false instead of being thrown from inside
    // the callback.
    fSpreads = tsmodule::PairMasterPages(fCount, tsmodule::SpreadLayoutOf(fSupport->GetPublicationRecord()),
                                         [this](uint32_t rix, uint16_t& kind) {
                                             const uint8_t* record = ReadRecord(rix, kMasterReadFailure);
                                             if (record == nullptr) return false;
                                             kind = u16(record, kMasterPairKind);
                                             return true;
                                         });
}

Element* TS65MasterSpreadListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGMasterSpreadList;
    ThrowIfNull(list, "Failed to make the master spread list");
    return list;
}

TS65State* TS65MasterSpreadListState::NextChildState() {
    RequireInit();
    // The cursor stays at the end once it gets there, so further calls keep giving null.
    if (fNext >= fSpreads.size()) return nullptr;
    const tsmodule::SpreadEntry entry = fSpreads[fNext++];
    return StartedState<TS65MasterSpreadState>(fTID, entry.rix, entry.mode);
}

void TS65MasterSpreadState::Init(uint16_t tid, uint32_t rix, uint16_t mode) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the Master Spread");
    RequireParameter(rix != kNoRID, "Invalid RIX passed in for the Master Spread");
    BeginInit(tid);
    fRIX = rix;
    fMode = mode;
    const uint8_t* record = ReadRecord(rix, kMasterReadFailure);
    ThrowIfReadFailed(record == nullptr, kMasterReadFailure);
    // The name and the drawing object table are taken out now, and the record pointer itself is
    // not kept beyond Init().
    std::memcpy(fName, record, kMasterNameSize);
    fDrawingObjectTID = u16(record, kMasterBody + kDrawingObjectTID);
}

Element* TS65MasterSpreadState::CreateElement() {
    RequireInit();
    auto* spread = new (std::nothrow)
        TS65MasterSpread(tsmodule::RecordText(reinterpret_cast<uint8_t*>(fName), kMasterNameSize));
    ThrowIfNull(spread, "Failed to make a master spread");
    try {
        // Read again, and checked: the spread has only the body it reads here.
        const uint8_t* record = ReadRecord(fRIX, kMasterReadFailure);
        ThrowIfReadFailed(record == nullptr, kMasterReadFailure);
        uint8_t copy[kMasterRecordSize];
        // The guide lists are built from this copy, so they do not depend on the record pointer
        // staying valid through the ID translations and mapping calls in between.
        std::memcpy(copy, record, kMasterRecordSize);
        auto ridOf = [this](uint32_t rix) {
            RecordAddress address;
            address.tid = fTID;
            address.rix = rix;
            ThrowIfReadFailed(fFile->TranslateID(address),
                              "TranslateID() failed to translate for the left master page");
            return address.rid;
        };
        const uint32_t rid = ridOf(fRIX);
        uint32_t left = kNoRID, right = kNoRID;
        if (fMode == kPagePair) {
            // A master pair is entered by its right page, so the left page is the record before
            // it: with fRIX 5, left is the RID of record 4 and right that of record 5. A single
            // page leaves the other side at kNoRID.
            left = ridOf(fRIX - 1);
            right = rid;
        } else if (fMode == kLeftPage) {
            left = rid;
        } else {
            right = rid;
        }
        // The mapping is keyed by the element's own ID, so it can be added only once the spread
        // exists.
        fSupport->AddMasterSpreadMapping(spread->GetID(), left, right);
        const uint8_t* publication = fSupport->GetPublicationRecord();
        // A pair spans both pages and therefore measures from the left page's x, as a lone left
        // page does. Only a lone right page starts from the right rectangle.
        const int16_t xOrigin = s16(publication, fMode == kRightPage ? kRightPageX0 : kLeftPageX0);
        tsmodule::AddGuideLists(spread, copy + kMasterBody, s16(publication, kLeftPageY0), xOrigin, true);
    } catch (...) {
        // Nobody else holds the spread yet, so a failed read, translation or guide list has to
        // free it here before the exception goes on.
        delete spread;
        throw;
    }
    return spread;
}

// Its master pages, then its drawing objects.
TS65State* TS65MasterSpreadState::NextChildState() {
    RequireInit();
    // The counter moves before the child is made, so a child that throws is not tried again on the
    // next call.
    switch (fChildCounter++) {
    case 0:
        return StartedState<TS65MasterPageListState>(fTID, fRIX, fMode);
    case 1:
        // A master without drawing objects ends its children here, since the call after this one
        // gives null as well.
        if (!TS65DrawingObjectListState::Names(fDrawingObjectTID)) return nullptr;
        return StartedState<TS65DrawingObjectListState>(fDrawingObjectTID, fMode, uint16_t{1}, uint16_t{0},
                                                        uint16_t{0});
    default:
        return nullptr;
    }
}

void TS65RegularSpreadListState::Init(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the RegularSpread list");
    BeginInit(tid);
    CountRecords("GetNumRecords() failed to retrieve the number of Regular spreads");
    fSpreads = tsmodule::PairRegularPages(fCount, tsmodule::SpreadLayoutOf(fSupport->GetPublicationRecord()));
}

Element* TS65RegularSpreadListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGRegularSpreadList;
    ThrowIfNull(list, "Failed to make the regular spread list");
    return list;
}

TS65State* TS65RegularSpreadListState::NextChildState() {
    RequireInit();
    // A list without spreads passes Init() and CreateElement() and fails here, when its first
    // child is asked for.
    if (fSpreads.empty()) ThrowException("Spread count is 0");
    if (fNext >= fSpreads.size()) return nullptr;
    const uint32_t index = fNext++;
    const tsmodule::SpreadEntry entry = fSpreads[index];
    const uint16_t first = index == 0 ? 1 : 0;
    // A lone spread counts as first and not as last. Three spreads get the first and last flags 1
    // and 0, then 0 and 0, then 0 and 1.
    const uint16_t last = index != 0 && index + 1 == fSpreads.size() ? 1 : 0;
    return StartedState<TS65RegularSpreadState>(fTID, entry.rix, entry.mode, first, last);
}

void TS65RegularSpreadState::Init(uint16_t tid, uint32_t rix, uint16_t mode, uint16_t first, uint16_t last) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the Regular Spread");
    RequireParameter(rix != kNoRID, "Invalid RIX passed in for the Regular Spread");
    BeginInit(tid);
    // Regular pairs are entered by their first page, unlike master pairs, so the index moves on by
    // one: a pair entered at record 3 gives fRIX 4. The guides, the page list and the drawing
    // objects then all work from that second page.
    fRIX = mode == kPagePair ? rix + 1 : rix;
    fMode = mode;
    fFirst = first;
    fLast = last;
}

Element* TS65RegularSpreadState::CreateElement() {
    RequireInit();
    auto* spread = new (std::nothrow) TS65RegularSpread(fFirst, fLast);
    ThrowIfNull(spread, "Failed to make a regular spread");
    try {
        const uint8_t* record = ReadRecord(fRIX, kPageReadFailure);
        ThrowIfReadFailed(record == nullptr, kPageReadFailure);
        uint8_t body[kSize];
        std::memcpy(body, record, kSize);
        const uint8_t* publication = fSupport->GetPublicationRecord();
        const tsmodule::SpreadLayout layout = tsmodule::SpreadLayoutOf(publication);
        // Record 0 takes the right page's x even in a facing layout, and so does any page of a
        // layout that is not facing.
        const int16_t xOrigin = s16(publication, layout.facing && fRIX != 0 ? kLeftPageX0 : kRightPageX0);
        tsmodule::AddGuideLists(spread, body, s16(publication, kLeftPageY0), xOrigin, false);
    } catch (...) {
        delete spread;
        throw;
    }
    return spread;
}

// Its pages, then the drawing objects of the page the spread stands at.
TS65State* TS65RegularSpreadState::NextChildState() {
    RequireInit();
    switch (fChildCounter++) {
    case 0:
        return StartedState<TS65RegularPageListState>(fTID, fRIX, fMode);
    case 1: {
        // The record is read afresh because CreateElement() keeps its copy of the body to itself.
        const uint8_t* record = ReadRecord(fRIX, kPageReadFailure);
        ThrowIfReadFailed(record == nullptr, kPageReadFailure);
        const uint16_t objects = u16(record, kDrawingObjectTID);
        if (!TS65DrawingObjectListState::Names(objects)) return nullptr;
        return StartedState<TS65DrawingObjectListState>(objects, fMode, uint16_t{0}, uint16_t{0},
                                                        uint16_t{0});
    }
    default:
        return nullptr;
    }
}
