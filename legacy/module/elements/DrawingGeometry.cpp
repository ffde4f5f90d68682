/*
 * Turns a drawing object's raw record, and the transformation record it may have, into bounds,
 * points, angles and flags. The plain methods calculate in twips from page origins passed in; the
 * Get methods fetch the publication record through SupportUse, call them and wrap the result in a
 * Value. The placement steers nearly every calculation: inline, in a frame, vertical, or on a left
 * page, right page or pasteboard. Content in a frame needs PlaceInFrame called first, or Bounds
 * falls back to the object's own box.
 */
#include "tsmodule/DrawingGeometry.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/RecordAddress.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Layer.h"
#include "tsmodule/TS65Support.h"

#include <cmath>
#include <cstdlib>
#include <new>

using namespace record_fields;
using namespace drawing_object;
using tsmodule::GeometryPoint;
using tsmodule::GeometryPoints;
using tsmodule::GeometryRectangle;
using tsmodule::PageOrigins;

namespace {

// Unit codes passed along with the numbers to the Value factories; they are not conversion
// factors.
constexpr int32_t kTwips = 10;
constexpr int32_t kPoints = 7;
constexpr int32_t kDegrees = 1;
// 1440 twips and 72 points to the inch give 20.
constexpr double kTwipsPerPoint = 20.0;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kPi = 3.14159265358979323846;
constexpr double kSameX = 1e-8;
// The publication's page rectangles: the right page's top-left corner is
// origin A, the left page's origin B.
constexpr uint32_t kRightPageX = 64;
constexpr uint32_t kRightPageY = 66;
constexpr uint32_t kLeftPageX = 56;
constexpr uint32_t kLeftPageY = 58;

Value* rectangleValue(const GeometryRectangle& r) {
    return ValueUtil::CreateValueRectangle(kTwips, r.left, r.top, r.right, r.bottom);
}

// Tags each point with the unit but converts nothing, so the points must already be in that unit.
// No points give an empty list, not null.
Value* pointList(const GeometryPoints& points, int32_t unit) {
    auto* list = static_cast<ValueVertexList*>(ValueUtil::Create(kValueVertexList));
    if (list == nullptr) return nullptr;
    for (const GeometryPoint& p : points) list->Add(MVPoint{p.x, p.y}, unit);
    return list;
}

// The vertices of a vertex table, read within its count; false when the
// table cannot be read.
bool ReadVertices(uint16_t tid, tsmodule::Vertices& vertices) {
    tsmodule::SupportUse support;
    FSINTF* file = support->GetFSInterfaceToTS65File();
    if (file == nullptr) return false;
    RecordAddress address;
    address.tid = tid;
    uint32_t count = 0;
    // A failure partway leaves the vertices read so far in the output, so the caller must drop
    // them when this returns false.
    if (file->GetNumRecords(address, count) != 0) return false;
    for (uint32_t rix = 0; rix < count; ++rix) {
        address.rix = rix;
        void* record = nullptr;
        if (file->GetRecord(address, record) != 0 || record == nullptr) return false;
        const auto* bytes = static_cast<const uint8_t*>(record);
        vertices.push_back({s16(bytes, 0), s16(bytes, 2)});
    }
    return true;
}

}  // namespace

namespace tsmodule {

PageOrigins PageOriginsOf(const uint8_t* publication) {
    PageOrigins origins;
    origins.ax = s16(publication, kRightPageX);
    origins.ay = s16(publication, kRightPageY);
    origins.bx = s16(publication, kLeftPageX);
    origins.by = s16(publication, kLeftPageY);
    return origins;
}

}  // namespace tsmodule

// Takes over both buffers. The transformation may be empty and is tested before use, but the
// record is read without a test and must be there.
DrawingGeometry::DrawingGeometry(tsmodule::OwnedBytes record, tsmodule::OwnedBytes transformation,
                                 const Placement& placement)
    : record_(std::move(record)), transformation_(std::move(transformation)), placement_(placement) {}

