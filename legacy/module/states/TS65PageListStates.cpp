/*
 * Builds the page lists for master and regular pages, one page or one left/right pair per state.
 * Init fixes table, row and mode; CreateElement copies row fRIX and, for a pair, also reads row
 * fRIX - 1. Master pages register their element IDs and column lists in the support under their
 * RIDs. Regular pages look both up by master RID, so the master lists have to be created first for
 * those lookups to find anything.
 */
#include "tsmodule/TS65PageListStates.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/PageLists.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/TS65Pages.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <memory>
#include <new>

using namespace record_fields;
using namespace page_body;

namespace {

// The pair kind of a record whose pages are known by the other record's RID too.
constexpr uint16_t kSharedPair = 1;
// Stands both for "no RID" and for "no mapped page", and Init refuses it as a row number. It is
// tested separately from kNoMaster, the value a page body is checked against.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr char kMasterPageFailure[] = "GetRecord() failed when retrieving a master page";
constexpr char kTranslateFailure[] = "TranslateID() failed for a page record";

// A new page over a copy of a body, which it takes.
template <class Page, class... Arguments>
Page* NewPage(const uint8_t* body, Arguments... arguments) {
    // The copy stays owned here until the page exists, so a failed page allocation throws and
    // still frees the bytes. Releasing it any earlier would leak them.
    tsmodule::OwnedBytes copy = tsmodule::CopyBytes(body, kSize, "Failed to copy a page body");
    auto* page = new (std::nothrow) Page(copy.get(), arguments...);
    ThrowIfNull(page, "Failed to make a page");
    copy.release();
    return page;
}

}  // namespace

// In pair mode `rix` names the pair's second row, so it must be at least 1: CreateElement goes on
// to read row rix - 1.
void TS65PageListState::Init(uint16_t tid, uint32_t rix, uint16_t mode) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the Master page list");
    RequireParameter(rix != kNone, "Invalid RIX passed in for the Master page");
    BeginInit(tid);
    fRIX = rix;
    fMode = mode;
}

// The caller gets its own bytes, independent of the file's record pointer. `size` must not exceed
// the length of the stored record, since exactly that many bytes are read from it.
tsmodule::ModuleVector<uint8_t> TS65PageListState::copyAt(uint32_t rix, uint32_t size, const char* failure) {
    const uint8_t* record = ReadRecord(rix, failure);
    ThrowIfReadFailed(record == nullptr, failure);
    return tsmodule::ModuleVector<uint8_t>(record, record + size);
}

// Reads from the master page table, whose TID is publication word 4, and not from fTID; this lets
// a regular page list reach its masters.
tsmodule::ModuleVector<uint8_t> TS65PageListState::copyByRID(uint32_t rid, uint32_t size, const char* failure) {
    RecordAddress address;
    address.tid = fSupport->GetPublicationWord(4);
    address.rid = rid;
    void* record = nullptr;
    ThrowIfReadFailed(fFile->GetRecord(address, record), failure);
    ThrowIfReadFailed(record == nullptr, failure);
    const auto* bytes = static_cast<const uint8_t*>(record);
    return tsmodule::ModuleVector<uint8_t>(bytes, bytes + size);
}

uint32_t TS65PageListState::ridOf(uint32_t rix, const char* failure) {
    RecordAddress address;
    address.tid = fTID;
    address.rix = rix;
    ThrowIfReadFailed(fFile->TranslateID(address), failure);
    return address.rid;
}

// The reverse of ridOf, but in the master page table instead of this state's own.
uint32_t TS65PageListState::rixOf(uint32_t rid, const char* failure) {
    RecordAddress address;
    address.tid = fSupport->GetPublicationWord(4);
    address.rid = rid;
    ThrowIfReadFailed(fFile->TranslateID(address), failure);
    return address.rix;
}

// A miss resets `page`, so whatever the lookup may have left in it never passes for an element ID.
uint32_t TS65PageListState::masterPageOf(uint32_t rid) {
    uint32_t page = kNone;
    if (!fSupport->FindMasterPageMapping(rid, page)) page = kNone;
    return page;
}

Box TS65PageListState::publicationPage(bool left) const {
    return BoxAt(fSupport->GetPublicationRecord(), left ? kLeftPageRectangle : kRightPageRectangle);
}

