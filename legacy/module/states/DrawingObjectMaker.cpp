/*
 * Turns one drawing object record into an element with its children. Make copies the record, finds
 * its transformation and picks a make method by the kind byte; that method builds the element,
 * adds children such as wrap, stroke, fill, text or picture, and registers it with the support
 * object last. The members object_, transformation_ and vertical_ are shared by all these steps
 * and must be set before them, while textBlock_ passes the story entry found by makeText on to
 * registerElement. Elements under construction stay in an ElementHold until they are released to a
 * parent or the caller.
 */
#include "tsmodule/DrawingObjectMaker.h"

#include "RecordFields.h"
#include "kttables/KTTable.h"
#include "kttables/KTTableBuilder.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/EmbeddedTable.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/MappedIdentifier.h"
#include "tsmodule/PlaceData.h"
#include "tsmodule/RecordAddress.h"
#include "tsmodule/TS565InlineDrawingObject.h"
#include "tsmodule/TS65Ellipse.h"
#include "tsmodule/TS65Fill.h"
#include "tsmodule/TS65FrameOptions.h"
#include "tsmodule/TS65Group.h"
#include "tsmodule/TS65IrregularPolygon.h"
#include "tsmodule/TS65LinkInformation.h"
#include "tsmodule/TS65Line.h"
#include "tsmodule/TS65Picture.h"
#include "tsmodule/TS65Rectangle.h"
#include "tsmodule/TS65RegularPolygon.h"
#include "tsmodule/TS65Stroke.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65Text.h"
#include "tsmodule/TS65TextWrapSettings.h"

#include <cstring>
#include <new>

using namespace record_fields;
using namespace drawing_object;