// Makes a deep copy: each buffer is duplicated, so neither object depends on the other's lifetime.
// Absent buffers stay absent, and the frame's pair is copied only when a frame record was set.
std::unique_ptr<DrawingGeometry> DrawingGeometry::Copy() const {
    constexpr char kFailure[] = "Failed to copy a drawing object's geometry";
    const auto copyOf = [&](const tsmodule::OwnedBytes& bytes, uint32_t size) {
        return bytes ? tsmodule::CopyBytes(bytes.get(), size, kFailure) : tsmodule::OwnedBytes();
    };
    std::unique_ptr<DrawingGeometry> copy(new (std::nothrow) DrawingGeometry(
        copyOf(record_, kSize), copyOf(transformation_, kTransformationSize), placement_));
    ThrowIfNull(copy.get(), kFailure);
    if (frameRecord_)
        copy->PlaceInFrame(copyOf(frameRecord_, kSize), copyOf(frameTransformation_, kTransformationSize));
    return copy;
}

void DrawingGeometry::PlaceInFrame(tsmodule::OwnedBytes frameRecord,
                                   tsmodule::OwnedBytes frameTransformation) {
    frameRecord_ = std::move(frameRecord);
    frameTransformation_ = std::move(frameTransformation);
}

int32_t DrawingGeometry::field(uint32_t at) const { return s16(record_.get(), at); }

// Angles are stored as signed 32-bit thousandths of a degree, so 45000 is 45 degrees. The
// transformation must be present.
int32_t DrawingGeometry::turn(uint32_t at) const {
    return static_cast<int32_t>(u32(transformation_.get(), at));
}

// The extents lie on either side of the reference point and may be signed, so their magnitudes are
// added: -300 and 500 give 800. The transformation must be present.
double DrawingGeometry::width() const {
    const uint8_t* t = transformation_.get();
    return std::abs(s16(t, kExtentLeft)) + std::abs(s16(t, kExtentRight));
}

double DrawingGeometry::height() const {
    const uint8_t* t = transformation_.get();
    return std::abs(s16(t, kExtentTop)) + std::abs(s16(t, kExtentBottom));
}

// A flip combined with exactly a quarter turn is a case of its own for vertical objects: Bounds
// does not move the box left for it, and Flipped reports false.
bool DrawingGeometry::quarterTurnFlipped() const {
    return s16(transformation_.get(), kFlip) != 0 && turn(kRotation) == kQuarterTurn;
}

// Everything that is not on the right side gets origin B, the pasteboard included, so callers that
// treat the pasteboard differently must replace the result.
std::pair<int32_t, int32_t> DrawingGeometry::sideOrigin(const PageOrigins& origins) const {
    if (placement_.side == kRightSide) return {origins.ax, origins.ay};
    return {origins.bx, origins.by};
}

// The cases are tested in a fixed order and the first that fits wins: inline, line, content of a
// frame, vertical, transformed, then the record's own box. Moving one changes the answer for
// objects that fit several, such as an inline line.
GeometryRectangle DrawingGeometry::Bounds(const PageOrigins& origins) const {
    const uint8_t* t = transformation_.get();
    if (placement_.isInline) {
        double w = t ? width() : field(kRight) - field(kLeft);
        double h = t ? height() : field(kBottom) - field(kTop);
        // Vertical text turns the box on its side: 1000 by 400 becomes 400 by 1000.
        if (placement_.vertical) std::swap(w, h);
        return {0, 0, w, h};
    }
    if (u8(record_.get(), kKind) == kLine) return LineRectangle(origins);
    const bool pasteboard = placement_.side == kPasteboardSide;
    auto [ox, oy] = sideOrigin(origins);
    // Content is placed from its frame, not from its own reference point, while its size comes
    // from its own extents. With the frame's reference x at 2000, a content offset of 100 and a
    // page origin of 500, left is 1600.
    if (placement_.inFrame && frameRecord_ && frameTransformation_ && t) {
        const uint8_t* frame = frameRecord_.get();
        // Polygon frames keep the content offset at a different place in the record from other
        // frames.
        const bool polygon = u8(frame, kKind) == kPolygon;
        const int32_t dx = s16(frame, polygon ? kPolygonContentOffsetX : kContentOffsetX);
        const int32_t dy = s16(frame, polygon ? kPolygonContentOffsetY : kContentOffsetY);
        // On the pasteboard x is still measured from the right page's origin, but y is left as
        // stored.
        if (pasteboard) ox = origins.ax, oy = 0;
        const double left = s16(frameTransformation_.get(), kReferenceX) + dx - ox;
        const double top = s16(frameTransformation_.get(), kReferenceY) + dy - oy;
        return {left, top, left + width(), top + height()};
    }
    if (placement_.vertical && t) {
        const double x0 = s16(t, kReferenceX) - (pasteboard ? origins.ax : ox);
        const double y0 = s16(t, kReferenceY) - (pasteboard ? 0 : oy);
        // The turned box runs left from the reference point by its height and down by its width.
        // With the reference at x 5000, height 800 and origin 0 it spans 4200 to 5000, or 5000 to
        // 5800 when flipped by a quarter turn.
        const double k = quarterTurnFlipped() ? 0 : height();
        return {x0 - k, y0, x0 - k + height(), y0 + width()};
    }
    // From here on pasteboard objects keep their stored coordinates. This must come after the
    // frame and vertical cases, which use origin A's x.
    if (pasteboard) ox = 0, oy = 0;
    if (t && !placement_.inFrame) {
        const double x0 = s16(t, kReferenceX) - ox;
        const double y0 = s16(t, kReferenceY) - oy;
        return {x0, y0, x0 + width(), y0 + height()};
    }
    // Reached without a transformation, or for frame content when the frame's own records are not
    // all there.
    return {double(field(kLeft) - ox), double(field(kTop) - oy), double(field(kRight) - ox),
            double(field(kBottom) - oy)};
}