// A pair yields two pages, the earlier row first: with fRIX 5, row 4 becomes the left page and row
// 5 the right one. Other modes yield one page from row fRIX. The hold frees the unfinished list if
// a step throws.
Element* TS65MasterPageListState::CreateElement() {
    RequireInit();
    tsmodule::ElementHold<Element> list(new (std::nothrow) MVGMasterPageList);
    ThrowIfNull(list.get(), "Failed to make the master page list");
    const auto a = copyAt(fRIX, kMasterRecordSize, kMasterPageFailure);
    const uint8_t* aBody = a.data() + kMasterBody;
    const bool single = fMode == kLeftPage;
    const uint32_t aRid = ridOf(fRIX, kTranslateFailure);
    const bool shared = u16(a.data(), kMasterPairKind) == kSharedPair;
    if (fMode == kPagePair) {
        const auto b = copyAt(fRIX - 1, kMasterRecordSize, kMasterPageFailure);
        const uint32_t bRid = ridOf(fRIX - 1, kTranslateFailure);
        // Both pages of a pair take their geometry from its second record.
        addPage(list.get(), b.data(), aBody, BoxAt(aBody, kLeftBox), publicationPage(true), kPagePair, bRid,
                shared ? aRid : kNone);
    }
    // With the shared kind each row is also registered under its neighbour's RID, so rows 4 and 5
    // of a pair both answer to both RIDs. Row 0 has no predecessor, and fRIX - 1 would wrap there.
    const uint32_t previousRid = shared && fRIX > 0 ? ridOf(fRIX - 1, kTranslateFailure) : kNone;
    addPage(list.get(), a.data(), aBody, BoxAt(aBody, single ? kLeftBox : kRightBox), publicationPage(single), fMode,
            aRid, previousRid);
    return list.release();
}

// The page of one record: its pair kind and numbering come from the record,
// its geometry from `body`; it is found, with its columns, by the record's RID
// and by `alsoRid` when there is one.
void TS65MasterPageListState::addPage(Element* list, const uint8_t* record, const uint8_t* body, Box box, Box page,
                                      uint16_t mode, uint32_t rid, uint32_t alsoRid) {
    const uint16_t pairKind = u16(record, kMasterPairKind);
    // The master this one is based on is resolved at once, so it is found only if it was
    // registered earlier; otherwise the page gets kNone.
    const uint32_t basedOn = masterPageOf(u32(record + kMasterBody, kMaster));
    auto* masterPage = tsmodule::AddNewChild(
        list, NewPage<TS65MasterPage>(body, box, page, mode, pairKind, u16(record, kMasterNumbering), basedOn),
        "Failed to add a master page");
    // Within a pair the record's own kind picks the column side: 2 means left, anything else
    // right. Outside a pair the mode alone decides.
    const bool left = mode == kLeftPage || (mode == kPagePair && pairKind == 2);
    if (MVGColumnPositionList* columns = tsmodule::NewColumnList(body, left, box)) {
        tsmodule::AddNewChild(masterPage, columns, "Failed to add a column list");
        // The first list now hangs under the page, so the support gets a second one built from the
        // same arguments. It is filed under the other RID only if this record's own kind is
        // shared, whereas the page mapping below needs just a valid `alsoRid`.
        MVGColumnPositionList* kept = tsmodule::NewColumnList(body, left, box);
        if (alsoRid != kNone && pairKind == kSharedPair)
            fSupport->AddColumnPositionList(kept, rid, alsoRid);
        else
            fSupport->AddColumnPositionList(kept, rid);
    }
    fSupport->AddMasterPageMapping(masterPage->GetID(), rid);
    if (alsoRid != kNone) fSupport->AddMasterPageMapping(masterPage->GetID(), alsoRid);
}

// The right page of a left-only master is the pair's second record, the one
// after it in the table: pair members are consecutive records, not
// necessarily consecutive RIDs.
Box TS65RegularPageListState::masterBox(uint32_t masterRid, bool left, bool nextRecord) {
    const char failure[] = "GetRecord failed to retrieve the master page";
    tsmodule::ModuleVector<uint8_t> master;
    if (nextRecord) {
        const uint32_t rix = rixOf(masterRid, failure);
        RecordAddress address;
        address.tid = fSupport->GetPublicationWord(4);
        address.rix = rix + 1;
        void* record = nullptr;
        // The row is tested first because kNone + 1 would wrap to row 0 and read the wrong record;
        // a master at row 6 leads to row 7.
        ThrowIfReadFailed(rix == kNone || fFile->GetRecord(address, record) != 0 || record == nullptr, failure);
        const auto* bytes = static_cast<const uint8_t*>(record);
        master.assign(bytes, bytes + kMasterRecordSize);
    } else {
        master = copyByRID(masterRid, kMasterRecordSize, failure);
    }
    return BoxAt(master.data() + kMasterBody, left ? kLeftBox : kRightBox);
}

