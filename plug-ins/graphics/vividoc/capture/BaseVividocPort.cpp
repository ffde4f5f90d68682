/*
 * Turns the named groups that a drawing client opens and closes into calls that carry their
 * content in typed form. BeginGroup looks the name up in a table, and the begin handler found
 * there reads a record from the group's dictionary, converts it and passes the values to the
 * matching capitalised method; EndGroup uses the same table for the closing half. Names outside
 * the table go to BeginOtherGroup and EndOtherGroup. A handler that needs a record and finds none
 * returns without making its call. Apart from the groups, the port keeps one current error, which
 * callers read and replace by counted handles.
 */
#include "vividoc_capture/BaseVividocPort.h"

#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/MatrixInfo.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/TextDescriptions.h"

#include <cstdint>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;

// The export options of the owner's export (the plug-in's 0x2050C).
constexpr TSIID kExportOptionsIID{0x2050C};

// The dictionary the graphics manager lends for the call, with a reference of
// our own while we read it; empty when it is no dictionary.
InfoDictionary BorrowDictionary(KIVContainer container) {
    if (container == nullptr) return {};
    // The reference added here is passed on by release() and taken over by adopt(), so it is given
    // back once, by the dictionary. Adopting the bare container instead would use up the lender's
    // own reference.
    KIVContainerRef held(container);
    return InfoDictionary::adopt(held.release());
}

// The record under "Info" as the kind the group promises; null when the group
// carries none, so the item is skipped rather than read through nothing.
template <typename Record>
GraphicsSmartPtr<Record> ReadRecord(const InfoDictionary& dictionary, const char* entry = kInfoEntryName) {
    if (dictionary.empty()) return {};
    GraphicsSmartPtr<GraphicsRefCountedObject> object = GetInfoEntry(dictionary, entry);
    // A record of another class casts to null, so a group with the wrong kind of record is treated
    // like one with no record at all.
    return GraphicsSmartPtr<Record>::shared(dynamic_cast<Record*>(object.get()));
}

// A host record carries no type the plug-in can check: the group's name
// stands for its kind.
template <class Record = HostItemRecord>
GraphicsSmartPtr<Record> ReadHostRecord(const InfoDictionary& dictionary) {
    if (dictionary.empty()) return {};
    GraphicsSmartPtr<GraphicsRefCountedObject> object = GetInfoEntry(dictionary, kInfoEntryName);
    // The cast is unchecked, so the caller's choice of Record must fit the group: HostItemRecord
    // for placed graphics and buttons, RasterImageInfo for both raster groups.
    return GraphicsSmartPtr<Record>::shared(static_cast<Record*>(object.get()));
}

template <class Interface>
InterfacePtr<Interface> Instantiated(IDataBase* database, UID uid, TSIID iid) {
    // A null database or an invalid UID gives an empty pointer without asking the database, so
    // callers need only test the result.
    return InterfacePtr<Interface>(
        database && uid != kInvalidUID ? static_cast<Interface*>(database->Instantiate(uid, iid)) : nullptr);
}

// The pasteboard bounds of an inline object's content, its first child; false
// when it holds none that has a place.
bool InlineContentBounds(const UIDRef& item, TSRect& bounds) {
    const auto hierarchy = Instantiated<IHierarchy>(item.database, item.uid, kHierarchyIID);
    if (!hierarchy || hierarchy->GetChildCount() < 1) return false;
    const UID child = hierarchy->GetChildUID(0);
    // Geometry and transform must both be the child's: the matrix takes that child's inner box to
    // the pasteboard. The output is written only once both are there, so a false result leaves the
    // caller's rectangle untouched.
    const auto geometry = Instantiated<IGeometry>(item.database, child, kGeometryIID);
    const auto transform = Instantiated<ITransform>(item.database, child, kTransformIID);
    if (!geometry || !transform) return false;
    bounds = geometry->GetBoundingBox(transform->InnerToPasteboardMatrix());
    return true;
}

}  // namespace