// Collapses a horizontal or vertical line to the middle of its box, giving a rectangle with no
// height or no width. A slanted line keeps its whole box.
GeometryRectangle DrawingGeometry::LineRectangle(const PageOrigins& origins) const {
    auto [ox, oy] = sideOrigin(origins);
    if (placement_.side == kPasteboardSide) ox = origins.ax, oy = 0;
    const int32_t left = field(kLeft), top = field(kTop), right = field(kRight), bottom = field(kBottom);
    if (field(kLineY1) == field(kLineY2)) {
        // The halved thickness is cut to a whole number before it is subtracted: top 100 and
        // bottom 105 give 105 - 2 = 103.
        const int32_t middle = bottom - (bottom - top) / 2;
        return {double(left - ox), double(middle - oy), double(right - ox), double(middle - oy)};
    }
    if (field(kLineX1) == field(kLineX2)) {
        const int32_t middle = right - (right - left) / 2;
        return {double(middle - ox), double(top - oy), double(middle - ox), double(bottom - oy)};
    }
    return {double(left - ox), double(top - oy), double(right - ox), double(bottom - oy)};
}

// An inline object returns its stored corner with no page origin taken off, and a pasteboard
// object its stored point; just objects on a page are made relative to it.
GeometryPoint DrawingGeometry::ReferencePoint(const PageOrigins& origins) const {
    const uint8_t* t = transformation_.get();
    if (placement_.isInline) return {double(field(kLeft)), double(field(kTop))};
    const double x = t ? s16(t, kReferenceX) : field(kLeft);
    const double y = t ? s16(t, kReferenceY) : field(kTop);
    if (placement_.side == kPasteboardSide) return {x, y};
    const auto [ox, oy] = sideOrigin(origins);
    return {x - ox, y - oy};
}

double DrawingGeometry::Rotation() const {
    if (!transformation_) return 0;
    const int32_t rotation = turn(kRotation);
    const bool flipped = s16(transformation_.get(), kFlip) != 0;
    // Tells whether the angle's sign is reversed for a vertical object. A flip with a quarter turn
    // is left out, so that angle keeps its sign.
    const bool turnsBack = flipped && rotation != kQuarterTurn;
    double angle = rotation / 1000.0;
    if (placement_.vertical) {
        const bool group = u8(record_.get(), kKind) == kGroup;
        // The offset is chosen before the sign is reversed. A stored 30 degrees gives 30 - 270 =
        // -240 unflipped; flipped it gives -(30 + 270) = -300, but for a flipped group -(30 - 270)
        // = 240.
        angle += !group && turnsBack ? 270 : -270;
        return turnsBack ? -angle : angle;
    }
    // Tested after the vertical case, so vertical content in a frame still reports an angle while
    // other content reports 0.
    if (placement_.inFrame) return 0;
    return flipped ? -angle : angle;
}