// Uses fMasterRID, which the caller must set to this page's master beforehand. The master's
// columns are copied only when the page's own-columns flag is 0 and a list is on file; otherwise
// the columns are computed from the body and `origin`.
void TS65RegularPageListState::addColumns(Element* page, const uint8_t* body, bool left, const Box& origin) {
    MVGColumnPositionList* columns = nullptr;
    const MVGColumnPositionList* kept = fSupport->FindColumnPositionList(fMasterRID);
    if (u16(body, left ? kLeftOwnColumns : kRightOwnColumns) == 0 && kept != nullptr)
        columns = tsmodule::CopyColumnList(*kept);
    else
        columns = tsmodule::NewColumnList(body, left, origin);
    if (columns != nullptr) tsmodule::AddNewChild(page, columns, "Failed to add a column list");
}

// `rix` is passed in because the left page of a pair belongs to row fRIX - 1; the record mapping
// must use that row, not fRIX.
Element* TS65RegularPageListState::addPage(Element* list, const uint8_t* body, Box box, Box page, uint16_t mode,
                                           double sideLength, uint16_t side, uint32_t master, uint32_t rix) {
    auto* regular = tsmodule::AddNewChild(
        list, NewPage<TS65RegularPage>(body, box, page, mode, sideLength, side, master), "Failed to add a page");
    TID_RIX key;
    key.tid = fTID;
    key.rix = rix;
    fSupport->AddRecordMapping(key, MVID_MVType(regular->GetID(), TS65RegularPage::kElementType));
    fSupport->AddPage(regular->GetID());
    // The document's first page is the section's start page.
    if (fRIX <= 1) fSupport->TakeFirstValue(regular->GetID());
    return regular;
}

Element* TS65RegularPageListState::CreateElement() {
    RequireInit();
    tsmodule::ElementHold<Element> list(new (std::nothrow) MVGRegularPageList);
    ThrowIfNull(list.get(), "Failed to make the regular page list");
    const auto p = copyAt(fRIX, kSize, kMasterPageFailure);
    const uint8_t* body = p.data();
    const uint32_t master = u32(body, kMaster);
    const bool single = fMode == kLeftPage;
    Box sideBox = BoxAt(body, single ? kLeftBox : kRightBox);
    // A page with a master takes its box from the master and not from its own body. A left-only
    // page reads the left box of the record after its master.
    if (master != kNoMaster) {
        sideBox = masterBox(master, single, single);
        if (single) fMasterRID = master;
    }
    // Row fRIX - 1 supplies only the left page's master and, without one, its box. Side length,
    // flags and columns come from `body`, the pair's second row.
    if (fMode == kPagePair) {
        const auto l = copyAt(fRIX - 1, kSize, "GetRecord() failed when retrieving a regular page");
        const uint32_t leftMaster = u32(l.data(), kMaster);
        fMasterRID = leftMaster;
        const Box leftBox =
            leftMaster != kNoMaster ? masterBox(leftMaster, true, false) : BoxAt(l.data(), kLeftBox);
        Element* left = addPage(list.get(), body, leftBox, publicationPage(true), kPagePair,
                                s16(body, kLeftSideLength), 0, masterPageOf(leftMaster), fRIX - 1);
        Box origin = leftBox;
        // When the left page has no columns of its own and both rows have masters, a newly
        // computed list is measured from the left box of the second row's master. This has no
        // effect when addColumns finds a kept list to copy.
        if (master != kNoMaster && leftMaster != kNoMaster && leftMaster != kNone && u16(body, kLeftOwnColumns) == 0)
            origin = masterBox(master, true, false);
        addColumns(left, body, true, origin);
    }
    const uint16_t side = single ? 0 : 1;
    Element* page = addPage(list.get(), body, sideBox, publicationPage(single), fMode, s16(body, kRightSideLength),
                            side, masterPageOf(master), fRIX);
    // Moves the column lookup from the left page's master to this page's; without it the right
    // page of a pair would copy the left master's columns.
    fMasterRID = master;
    addColumns(page, body, single, sideBox);
    return list.release();
}