BaseVividocPort::BaseVividocPort(ITSUnknown* owner, GraphicsRefCountedObject* counted)
    : exportOptions_(owner ? owner->QueryInterface(kExportOptionsIID) : nullptr),
      counted_(GraphicsSmartPtr<GraphicsRefCountedObject>::shared(counted)) {
    using B = BaseVividocPort;
    // Each entry pairs a begin with an end handler, and a new group needs both because BeginGroup
    // and EndGroup call through the pair without a test. The two raster groups differ only in how
    // they begin, so they share one end handler.
    groups_ = {
        {kTextFrameGroup, {&B::beginTextFrame, &B::endTextFrame}},
        {kTextLineGroup, {&B::beginTextLine, &B::endTextLine}},
        {kTextRunGroup, {&B::beginTextRun, &B::endTextRun}},
        {kInlineGroup, {&B::beginInline, &B::endInline}},
        {kTableFrameGroup, {&B::beginTableFrame, &B::endTableFrame}},
        {kTableRowGroup, {&B::beginTableRow, &B::endTableRow}},
        {kTableCellGroup, {&B::beginTableCell, &B::endTableCell}},
        {kTableStrokesAndFillGroup, {&B::beginTableStrokesAndFill, &B::endTableStrokesAndFill}},
        {kFootnoteGroup, {&B::beginFootnote, &B::endFootnote}},
        {kTextSpanGroup, {&B::beginTextSpan, &B::endTextSpan}},
        {kPlacedGraphicGroup, {&B::beginPlacedGraphic, &B::endPlacedGraphic}},
        {kButtonGroup, {&B::beginButton, &B::endButton}},
        {kRasterImageGroup, {&B::beginRasterImage, &B::endRasterImage}},
        {kRasterImageWithColorSpaceGroup, {&B::beginRasterImageWithColorSpace, &B::endRasterImage}},
    };
}

BaseVividocPort::~BaseVividocPort() {
    groups_.clear();
    // Gives back the reference QueryInterface answered with in the constructor; the pointer is
    // null when there was no owner or the owner lacks the interface.
    if (exportOptions_) exportOptions_->Release();
}

// The caller gets a reference of its own to release. Reading does not clear the slot, so the same
// error is answered until SetError replaces it.
KIVErr BaseVividocPort::GetError() { return Errors::addRef(error_.handle()); }

KIVErr BaseVividocPort::SetError(const CKIVError& error) {
    // The new error is copied before the swap, so passing the port's own error is harmless, and
    // the old one is let go only when the local goes out of scope.
    CKIVError kept(error);
    std::swap(error_, kept);
    return Errors::addRef(error_.handle());
}

KIVErr BaseVividocPort::ReportHostError(ErrorCode code) {
    // Success answers null but leaves an error stored earlier in place.
    if (code == kSuccess) return nullptr;
    return SetError(MakeKIVErrorFromHostCode(code));
}

void BaseVividocPort::BeginGroup(const char* name, KIVContainer dictionary, GState* gs) {
    // EndGroup ignores a null name in the same way, which keeps the trace's indents and outdents
    // in balance.
    if (name == nullptr) return;
    if (gs && gs->IsTracing()) gs->Indent();
    const InfoDictionary record = BorrowDictionary(dictionary);
    if (auto found = groups_.find(name); found != groups_.end()) {
        (this->*found->second.begin)(record, gs);
        return;
    }
    // The initial matrix is only traced here; unlike a group of the table, it still goes on to
    // BeginOtherGroup.
    if (std::strcmp(name, kInitialMatrixGroup) == 0) traceInitialMatrix(record, gs);
    BeginOtherGroup(name, dictionary);
}

void BaseVividocPort::EndGroup(const char* name, GState* gs) {
    if (name == nullptr) return;
    // Stepping out first puts whatever the end handler traces at the level of the enclosing group.
    // The end handler runs even when its begin handler returned early for want of a record.
    if (gs && gs->IsTracing()) gs->Outdent();
    if (auto found = groups_.find(name); found != groups_.end())
        (this->*found->second.end)(gs);
    else
        EndOtherGroup(name);
}