// A flip mirrors the slant, so a stored 12500 reads as 12.5 degrees, or -12.5 when flipped.
double DrawingGeometry::Skew() const {
    if (!transformation_ || placement_.inFrame) return 0;
    const double skew = turn(kSkew) / 1000.0;
    return s16(transformation_.get(), kFlip) != 0 ? -skew : skew;
}

bool DrawingGeometry::Flipped() const {
    if (!transformation_ || placement_.inFrame || u8(record_.get(), kKind) == kGroup) return false;
    if (placement_.vertical && turn(kRotation) == kQuarterTurn) return false;
    return s16(transformation_.get(), kFlip) != 0;
}

// Returns the ends in a fixed order whatever way the line was drawn: the smaller x first, or for a
// vertical line the larger y first. GetStartPoint and GetEndPoint rely on that order to agree with
// each other.
std::pair<GeometryPoint, GeometryPoint> DrawingGeometry::LineEnds(const PageOrigins& origins) const {
    auto [ox, oy] = sideOrigin(origins);
    if (placement_.side == kPasteboardSide) ox = 0, oy = 0;
    GeometryPoint first{double(field(kLineX1) - ox), double(field(kLineY1) - oy)};
    GeometryPoint second{double(field(kLineX2) - ox), double(field(kLineY2) - oy)};
    // The record keeps one edge of a thick line; its middle is half the box away.
    if (field(kLineY1) == field(kLineY2)) {
        const int32_t half = (field(kBottom) - field(kTop)) / 2;
        // The side byte tells which way the middle lies. In a box 40 high, a stored y of 1000
        // becomes 980 when the byte is set and 1020 when it is zero.
        const double shift = u8(record_.get(), kLineHorizontalSide) != 0 ? -half : half;
        first.y += shift;
        second.y += shift;
    }
    if (field(kLineX1) == field(kLineX2)) {
        const int32_t half = (field(kRight) - field(kLeft)) / 2;
        const double shift = u8(record_.get(), kLineVerticalSide) != 0 ? -half : half;
        first.x += shift;
        second.x += shift;
    }
    const bool sameX = std::fabs(first.x - second.x) < kSameX;
    // True when the stored first end must come last. Ends (100, 0) and (100, 500) share their x,
    // so the line starts at (100, 500).
    const bool firstEnds = sameX ? first.y < second.y : first.x > second.x;
    return firstEnds ? std::make_pair(second, first) : std::make_pair(first, second);
}

bool DrawingGeometry::HasVertexTable() const { return u16(record_.get(), kVertexTable) != kNoTable; }

// A wrap table counts only when the object has a vertex table as well.
bool DrawingGeometry::HasWrapPath() const {
    return HasVertexTable() && u16(record_.get(), kWrapVertexTable) != kNoTable;
}

// Gives points, not twips, unlike WrapPath, so GetVertexList must pair it with the points unit.
GeometryPoints DrawingGeometry::PolygonVertices(const tsmodule::Vertices& vertices,
                                                const PageOrigins& origins) const {
    const uint8_t* t = transformation_.get();
    const auto [sx, sy] = sideOrigin(origins);
    double px = 0, py = 0;
    if (t) {
        // Table coordinates start at the box's corner, so the extent and reference point are added
        // back. Extent -300, reference 1000 and origin 200 give 1100, and a vertex at -100 then
        // lands at 1000 twips, or 50 points.
        px = std::abs(s16(t, kExtentLeft)) + s16(t, kReferenceX) - sx;
        py = std::abs(s16(t, kExtentTop)) + s16(t, kReferenceY) - sy;
    } else if (placement_.side == kPasteboardSide) {
        px = origins.ax;
    } else {
        px = sx;
        py = sy;
    }
    // Without a transformation the vertices already hold absolute positions, and the origin is
    // subtracted: 1640 with an origin of 200 gives 72 points.
    const bool untransformed = u32(record_.get(), kTransformationRID) == kNoRID;
    GeometryPoints points;
    for (const tsmodule::Vertex& v : vertices) {
        if (untransformed)
            points.push_back({(v.x - px) / kTwipsPerPoint, (v.y - py) / kTwipsPerPoint});
        else
            points.push_back({(v.x + px) / kTwipsPerPoint, (v.y + py) / kTwipsPerPoint});
    }
    return points;
}