namespace tsmodule {

namespace {

constexpr char kReadFailure[] = "GetRecord() failed when retrieving a drawing object";
constexpr char kTransformationFailure[] = "Failed to get the transformation record";
constexpr char kFrameContentFailure[] = "Failed to retrieve frame content segment record!";
constexpr char kCopyFailure[] = "Failed to copy a drawing object";
constexpr char kChildFailure[] = "Failed to make a drawing object's child";
// The colour RIX a picture's frame strokes with, and a text block.
constexpr uint16_t kPictureFrameColor = 1;
constexpr uint16_t kTextBlockStrokeColor = 3;
// The fill type of a picture's own fill.
constexpr uint8_t kPictureFill = 121;
// A placed picture's link record: its RID in the drawing object, the table in
// the publication record, and what the picture takes from it.
constexpr uint32_t kLinkRID = 52;
constexpr uint32_t kLinkTableWord = 10;
constexpr uint32_t kLinkFlags = 304;
constexpr uint8_t kLinkInformationFlag = 0x10;
// These two are the table fields that TSLinkValidator checks, at 312 and 316 of the link record.
constexpr uint32_t kLinkDataTid = 312;
constexpr uint32_t kLinkPlaceDataTid = 316;
constexpr uint32_t kLinkPoolObject = 328;
constexpr uint8_t kMovie = 6;
constexpr uint8_t kPdfPage = 11;

// Turns the null of a failed nothrow allocation into an exception, so the make methods can use the
// element without testing it.
template <class Kind>
ElementHold<Kind> Hold(Kind* element) {
    ThrowIfNull(element, "Failed to make a drawing object");
    return ElementHold<Kind>(element);
}

// A picture's frame: an unstyled stroke of `color`.
StrokeFields FrameStroke(uint32_t color) {
    StrokeFields stroke;
    stroke.color = color;
    stroke.tint = 100;
    stroke.background = 1;
    return stroke;
}

// A picture's frame: no colour of its own, the record's fill type and tint.
FillFields FrameFill(const uint8_t* object) {
    FillFields fill;
    fill.type = u8(object, kFillType);
    fill.tint = u16(object, kTint);
    return fill;
}

}  // namespace

// Reads a record or throws with the given message; it does not return null. The pointer is not
// owned here, and callers copy what they need before they read the next record.
const uint8_t* DrawingObjectMaker::require(const RecordAddress& address, const char* failure) {
    void* read = nullptr;
    const uint16_t status = file_.GetRecord(address, read);
    // A read can report success and still give no record. Its status of 0 would not count as a
    // failure, so 0xFFFF is passed in its place.
    if (status != 0 || read == nullptr) ThrowIfReadFailed(status != 0 ? status : 0xFFFF, failure);
    return static_cast<const uint8_t*>(read);
}

// Fills object_ and returns the start of the whole record, not of the object in it, because Make
// still has to take an inline object's transformation from the same record.
const uint8_t* DrawingObjectMaker::readObject() {
    RecordAddress address;
    address.tid = place_.tid;
    address.rix = place_.rix;
    const uint8_t* record = require(address, kReadFailure);
    std::memcpy(object_, place_.isInline ? record + kInlineObject : record, kSize);
    return record;
}

// An empty result means that the object names no transformation. That test comes first, so the
// bytes an inline record carries are used only when its object names one; other objects look
// theirs up by RID in the table the publication names.
OwnedBytes DrawingObjectMaker::readTransformation(const uint8_t* object,
                                                  const uint8_t* inlineTransformation) {
    const uint32_t rid = u32(object, kTransformationRID);
    if (!NamesTransformation(rid)) return {};
    if (inlineTransformation != nullptr)
        return CopyBytes(inlineTransformation, kTransformationSize, kCopyFailure);
    RecordAddress address;
    address.tid = support_.GetPublicationWord(kTransformationTableWord);
    address.rid = rid;
    return CopyBytes(require(address, kTransformationFailure), kTransformationSize, kCopyFailure);
}

// Each call copies the object and its transformation, since the geometry takes ownership of both
// and one object often needs several geometries, such as one for the frame and one for its wrap. A
// null transformation becomes an empty one.
DrawingGeometryHold DrawingObjectMaker::geometryOver(const uint8_t* object, const uint8_t* transformation,
                                                     uint16_t vertical, uint16_t inFrame) const {
    DrawingGeometry::Placement placement;
    placement.side = place_.isInline ? DrawingGeometry::kInlineSide : place_.side;
    placement.master = place_.master;
    placement.isInline = place_.isInline;
    placement.tid = place_.tid;
    placement.vertical = vertical;
    placement.inFrame = inFrame;
    OwnedBytes record = CopyBytes(object, kSize, kCopyFailure);
    OwnedBytes turn =
        transformation ? CopyBytes(transformation, kTransformationSize, kCopyFailure) : OwnedBytes();
    DrawingGeometryHold geometry(new (std::nothrow)
                                     DrawingGeometry(std::move(record), std::move(turn), placement));
    ThrowIfNull(geometry.get(), kCopyFailure);
    return geometry;
}

Element* DrawingObjectMaker::Make() {
    const uint8_t* record = readObject();
    uint8_t inlineTransformation[kTransformationSize];
    // Copied before any further read. For other objects the buffer stays unset, which is why
    // readTransformation gets null for them.
    if (place_.isInline)
        std::memcpy(inlineTransformation, record + kInlineTransformation, kTransformationSize);
    const uint8_t kind = u8(object_, kKind);
    // A group names its transformation at 42; a u16 of -1 or -2 names none.
    if (kind == kGroup)
        setU32(object_, kTransformationRID,
               static_cast<uint32_t>(int32_t{s16(object_, kGroupTransformationRID)}));
    transformation_ = readTransformation(object_, place_.isInline ? inlineTransformation : nullptr);
    // Only a rotated text block can set this, so the other kinds pass on false. The transformation
    // is tested before its rotation is read, because a block may have none.
    vertical_ = support_.GetJapaneseFlag() && kind == kTextBlock && transformation_ &&
                u32(transformation_.get(), kRotation) != 0 && (u8(object_, kFlags) & kVerticalText) != 0;
    return makeByKind(kind);
}

// Returns null for a kind it does not know. Nothing has been registered for the record by then.
Element* DrawingObjectMaker::makeByKind(uint8_t kind) {
    switch (kind) {
    case kTextBlock:
        return makeTextBlock();
    case kPlacedGraphic:
        return makePlacedGraphic();
    case kLine:
        return makeLine();
    case kBox:
    case kEllipse:
    case kPolygon:
        return makeFrame(kind);
    case kGroup:
        return makeGroup();
    default:
        return IsPlacedImage(kind) ? makePlacedImage(kind) : nullptr;
    }
}

Element* DrawingObjectMaker::makeTextBlock() {
    auto block =
        Hold(new (std::nothrow) TS65Rectangle(geometryOver(object_, transformation_.get(), vertical_, 0)));
    // Has to run before registerElement, which uses the story entry that makeText notes in
    // textBlock_. A block without a known story is still made, only without a text child.
    if (Element* text = makeText(object_, u32(object_, kRID))) AddNewChild(block.get(), text, kChildFailure);
    addFrameOptions(*block);
    addWrap(*block, object_);
    addStrokeAndFill(*block, kTextBlock);
    registerElement(*block, u32(object_, kRID));
    return block.release();
}

// An embedded table takes a placed graphic's place: its frame and stroke,
// then the table itself, whose rows the support's table builder reads from
// the stream as the state's child pulls them.
Element* DrawingObjectMaker::makePlacedGraphic() {
    auto frame =
        Hold(new (std::nothrow) TS65Rectangle(geometryOver(object_, transformation_.get(), vertical_, 0)));
    AddNewChild(frame.get(), new (std::nothrow) TS65Stroke(FrameStroke(0xFFFFFFFF)), kChildFailure);
    const OwnedBytes link = readLink(object_);
    // Without a link, or when the link holds no embedded table, the frame built so far goes on to
    // become an ordinary picture frame below. Fill and wrap are added only there.
    if (std::unique_ptr<EmbeddedTableStream> table = link ? OpenEmbeddedTable(link.get()) : nullptr) {
        // The table's colours live only as long as its frame does.
        ColourEntriesScope colours(support_);
        AddNewChild(frame.get(), KTTableBuilder::MakeTable(support_, std::move(table)), kChildFailure);
        madeTable_ = true;
        registerElement(*frame, u32(object_, kRID));
        // Comes after every step that can throw, so the colours are kept only once the table is in
        // its frame and the frame is registered.
        colours.Keep();
        return frame.release();
    }
    AddNewChild(frame.get(), new (std::nothrow) TS65Fill(FrameFill(object_)), kChildFailure);
    addWrap(*frame, object_);
    AddNewChild(frame.get(), makePicture(object_, transformation_.get(), nullptr, nullptr), kChildFailure);
    registerElement(*frame, u32(object_, kRID));
    return frame.release();
}

Element* DrawingObjectMaker::makePlacedImage(uint8_t kind) {
    auto frame =
        Hold(new (std::nothrow) TS65Rectangle(geometryOver(object_, transformation_.get(), vertical_, 0)));
    AddNewChild(frame.get(), new (std::nothrow) TS65Fill(FrameFill(object_)), kChildFailure);
    AddNewChild(frame.get(), new (std::nothrow) TS65Stroke(FrameStroke(mappedColor(kPictureFrameColor))),
                kChildFailure);
    addWrap(*frame, object_);
    // The frame owns the picture from here on; the returned pointer only serves to read the
    // picture's identifier for the movie link.
    Element* picture = AddNewChild(frame.get(), makePicture(object_, transformation_.get(), nullptr, nullptr),
                                   kChildFailure);
    // Links to a movie name its frame.
    if (kind == 6) support_.AddObjectLink(picture->GetID(), frame->GetID());
    registerElement(*frame, u32(object_, kRID));
    return frame.release();
}

Element* DrawingObjectMaker::makeLine() {
    auto line = Hold(new (std::nothrow) TS65Line(geometryOver(object_, transformation_.get(), vertical_, 0)));
    addWrap(*line, object_);
    addStrokeAndFill(*line, kLine);
    registerElement(*line, u32(object_, kRID));
    return line.release();
}

Element* DrawingObjectMaker::makeFrame(uint8_t kind) {
    uint16_t contentVertical = 0;
    // The content is made before its frame because vertical text inside decides the geometry that
    // the frame's constructor takes. Until the frame exists, the hold owns the content.
    ElementHold<Element> content(makeFrameContent(contentVertical));
    DrawingGeometryHold geometry =
        geometryOver(object_, transformation_.get(), vertical_ || contentVertical, 0);
    ElementHold<Element> frame;
    if (kind == kBox)
        frame.reset(new (std::nothrow) TS65Rectangle(std::move(geometry)));
    else if (kind == kEllipse)
        frame.reset(new (std::nothrow) TS65Ellipse(std::move(geometry)));
    else if ((u8(object_, kPolygonShape) & kIrregular) != 0)
        frame.reset(new (std::nothrow) TS65IrregularPolygon(std::move(geometry)));
    else
        frame.reset(new (std::nothrow) TS65RegularPolygon(std::move(geometry)));
    // One test covers all four constructors above, which go through reset and not through Hold.
    ThrowIfNull(frame.get(), "Failed to make a drawing object");
    // A frame with no content, or with content that could not be made, simply gets no such child.
    if (content) AddNewChild(frame.get(), content.release(), kChildFailure);
    addFrameOptions(*frame);
    addWrap(*frame, object_);
    addStrokeAndFill(*frame, kind);
    registerElement(*frame, u32(object_, kRID));
    return frame.release();
}

// Collects the members by walking back from the group's record. For a group at 5 whose opening
// record is at 2, it visits 4, 3 and 2, so the members are listed last to first.
Element* DrawingObjectMaker::makeGroup() {
    // Members come before their group in the table, after the group's
    // opening record; the walk never goes below the table's first record.
    const uint32_t rid = u32(object_, kRID);
    ModuleVector<MVID_MVType> members;
    uint8_t opening[kSize];
    bool opened = false;
    // The test reads rix before lowering it, so record 0 is still visited and the unsigned index
    // is not used after it wraps. Finding the opening record ends the walk.
    for (uint32_t rix = place_.rix; rix-- > 0 && !opened;) {
        RecordAddress address;
        address.tid = place_.tid;
        address.rix = rix;
        const uint8_t* member = require(address, kReadFailure) + (place_.isInline ? kInlineObject : 0);
        // The opening record must carry this group's RID in its story field; the opening record of
        // another group does not end the walk.
        if (u8(member, kKind) == kGroup && u16(member, kGroupMark) == kGroupOpening &&
            u32(member, kStoryRID) == rid) {
            std::memcpy(opening, member, kSize);
            opened = true;
            continue;
        }
        TID_RIX key;
        key.tid = place_.tid;
        key.rix = rix;
        MVID_MVType identifier;
        // Mappings are entered by registerElement, so members must have been made before their
        // group. A record that produced no element has no mapping and is left out.
        if (support_.FindMappingByRIX(key, identifier)) members.push_back(identifier);
    }
    AssertThat(!members.empty(), "Found a group without elements");
    // The opening record, when found, supplies the group's geometry, wrap and registered RID;
    // without one the group's own record does. The transformation comes from the group's own
    // record in both cases.
    const uint8_t* over = opened ? opening : object_;
    auto group = Hold(new (std::nothrow) TS65Group(geometryOver(over, transformation_.get(), vertical_, 0),
                                                   std::move(members)));
    addWrap(*group, over);
    registerElement(*group, u32(over, kRID));
    return group.release();
}

// Returns null when the block names no story or the support has no entry for it. The frameRID is
// that of the object on the page, which for text inside a shape is the shape and not the content
// record.
Element* DrawingObjectMaker::makeText(const uint8_t* block, uint32_t frameRID) {
    const uint32_t story = u32(block, kStoryRID);
    const uint32_t textBlock = u32(block, kTextBlockIdentifier);
    if (story == kNoRID || textBlock == kNoRID) return nullptr;
    uint32_t parent = 0, rid = 0, index = 0;
    uint16_t tid = 0;
    if (!support_.FindStoryMapping(story, textBlock, parent, tid, rid, index)) return nullptr;
    const auto sameStory = [&](uint32_t at) {
        StoryMapping entry{};
        return support_.GetStoryMapping(at, entry) && entry.story == story;
    };
    // A story counts as threaded when the entry before or after belongs to it too. Entries 4 and 5
    // of one story are both threaded; a story with a single entry is not. Index 0 skips the look
    // back, which would wrap around.
    const bool threaded = (index > 0 && sameStory(index - 1)) || sameStory(index + 1);
    auto* text = new (std::nothrow) TS65Text(parent, threaded, (u8(block, kFlags) & kVerticalText) != 0);
    ThrowIfNull(text, kChildFailure);
    // Noted only once the text exists, so registerElement leaves the story mapping alone for
    // objects without text.
    textBlock_ = {true, index, frameRID};
    return text;
}

// Makes the text or picture inside a shape, or returns null when there is none. The vertical
// result is written only for text and, unlike vertical_, does not depend on a rotation.
Element* DrawingObjectMaker::makeFrameContent(uint16_t& vertical) {
    const uint32_t rid = u32(object_, kFrameContentRID);
    if (rid == kNoRID) return nullptr;
    RecordAddress address;
    address.tid = support_.GetPublicationWord(kFrameContentTableWord);
    address.rid = rid;
    uint8_t content[kSize];
    // Copied because making a picture reads more records while the content is still in use.
    std::memcpy(content, require(address, kFrameContentFailure), kSize);
    const uint8_t kind = u8(content, kKind);
    if (kind == kTextBlock) {
        vertical = support_.GetJapaneseFlag() && (u8(content, kFlags) & kVerticalText) != 0;
        return makeText(content, u32(object_, kRID));
    }
    if (!IsPicture(kind)) return nullptr;
    // The content comes from the publication's frame content table even when the shape is inline,
    // so its transformation is always looked up by RID. A picture without one is not made.
    const OwnedBytes turn = readTransformation(content, nullptr);
    if (!turn) return nullptr;
    return makePicture(content, turn.get(), object_, transformation_.get());
}

// Serves pictures placed on their own, where frame is null, and pictures inside a shape, where
// frame and frameTransformation describe the shape around them.
Element* DrawingObjectMaker::makePicture(const uint8_t* object, const uint8_t* transformation,
                                         const uint8_t* frame, const uint8_t* frameTransformation) {
    DrawingGeometryHold geometry = geometryOver(object, transformation, 0, 1);
    if (frame != nullptr)
        geometry->PlaceInFrame(CopyBytes(frame, kSize, kCopyFailure),
                               frameTransformation
                                   ? CopyBytes(frameTransformation, kTransformationSize, kCopyFailure)
                                   : OwnedBytes());
    const OwnedBytes link = readLink(object);
    PictureLink where;
    // Without a readable link the picture is still made, with the default values of PictureLink.
    if (link) {
        where.dataTid = u16(link.get(), kLinkDataTid);
        where.placeDataTid = u16(link.get(), kLinkPlaceDataTid);
        where.poolObject = u32(link.get(), kLinkPoolObject);
    }
    auto picture = Hold(new (std::nothrow) TS65Picture(std::move(geometry), where));
    // addLinkInformation reads object_ and not the object passed here. The two are the same
    // whenever frame is null, since a shape's content is the only other object passed in.
    if (link && frame == nullptr && IsPlacedImage(u8(object, kKind))) addLinkInformation(*picture, link.get());
    FillFields fill;
    fill.color = mappedColor(u16(object, kColor));
    fill.type = kPictureFill;
    fill.tint = u16(object, kTint);
    AddNewChild(picture.get(), new (std::nothrow) TS65Fill(fill), kChildFailure);
    return picture.release();
}

// Unlike require, this reports a failed read as an empty result, because a missing link must not
// stop the picture from being made.
OwnedBytes DrawingObjectMaker::readLink(const uint8_t* object) {
    RecordAddress address;
    address.tid = support_.GetPublicationWord(kLinkTableWord);
    address.rid = u32(object, kLinkRID);
    // A table of shorter records is no links table.
    TableInfo info;
    // The size test also protects the copy below, which takes kLinkRecordSize bytes and would run
    // past the end of a shorter record.
    if (file_.GetTableInfo(address.tid, info) != 0 || info.recordSize < kLinkRecordSize) return OwnedBytes();
    void* record = nullptr;
    if (file_.GetRecord(address, record) != 0 || record == nullptr) return OwnedBytes();
    return CopyBytes(static_cast<const uint8_t*>(record), kLinkRecordSize, kCopyFailure);
}

void DrawingObjectMaker::addLinkInformation(Element& picture, const uint8_t* link) {
    if ((u8(link, kLinkFlags) & kLinkInformationFlag) == 0) return;
    auto information = Hold(new (std::nothrow) TS65LinkInformation(CopyBytes(object_, kSize, kCopyFailure),
                                                                   CopyBytes(link, kLinkRecordSize, kCopyFailure)));
    const uint8_t kind = u8(object_, kKind);
    if (kind == kMovie || kind == kPdfPage) {
        // Options that cannot be read cost only themselves.
        OwnedBytes options;
        // The reset happens only after the read has returned, so a failed read leaves options
        // empty and neither branch below adds a child. Exceptions of other types still pass
        // through.
        try {
            const uint32_t rid = u32(object_, kLinkRID);
            options.reset(kind == kMovie ? GetQTLinkData(rid) : GetPdfLinkData(rid));
        } catch (const TS65FailedRead&) {
        }
        if (options && kind == kMovie)
            AddNewChild(information.get(), new (std::nothrow) TS65QTLinkOptions(std::move(options)), kChildFailure);
        else if (options)
            AddNewChild(information.get(), new (std::nothrow) TS65PdfLinkOptions(std::move(options)), kChildFailure);
    }
    AddNewChild(&picture, information.release(), kChildFailure);
}

void DrawingObjectMaker::addStrokeAndFill(Element& element, uint8_t kind) {
    StrokeFields stroke;
    // A line has no fill, so its stroke takes the object's main colour, tint and overprint flag.
    // Shapes have separate stroke fields, and a text block gets a fixed colour at tint 100.
    if (kind == kLine) {
        stroke.color = mappedColor(u16(object_, kColor));
        stroke.overprint = u8(object_, kFlags) & kFillOverprint;
        stroke.tint = u16(object_, kTint);
    } else if (IsShape(kind)) {
        stroke.color = mappedColor(u16(object_, kStrokeColor));
        stroke.overprint = s16(object_, kStrokeOverprint);
        stroke.tint = u16(object_, kStrokeTint);
    } else {
        stroke.color = mappedColor(kTextBlockStrokeColor);
        stroke.tint = 100;
    }
    // Text blocks keep the StrokeFields defaults for reverse, style and weight.
    if (kind == kLine || IsShape(kind)) {
        stroke.reverse = u8(object_, kStrokeReverse);
        stroke.style = u8(object_, kStrokeStyle);
        stroke.weight = u32(object_, kStrokeWeight);
    }
    stroke.background = (u8(object_, kFlags) & kStrokeBackground) != 0 ? 1 : 0;
    AddNewChild(&element, new (std::nothrow) TS65Stroke(stroke), kChildFailure);
    if (kind == kLine) return;
    FillFields fill;
    fill.color = mappedColor(u16(object_, kColor));
    fill.overprint = u8(object_, kFlags) & kFillOverprint;
    // The fill type byte is read only for shapes; a text block gets type 0.
    fill.type = IsShape(kind) ? u8(object_, kFillType) : 0;
    fill.tint = u16(object_, kTint);
    AddNewChild(&element, new (std::nothrow) TS65Fill(fill), kChildFailure);
}

// The record is a parameter because a group may wrap by its opening record instead of object_. The
// settings own a geometry of their own, separate from the element's.
void DrawingObjectMaker::addWrap(Element& element, const uint8_t* object) {
    AddNewChild(&element,
                new (std::nothrow)
                    TS65TextWrapSettings(geometryOver(object, transformation_.get(), vertical_, 0)),
                kChildFailure);
}

void DrawingObjectMaker::addFrameOptions(Element& element) {
    AddNewChild(&element, new (std::nothrow) TS65FrameOptions(CopyBytes(object_, kSize, kCopyFailure)),
                kChildFailure);
}

// Turns a record index in the publication's colour table into the identifier under which that
// colour is known to the support.
uint32_t DrawingObjectMaker::mappedColor(uint16_t rix) const {
    return MappedIdentifier(support_, kColorTableWord, rix);
}

// Links the finished element to its record in the support's maps. These entries are what a later
// group uses to find its members.
void DrawingObjectMaker::registerElement(Element& element, uint32_t rid) {
    // An inline object stands at the text position of its marker: the n-th
    // record at the n-th marker of its story.
    if (place_.isInline) {
        uint32_t parentStory = 0;
        ModuleVector<uint32_t> positions;
        // Record 2 of an inline table takes positions[2]. When the story has too few markers, the
        // element gets no inline child but is still registered.
        if (support_.FindInlineGraphic(place_.tid, parentStory, positions) && place_.rix < positions.size())
            AddNewChild(&element,
                        new (std::nothrow) TS565InlineDrawingObject(
                            positions[place_.rix], MVID_MVType(element.GetID(), element.GetElementType()),
                            parentStory),
                        kChildFailure);
    }
    TID_RIX key;
    key.tid = place_.tid;
    key.rix = place_.rix;
    support_.AddRecordMapping(key, MVID_MVType(element.GetID(), element.GetElementType()));
    support_.AddDrawingObjectPair(element.GetID(), rid);
    if (!textBlock_.found) return;
    // The entry is read, changed in two fields and written back whole, so its other fields
    // survive. This is how a story entry learns which drawing object shows its text.
    StoryMapping entry{};
    if (!support_.GetStoryMapping(textBlock_.index, entry)) return;
    entry.drawingObjectTID = place_.tid;
    entry.drawingObjectRID = textBlock_.rid;
    support_.SetStoryMapping(entry, textBlock_.index);
}

}  // namespace tsmodule