void BaseVividocPort::traceInitialMatrix(const InfoDictionary& dictionary, GState* gs) {
    const auto matrix = ReadRecord<MatrixInfo>(dictionary, kMatrixEntryName);
    if (!matrix || gs == nullptr || !gs->IsTracing()) return;
    const auto& m = matrix->matrix();
    gs->Write("%% Matrix: [ %g %g %g %g %g %g ]", m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Only a frame of a document's own database is a text frame to export.
void BaseVividocPort::beginTextFrame(const InfoDictionary& dictionary, GState* gs) {
    const auto record = ReadRecord<TextFrameInfo>(dictionary);
    if (!record || record->database == nullptr) return;
    ITSUnknown* document = record->database->Instantiate(record->database->GetRootUID(), kDocumentIID);
    if (document == nullptr) return;
    // The document is fetched only as a test of the database; it is held during the call and
    // released afterwards.
    BeginTextFrame(record->database, record->frame, gs);
    document->Release();
}

void BaseVividocPort::beginTextLine(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<TextLineInfo>(dictionary);
    if (!record) return;
    // Stored even when zero, so a value from an earlier line does not linger. A nonzero value
    // takes the short way: SetTextLineValue is called in place of describing the line and
    // beginning it.
    lineValue_ = record->value;
    if (lineValue_ != 0) return SetTextLineValue(lineValue_);
    TextLineDescription line;
    if (!DescribeTextLine(record->line, line)) return;
    BeginTextLine(&line.startsParagraph, &line.model, &line.startsWithSeparator, &line.paragraphStart,
                  &line.lineValue, &line.paragraphAttribute, &line.modelValue);
}

// No graphics state goes with a run.
void BaseVividocPort::beginTextRun(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<TextRunInfo>(dictionary);
    TextRunDescription run;
    if (!record || !DescribeTextRun(record->run, run)) return;
    // The pointers lead into a local description, so they hold only for the duration of the call.
    BeginTextRun(&run.model, &run.endsParagraphOrEntry, &run.endsStory, &run.start, &run.length,
                 &run.endsAttributeRun, &run.objectAtStart, record->value, &run.modelValue);
}

// The inline's measurements are those of its content, one point larger each
// way, its top moved down by half the document's height (whole points); an
// inline with no content to measure goes without them.
void BaseVividocPort::beginInline(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<InlineInfo>(dictionary);
    if (!record) return;
    TSRect bounds;
    if (!InlineContentBounds(record->item, bounds))
        return BeginInline(record->item.uid, nullptr, nullptr, nullptr, nullptr);
    KIVInt32 documentWidth = 0, documentHeight = 0;
    GetDocumentSize(&documentWidth, &documentHeight);
    // With left 10, right 110, top 20, bottom 70 and a document height of 793, the width is 101,
    // the height 51, the left 10 and the top 20 + 396 = 416, as the integer division drops the
    // half point.
    const double width = bounds.right - bounds.left + 1, height = bounds.bottom - bounds.top + 1;
    const double left = bounds.left, top = bounds.top + double(std::uint32_t(documentHeight) / 2);
    BeginInline(record->item.uid, &width, &height, &left, &top);
}

void BaseVividocPort::beginTableFrame(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<TableFrameInfo>(dictionary);
    if (!record) return;
    // The plain difference, without the extra point an inline gets: edges at 72 and 372 give 300.
    const double width = record->bounds.right - record->bounds.left;
    BeginTableFrame(&record->table, &width);
}

void BaseVividocPort::beginTableRow(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<TableRowInfo>(dictionary);
    if (record) BeginTableRow(&record->value);
}

void BaseVividocPort::beginTableCell(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<TableCellInfo>(dictionary);
    if (!record) return;
    const TSRect bounds = record->bounds;
    BeginTableCell(&bounds);
}

// The dictionary is not read, so the call is made even when the group carries no record; footnotes
// work the same way.
void BaseVividocPort::beginTableStrokesAndFill(const InfoDictionary&, GState*) { BeginTableStrokesAndFill(); }

void BaseVividocPort::beginFootnote(const InfoDictionary&, GState*) { BeginFootnote(); }

void BaseVividocPort::beginTextSpan(const InfoDictionary& dictionary, GState*) {
    const auto record = ReadRecord<TextSpanInfo>(dictionary);
    if (record) BeginTextSpan(record->first, record->second);
}

void BaseVividocPort::beginPlacedGraphic(const InfoDictionary& dictionary, GState* gs) {
    const auto record = ReadHostRecord(dictionary);
    if (!record) return;
    // The database's address travels as a plain integer. The item line is written after the call,
    // so in the trace it follows anything the call itself writes.
    BeginPlacedGraphic(reinterpret_cast<std::intptr_t>(record->database), gs);
    if (gs && gs->IsTracing()) gs->Write("%% Item: %d", static_cast<int>(record->uid));
}

void BaseVividocPort::beginButton(const InfoDictionary& dictionary, GState* gs) {
    const auto record = ReadHostRecord(dictionary);
    if (!record) return;
    BeginButton(reinterpret_cast<std::intptr_t>(record->database), gs);
    if (gs && gs->IsTracing()) gs->Write("%% Item: %d", static_cast<int>(record->uid));
}

void BaseVividocPort::beginRasterImage(const InfoDictionary& dictionary, GState* gs) {
    const auto record = ReadHostRecord<RasterImageInfo>(dictionary);
    if (!record) return;
    const CROVColorSpace none;
    // The space pointer is never null: an image without a colour space of its own comes with an
    // empty one, so the receiver has to test the space and not the pointer.
    BeginRasterImage(&record->item, &none, gs);
}

void BaseVividocPort::beginRasterImageWithColorSpace(const InfoDictionary& dictionary, GState* gs) {
    const auto record = ReadHostRecord<RasterImageInfo>(dictionary);
    if (!record) return;
    // The host fills the record's container but not the row table only this
    // client knows: the space is bound here before anyone calls through it.
    const CROVColorSpace space(record->colorSpace.get());
    // The space is a local that ends with this call, so a receiver that needs it longer has to
    // keep its own copy.
    BeginRasterImage(&record->item, &space, gs);
}

}  // namespace vividoc