// Turns, skews and mirrors each vertex about the reference point, in twips. Vertices are relative
// to the top-left corner of the record's box; without a transformation they are just moved to the
// page.
GeometryPoints DrawingGeometry::WrapPath(const tsmodule::Vertices& vertices,
                                         const PageOrigins& origins) const {
    const uint8_t* t = transformation_.get();
    auto [ox, oy] = sideOrigin(origins);
    if (placement_.side == kPasteboardSide) ox = 0, oy = 0;
    GeometryPoints points;
    for (const tsmodule::Vertex& v : vertices) {
        const double x = field(kLeft) + v.x;
        const double y = field(kTop) + v.y;
        if (!t) {
            points.push_back({x - ox, y - oy});
            continue;
        }
        const double referenceX = s16(t, kReferenceX), referenceY = s16(t, kReferenceY);
        const double dx = x - referenceX, dy = y - referenceY;
        double theta = 0;
        // atan covers only half the circle, so pi is added for points left of the reference. With
        // dx 0 the division gives an infinity and atan a right angle; the test keeps out 0/0,
        // which would give NaN.
        if (dx != 0 || dy != 0) theta = std::atan(dy / dx) + (dx < 0 ? kPi : 0);
        const double r = std::sqrt(dx * dx + dy * dy);
        // Whole degrees: the thousandths are dropped before the turn.
        const double rotation = (turn(kRotation) / 1000) * kRadiansPerDegree;
        const double skew = (turn(kSkew) / 1000) * kRadiansPerDegree;
        const double phi = rotation + theta;
        // The skew moves x in proportion to the turned y. With dx 100, dy 0, a 90 degree rotation
        // and no skew, the point goes to (0, 100).
        const double turnedX = r * std::cos(phi) + std::tan(skew) * r * std::sin(phi);
        double turnedY = r * std::sin(phi);
        // The flip mirrors y after the turn and skew; applied earlier it would reverse the sense
        // of the rotation.
        if (s16(t, kFlip) != 0) turnedY = -turnedY;
        points.push_back({turnedX + referenceX - ox, turnedY + referenceY - oy});
    }
    return points;
}

// Null means the object is not inline and so has no baseline to be offset from.
Value* DrawingGeometry::GetBaselineOffset() const {
    if (!placement_.isInline) return nullptr;
    return ValueUtil::CreateValueLength(kTwips, field(kBaselineOffset));
}

Value* DrawingGeometry::GetBounds() const {
    tsmodule::SupportUse support;
    return rectangleValue(Bounds(tsmodule::PageOriginsOf(support->GetPublicationRecord())));
}

// Hidden and scale are constants; neither is read from the record.
Value* DrawingGeometry::GetHidden() const { return ValueUtil::CreateValueBool16(0); }

Value* DrawingGeometry::GetScale() const { return ValueUtil::CreateValuePercent(1.0); }

// One layer record maps to two identifiers, for master and for regular pages, and the placement
// picks one. No layer or no mapping gives null.
Value* DrawingGeometry::GetLayer() const {
    const uint32_t layer = u32(record_.get(), kLayerRID);
    if (layer == kNoRID) return nullptr;
    tsmodule::SupportUse support;
    uint32_t master = 0, regular = 0;
    if (!support->FindLayerMapping(layer, master, regular)) return nullptr;
    return ValueUtil::CreateValueMVID(placement_.master ? master : regular, TS65Layer::kElementType);
}

Value* DrawingGeometry::GetLocked() const {
    return ValueUtil::CreateValueBool16((u16(record_.get(), kKind) & kLocked) != 0 ? 1 : 0);
}

// Finds members by scanning the object's whole table for records that name this one as their
// owner. Null means the list could not be made; a table that cannot be read gives an empty list.
Value* DrawingGeometry::GetMemberList() const {
    auto* list = ValueUtil::CreateValueIdRefList();
    if (list == nullptr) return nullptr;
    const uint32_t own = u32(record_.get(), kRID);
    tsmodule::SupportUse support;
    FSINTF* file = support->GetFSInterfaceToTS65File();
    RecordAddress address;
    address.tid = placement_.tid;
    uint32_t count = 0;
    if (file == nullptr || file->GetNumRecords(address, count) != 0) return list;
    // In a table of inline objects the drawing record starts further into each entry, so the
    // fields are read from there.
    const uint32_t start = placement_.isInline ? kInlineObject : 0;
    for (uint32_t rix = 0; rix < count; ++rix) {
        address.rix = rix;
        void* read = nullptr;
        if (file->GetRecord(address, read) != 0 || read == nullptr) continue;
        const uint8_t* record = static_cast<const uint8_t*>(read) + start;
        // An own identifier of 0 matches nothing, or records with an owner field of 0 would all be
        // taken as members.
        if (u32(record, kOwnerRID) != own || own == 0 || u32(record, kRID) == kNoRID) continue;
        TID_RIX key;
        key.tid = placement_.tid;
        key.rix = rix;
        MVID_MVType member;
        // Members are looked up by their place in the table, not by the identifier in the record,
        // and those without a mapping are left out.
        if (key.IsValid() && support->FindMappingByRIX(key, member)) list->Add(member.id, member.mvType);
    }
    return list;
}

Value* DrawingGeometry::GetNonPrinting() const {
    return ValueUtil::CreateValueBool16((u8(record_.get(), kFlags) & kNonPrinting) != 0 ? 1 : 0);
}

Value* DrawingGeometry::GetRotationAngle() const { return ValueUtil::CreateValueAngle(kDegrees, Rotation()); }

Value* DrawingGeometry::GetSkewAngle() const { return ValueUtil::CreateValueAngle(kDegrees, Skew()); }

Value* DrawingGeometry::GetReferencePoint() const {
    tsmodule::SupportUse support;
    const GeometryPoint p = ReferencePoint(tsmodule::PageOriginsOf(support->GetPublicationRecord()));
    return ValueUtil::CreateValuePoint(kTwips, p.x, p.y);
}

Value* DrawingGeometry::GetIsFlipped() const { return ValueUtil::CreateValueBool16(Flipped() ? 1 : 0); }

Value* DrawingGeometry::GetVisible() const {
    return ValueUtil::CreateValueBool16((u8(record_.get(), kVisibility) & kVisible) != 0 ? 1 : 0);
}

// Empty takes all three: the object is a frame, its filled bit is clear, and it names no content
// record.
Value* DrawingGeometry::GetIsEmptyFrame() const {
    const uint16_t flags = u16(record_.get(), kFrameFlags);
    const bool empty = (flags & kFrame) != 0 && (flags & kFrameFilled) == 0 &&
                       u32(record_.get(), kFrameContentRID) == kNoRID;
    return ValueUtil::CreateValueBool16(empty ? 1 : 0);
}

Value* DrawingGeometry::GetVertexList() const {
    if (!HasVertexTable()) return nullptr;
    return vertexValue(kVertexTable, &DrawingGeometry::PolygonVertices, kPoints);
}

Value* DrawingGeometry::GetWrapPath() const {
    if (!HasWrapPath()) return nullptr;
    return vertexValue(kWrapVertexTable, &DrawingGeometry::WrapPath, kTwips);
}

// A vertex table that cannot be read, or read whole, gives no list.
Value* DrawingGeometry::vertexValue(uint32_t tableOffset, Conversion convert, int32_t unit) const {
    try {
        tsmodule::Vertices vertices;
        if (!ReadVertices(u16(record_.get(), tableOffset), vertices)) return nullptr;
        tsmodule::SupportUse support;
        // The two tables differ just in offset, conversion and unit, so the conversion comes in as
        // a member pointer. The support object must be live while the publication record is read.
        return pointList((this->*convert)(vertices, tsmodule::PageOriginsOf(support->GetPublicationRecord())),
                         unit);
    } catch (const Exception&) {
        return nullptr;
    }
}

Value* DrawingGeometry::GetStartPoint() const {
    tsmodule::SupportUse support;
    const GeometryPoint p = LineEnds(tsmodule::PageOriginsOf(support->GetPublicationRecord())).first;
    return ValueUtil::CreateValuePoint(kTwips, p.x, p.y);
}

Value* DrawingGeometry::GetEndPoint() const {
    tsmodule::SupportUse support;
    const GeometryPoint p = LineEnds(tsmodule::PageOriginsOf(support->GetPublicationRecord())).second;
    return ValueUtil::CreateValuePoint(kTwips, p.x, p.y);
}
