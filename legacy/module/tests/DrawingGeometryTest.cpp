// The geometry holder of drawing objects, on its own where no getter shows a
// case, and against a second implementation of its conversions in Python.
#include "tsmodule/DrawingGeometry.h"

#include "DrawingTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace drawing_object;
using namespace drawing_testing;
using namespace record_fields;
using namespace structure_testing;

// The right page's origin is (1440, 720) and the left page's (360, 540), as the expected numbers
// below show. Side 1 uses the first pair, sides 0 and 2 the second, and side 3, the pasteboard,
// mostly none.
const tsmodule::PageOrigins kOrigins{kRightX, kRightY, kLeftX, kLeftY};

// The holder gets its own copies, so the vectors passed in may go away at once. An empty
// transformation becomes a null pointer, which is how an object without one is described.
DrawingGeometryHold holderOver(const std::vector<uint8_t>& object, const std::vector<uint8_t>& transformation,
                               DrawingGeometry::Placement placement) {
    auto record = tsmodule::CopyBytes(object.data(), kSize, "test");
    tsmodule::OwnedBytes turn;
    if (!transformation.empty())
        turn = tsmodule::CopyBytes(transformation.data(), kTransformationSize, "test");
    return DrawingGeometryHold(new DrawingGeometry(std::move(record), std::move(turn), placement));
}

DrawingGeometry::Placement onSide(uint16_t side) {
    DrawingGeometry::Placement placement;
    placement.side = side;
    return placement;
}

std::string text(const tsmodule::GeometryRectangle& r) {
    std::ostringstream out;
    out << r.left << " " << r.top << " " << r.right << " " << r.bottom;
    return out.str();
}

std::string text(const tsmodule::GeometryPoint& p) {
    std::ostringstream out;
    out << p.x << " " << p.y;
    return out.str();
}

// The page origin is taken off the box corner: on side 0, 2000 - 360 = 1640 and 1000 - 540 = 460,
// and on side 1, 2000 - 1440 = 560 and 1000 - 720 = 280. Side 3 leaves the numbers as stored.
TEST(DrawingGeometry, WithoutATransformationStandsAtItsRecordBox) {
    struct Case {
        uint16_t side;
        const char* bounds;
        const char* reference;
    };
    // Box (2000, 1000, 3000, 1600).
    for (const Case& c :
         {Case{0, "1640 460 2640 1060", "1640 460"}, Case{1, "560 280 1560 880", "560 280"},
          Case{2, "1640 460 2640 1060", "1640 460"}, Case{3, "2000 1000 3000 1600", "2000 1000"}}) {
        const auto geometry = holderOver(objectRecord(kBox, 5), {}, onSide(c.side));
        EXPECT_EQ(text(geometry->Bounds(kOrigins)), c.bounds) << c.side;
        EXPECT_EQ(text(geometry->ReferencePoint(kOrigins)), c.reference) << c.side;
        EXPECT_EQ(geometry->Rotation(), 0);
        EXPECT_EQ(geometry->Skew(), 0);
        EXPECT_FALSE(geometry->Flipped());
    }
}

// Angles are stored in thousandths of a degree, and a flip negates both. A vertical frame swaps
// its extents, moves left by its height and turns 270 degrees back: on side 1 the left edge is 560
// - 50 = 510, and 45 becomes 45 - 270 = -225, or -45 - 270 = -315 when flipped. The flipped
// quarter turn stays at 560, isn't negated, so -90 - 270 = -360, and counts as not flipped. On the
// pasteboard, a vertical frame still takes off the right page's x, but no y.
TEST(DrawingGeometry, TransformationPlacesTurnsAndFlips) {
    struct Case {
        const char* name;
        uint16_t side;
        Turn turn;
        uint16_t vertical;
        const char* bounds;
        double rotation, skew;
        bool flipped;
    };
    // Extents 0..100 by 0..50 at the reference point (2000, 1000).
    const auto turn = [](int32_t rotation, int32_t skew, int16_t flip) {
        Turn t;
        t.rotation = rotation;
        t.skew = skew;
        t.flip = flip;
        t.x = 2000;
        t.y = 1000;
        return t;
    };
    const Case cases[] = {
        {"plain, right page", 1, turn(30000, 5000, 0), 0, "560 280 660 330", 30, 5, false},
        {"flipped", 0, turn(30000, 5000, 1), 0, "1640 460 1740 510", -30, -5, true},
        {"pasteboard", 3, turn(0, 0, 0), 0, "2000 1000 2100 1050", 0, 0, false},
        {"vertical", 1, turn(45000, 0, 0), 1, "510 280 560 380", -225, 0, false},
        // A quarter turn of a flipped vertical frame: no shift by its height,
        // and no turn back.
        {"vertical quarter turn flipped", 1, turn(kQuarterTurn, 0, 1), 1, "560 280 610 380", -360, -0.0,
         false},
        {"vertical flipped", 1, turn(45000, 0, 1), 1, "510 280 560 380", -315, -0.0, true},
        {"vertical on the pasteboard", 3, turn(45000, 0, 0), 1, "510 1000 560 1100", -225, 0, false},
    };
    for (const Case& c : cases) {
        DrawingGeometry::Placement placement = onSide(c.side);
        placement.vertical = c.vertical;
        const auto geometry =
            holderOver(objectRecord(kTextBlock, 5, [](uint8_t* r) { setU32(r, kTransformationRID, 9); }),
                       transformationRecord(9, c.turn), placement);
        EXPECT_EQ(text(geometry->Bounds(kOrigins)), c.bounds) << c.name;
        // This comparison treats -0.0 and 0.0 as equal, so the sign of a zero skew isn't checked.
        EXPECT_DOUBLE_EQ(geometry->Rotation(), c.rotation) << c.name;
        EXPECT_DOUBLE_EQ(geometry->Skew(), c.skew) << c.name;
        EXPECT_EQ(geometry->Flipped(), c.flipped) << c.name;
    }
}

// Bounds of inline objects start at 0, 0 and carry just a size: the extents, 100 by 50, with a
// transformation, else the box, 1000 by 600. Vertical text swaps the two, giving 600 by 1000. The
// reference point stays at the box corner, with no page origin taken off.
TEST(DrawingGeometry, InlineObjectsStandAtTheirOwnOrigin) {
    DrawingGeometry::Placement placement = onSide(DrawingGeometry::kInlineSide);
    placement.isInline = 1;
    Turn turn;
    const auto withTurn = holderOver(objectRecord(kBox, 5), transformationRecord(9, turn), placement);
    EXPECT_EQ(text(withTurn->Bounds(kOrigins)), "0 0 100 50");
    EXPECT_EQ(text(withTurn->ReferencePoint(kOrigins)), "2000 1000");
    placement.vertical = 1;
    const auto vertical = holderOver(objectRecord(kBox, 5), {}, placement);
    EXPECT_EQ(text(vertical->Bounds(kOrigins)), "0 0 600 1000");
}

// The picture stands at the frame's corner plus the frame's content offset and keeps its own
// extents for the size. For the box on side 0 that is 2000 + 30 - 360 = 1670 and 1000 + 40 - 540 =
// 500. On the pasteboard the right page's x is still taken off, 2030 - 1440 = 590, while y stays
// 1040.
TEST(DrawingGeometry, PicturesInFramesFollowTheFrame) {
    struct Case {
        const char* name;
        uint8_t frameKind;
        uint16_t side;
        const char* bounds;
    };
    for (const Case& c :
         {Case{"box", kBox, 0, "1670 500 1770 550"}, Case{"polygon", kPolygon, 1, "575 305 675 355"},
          Case{"box on the pasteboard", kBox, 3, "590 1040 690 1090"}}) {
        DrawingGeometry::Placement placement = onSide(c.side);
        placement.inFrame = 1;
        // A place and a turn of the picture's own that must not show up in any answer once it is
        // placed in the frame.
        Turn own;
        own.rotation = 20000;
        own.x = 5000;
        own.y = 5000;
        auto picture = holderOver(objectRecord(6, 7, [](uint8_t* r) { setU32(r, kTransformationRID, 9); }),
                                  transformationRecord(9, own), placement);
        // Both pairs of offsets are filled with different numbers, so reading the polygon's pair
        // for a box, or the other way round, changes the bounds.
        const auto frame = objectRecord(c.frameKind, 8, [](uint8_t* r) {
            setS16(r, kContentOffsetX, 30);
            setS16(r, kContentOffsetY, 40);
            setS16(r, kPolygonContentOffsetX, 15);
            setS16(r, kPolygonContentOffsetY, 25);
        });
        Turn frameTurn;
        frameTurn.x = 2000;
        frameTurn.y = 1000;
        const auto frameTransformation = transformationRecord(10, frameTurn);
        picture->PlaceInFrame(tsmodule::CopyBytes(frame.data(), kSize, "test"),
                              tsmodule::CopyBytes(frameTransformation.data(), kTransformationSize, "test"));
        EXPECT_EQ(text(picture->Bounds(kOrigins)), c.bounds) << c.name;
        // Pictures turn with their frame, never on their own.
        EXPECT_EQ(picture->Rotation(), 0) << c.name;
        EXPECT_FALSE(picture->Flipped()) << c.name;
    }
}

// Equal y values make the line horizontal, and it runs through the middle of its box: 1040 - 40 /
// 2 = 1020. The bounds take the right page's x off, 2000 - 1440 = 560, and leave y alone.
TEST(DrawingGeometry, PasteboardLinesMeasureFromTheRightPagesLeftEdge) {
    const auto line = objectRecord(kLine, 5, [](uint8_t* r) {
        setBox(r, 2000, 1000, 3000, 1040);
        setS16(r, kLineX1, 2000);
        setS16(r, kLineY1, 1000);
        setS16(r, kLineX2, 3000);
        setS16(r, kLineY2, 1000);
    });
    const auto geometry = holderOver(line, {}, onSide(3));
    EXPECT_EQ(text(geometry->Bounds(kOrigins)), "560 1020 1560 1020");
    // The end points take no origin at all there.
    const auto ends = geometry->LineEnds(kOrigins);
    EXPECT_EQ(text(ends.first), "2000 1020");
    EXPECT_EQ(text(ends.second), "3000 1020");
}

// One layer maps to two elements, 901 for objects on a master and 902 for the others. A layer
// without a mapping answers nothing. The holder is given no support, so the document has to stay
// open while GetLayer runs.
TEST(DrawingGeometry, MasterObjectsAnswerTheMasterLayer) {
    Document document(publicationRecord());
    TS65Support& support = document.open();
    support.AddLayerMapping(0x300, 0, 901, 902);
    struct Case {
        uint32_t layer;
        uint16_t master;
        const char* answer;
    };
    for (const Case& c : {Case{0x300, 1, "ref 901"}, Case{0x300, 0, "ref 902"}, Case{0x301, 1, "none"},
                          Case{0xFFFFFFFF, 1, "none"}}) {
        DrawingGeometry::Placement placement = onSide(0);
        placement.master = c.master;
        const auto geometry = holderOver(
            objectRecord(kBox, 5, [&](uint8_t* r) { setU32(r, kLayerRID, c.layer); }), {}, placement);
        EXPECT_EQ(answer(geometry->GetLayer()), c.answer) << c.layer << " " << c.master;
    }
}

// The second implementation: written from the description of the record
// alone, it computes what the getters must answer.
constexpr char kCrossCheck[] = R"PY(
import math, sys

def trunc_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q

ax, ay, bx, by = (int(v) for v in sys.argv[2:6])
out = []
for line in open(sys.argv[1]):
    f = [int(v) for v in line.split()]
    (ident, side, vertical, inline, kind, left, top, right, bottom, x1, y1, x2, y2,
     b38, b39, b26, b46, rid28, has_t, rot, skew, flip, e0, e1, e2, e3, rx, ry, n) = f[:29]
    verts = [(f[29 + 2 * i], f[30 + 2 * i]) for i in range(n)]
    w = abs(e0) + abs(e2)
    h = abs(e1) + abs(e3)
    ox, oy = (ax, ay) if side == 1 else (bx, by)
    # Bounds.
    if inline:
        bw, bh = (w, h) if has_t else (right - left, bottom - top)
        if vertical:
            bw, bh = bh, bw
        bounds = (0, 0, bw, bh)
    elif kind == 3:
        lx, ly = (ax, 0) if side == 3 else (ox, oy)
        if y1 == y2:
            m = bottom - trunc_div(bottom - top, 2)
            bounds = (left - lx, m - ly, right - lx, m - ly)
        elif x1 == x2:
            m = right - trunc_div(right - left, 2)
            bounds = (m - lx, top - ly, m - lx, bottom - ly)
        else:
            bounds = (left - lx, top - ly, right - lx, bottom - ly)
    elif vertical and has_t:
        x0 = rx - (ax if side == 3 else ox)
        y0 = ry - (0 if side == 3 else oy)
        k = 0 if (flip != 0 and rot == -90000) else h
        bounds = (x0 - k, y0, x0 - k + h, y0 + w)
    else:
        px, py = (0, 0) if side == 3 else (ox, oy)
        if has_t:
            bounds = (rx - px, ry - py, rx - px + w, ry - py + h)
        else:
            bounds = (left - px, top - py, right - px, bottom - py)
    out.append("%d bounds %r %r %r %r" % ((ident,) + tuple(float(v) for v in bounds)))
    # Reference point.
    if inline:
        ref = (left, top)
    else:
        ref = (rx, ry) if has_t else (left, top)
        if side != 3:
            ref = (ref[0] - ox, ref[1] - oy)
    out.append("%d reference %r %r" % (ident, float(ref[0]), float(ref[1])))
    # Line end points.
    if kind == 3:
        lx, ly = (0, 0) if side == 3 else (ox, oy)
        p = [[x1 - lx, y1 - ly], [x2 - lx, y2 - ly]]
        if y1 == y2:
            s = trunc_div(bottom - top, 2)
            for q in p:
                q[1] += -s if b38 else s
        if x1 == x2:
            c = trunc_div(right - left, 2)
            for q in p:
                q[0] += -c if b39 else c
        a, b = p
        if abs(a[0] - b[0]) < 1e-8:
            end, start = (a, b) if a[1] < b[1] else (b, a)
        else:
            end, start = (a, b) if a[0] > b[0] else (b, a)
        out.append("%d start %r %r" % (ident, float(start[0]), float(start[1])))
        out.append("%d end %r %r" % (ident, float(end[0]), float(end[1])))
    # Text-wrap path.
    if b26 != 0xFFFF and b46 != 0xFFFF:
        wx, wy = (0, 0) if side == 3 else (ox, oy)
        pts = []
        for vx, vy in verts:
            x, y = left + vx, top + vy
            if not has_t:
                pts.append((x - wx, y - wy))
                continue
            dx, dy = x - rx, y - ry
            angle = math.atan2(dy, dx)
            r = math.hypot(dx, dy)
            phi = math.radians(trunc_div(rot, 1000)) + angle
            sk = math.radians(trunc_div(skew, 1000))
            px = r * math.cos(phi) + math.tan(sk) * r * math.sin(phi)
            py = r * math.sin(phi)
            if flip:
                py = -py
            pts.append((px + rx - wx, py + ry - wy))
        out.append("%d wrap %d %s" % (ident, len(pts), " ".join("%r %r" % q for q in pts)))
print("\n".join(out))
)PY";

// One generated input. Both implementations start from these same bytes and numbers; the vertices
// are offsets from the top left corner of the object's box.
struct RandomObject {
    uint16_t side = 0;
    uint16_t vertical = 0;
    uint16_t isInline = 0;
    std::vector<uint8_t> record;
    std::vector<uint8_t> transformation;
    std::vector<std::pair<int16_t, int16_t>> vertices;
};

// Coordinates run from -5000 to 14999 and are drawn independently, so right may lie left of left
// and bottom above top. Halving such negative sizes has to cut towards zero on both sides, which
// is what trunc_div in the script is for.
RandomObject randomObject(std::mt19937& random, uint16_t wrapTable) {
    const auto below = [&](int32_t n) { return static_cast<int32_t>(random() % n); };
    const auto coordinate = [&]() { return static_cast<int16_t>(below(20000) - 5000); };
    RandomObject o;
    o.isInline = below(8) == 0;
    o.side = o.isInline ? DrawingGeometry::kInlineSide : static_cast<uint16_t>(below(4));
    o.vertical = below(4) == 0;
    constexpr uint8_t kKinds[] = {kTextBlock, kLine, kBox, kEllipse, kPolygon};
    const uint8_t kind = kKinds[below(5)];
    o.record = objectRecord(kind, 5, [&](uint8_t* r) {
        setBox(r, coordinate(), coordinate(), coordinate(), coordinate());
        // Lines: mostly horizontal or vertical.
        const int16_t x1 = coordinate(), y1 = coordinate();
        setS16(r, kLineX1, x1);
        setS16(r, kLineY1, y1);
        // Repeating x1 or y1 in one of three draws gives vertical and horizontal lines, which are
        // placed by the middle of their box. Independent draws would hardly ever produce them.
        setS16(r, kLineX2, below(3) == 0 ? x1 : coordinate());
        setS16(r, kLineY2, below(3) == 0 ? y1 : coordinate());
        r[kLineHorizontalSide] = static_cast<uint8_t>(below(2));
        r[kLineVerticalSide] = static_cast<uint8_t>(below(2));
        // A wrap path needs both this table and the vertex table, so leaving either out now and
        // then covers objects without a path.
        setU16(r, kWrapVertexTable, below(10) == 0 ? kNoTable : wrapTable);
        if (below(10) == 0) setU16(r, kVertexTable, kNoTable);
    });
    if (below(3) != 0) {
        Turn turn;
        constexpr int32_t kRotations[] = {0, kQuarterTurn, 90000, 45000, -123456, 359999};
        // The fixed angles make sure that the quarter turn comes up, as it has a rule of its own
        // when flipped and vertical. Otherwise the range is -360000 to 359999, a full circle
        // either way.
        turn.rotation = below(3) == 0 ? kRotations[below(6)] : below(720000) - 360000;
        // The skew stays within 60 degrees either way, far from 90, where its tangent would grow
        // without limit and the comparison by a fixed tolerance would break down.
        turn.skew = below(2) == 0 ? 0 : below(120000) - 60000;
        turn.flip = static_cast<int16_t>(below(2));
        for (int16_t& extent : turn.extents) extent = static_cast<int16_t>(below(4000) - 2000);
        turn.x = coordinate();
        turn.y = coordinate();
        o.transformation = transformationRecord(9, turn);
        setU32(o.record.data(), kTransformationRID, 9);
    }
    for (int32_t n = below(6); n > 0; --n) o.vertices.emplace_back(coordinate(), coordinate());
    return o;
}

// Takes over the value and deletes it. A null value fails all three casts and gives an empty
// vector, which the caller reads as no answer.
std::vector<double> numbers(Value* value) {
    std::vector<double> out;
    if (const auto* r = dynamic_cast<const ValueRectangle*>(value))
        out = {r->GetLeft(), r->GetTop(), r->GetRight(), r->GetBottom()};
    else if (const auto* p = dynamic_cast<const ValuePoint*>(value))
        out = {p->GetPoint().x, p->GetPoint().y};
    else if (const auto* list = dynamic_cast<const ValueVertexList*>(value)) {
        // The count goes in front, so a path without vertices gives a single 0 and still gets its
        // line, as in the script, instead of passing for no answer.
        out.push_back(list->GetCount());
        for (uint32_t i = 0; i < list->GetCount(); ++i) {
            out.push_back(list->GetPoint(i).x);
            out.push_back(list->GetPoint(i).y);
        }
    }
    delete value;
    return out;
}

// Both sides write one line per answer, made of the object's number, the kind of answer and its
// numbers, and the lines are then compared in order. The fixed seed repeats the same objects from
// run to run, so a failing object number can be looked into again.
TEST(DrawingGeometry, AgreesWithASecondImplementation) {
    const uint16_t kObjectCount = testing_support::testDepth<uint16_t>(400, 4000);
    std::mt19937 random(58);
    std::vector<RandomObject> objects;
    Tables tables;
    std::vector<Records> wrapTables;
    for (uint16_t i = 0; i < kObjectCount; ++i) {
        // The wrap tables follow the document's own tables, so object i uses table kInlines + 1 +
        // i. That holds only while they are appended in the same order.
        objects.push_back(randomObject(random, static_cast<uint16_t>(kInlines + 1 + i)));
        Records vertices;
        for (const auto& [x, y] : objects.back().vertices) vertices.push_back(vertexRecord(x, y));
        // An object without vertices still adds its empty table; leaving it out would shift the
        // numbers of the tables after it.
        wrapTables.push_back(vertices);
    }
    std::vector<Records> all = tables.all();
    all.insert(all.end(), wrapTables.begin(), wrapTables.end());
    Document document(publicationRecord(), all);
    document.open();

    std::ostringstream inputs;
    std::ostringstream ours;
    for (uint16_t i = 0; i < kObjectCount; ++i) {
        const RandomObject& o = objects[i];
        const uint8_t* r = o.record.data();
        const uint8_t* t = o.transformation.empty() ? nullptr : o.transformation.data();
        // The script unpacks the first 29 numbers of a line by position, so the order here has to
        // match its list of names. A uint8_t would be printed as a character, hence the conversion
        // to int.
        inputs << i << " " << o.side << " " << o.vertical << " " << o.isInline << " " << int{r[kKind]};
        for (uint32_t at : {kLeft, kTop, kRight, kBottom, kLineX1, kLineY1, kLineX2, kLineY2})
            inputs << " " << s16(r, at);
        inputs << " " << int{r[kLineHorizontalSide]} << " " << int{r[kLineVerticalSide]} << " "
               << u16(r, kWrapVertexTable) << " " << u16(r, kVertexTable) << " "
               << static_cast<int32_t>(u32(r, kTransformationRID)) << " " << (t ? 1 : 0);
        if (t) {
            inputs << " " << static_cast<int32_t>(u32(t, kRotation)) << " "
                   << static_cast<int32_t>(u32(t, kSkew));
            for (uint32_t at :
                 {kFlip, kExtentLeft, kExtentTop, kExtentRight, kExtentBottom, kReferenceX, kReferenceY})
                inputs << " " << s16(t, at);
        } else {
            // Nine zeros stand for rotation, skew, flip, four extents and the reference point, so
            // that the vertex count stays the 29th number.
            inputs << " 0 0 0 0 0 0 0 0 0";
        }
        inputs << " " << o.vertices.size();
        for (const auto& [x, y] : o.vertices) inputs << " " << x << " " << y;
        inputs << "\n";

        DrawingGeometry::Placement placement = onSide(o.side);
        placement.vertical = o.vertical;
        placement.isInline = o.isInline;
        const auto geometry = holderOver(o.record, o.transformation, placement);
        // Each answer as numbers, in the order the script prints them.
        const auto record = [&](const char* what, Value* value) {
            std::vector<double> values = numbers(value);
            // An object without a wrap path writes no line, and neither does the script, so the
            // two outputs stay in step.
            if (values.empty()) return;
            ours << i << " " << what;
            // With 17 significant digits a double survives the way through text unchanged.
            ours.precision(17);
            for (double v : values) ours << " " << v;
            ours << "\n";
        };
        record("bounds", geometry->GetBounds());
        record("reference", geometry->GetReferencePoint());
        if (r[kKind] == kLine) {
            record("start", geometry->GetStartPoint());
            record("end", geometry->GetEndPoint());
        }
        record("wrap", geometry->GetWrapPath());
    }

    const testing_support::TempDir folder(L"geometry");
    const std::filesystem::path input = folder.path() / L"objects.txt";
    testing_support::writeFileBytes(input, inputs.str());
    // The right page's origin comes first, then the left page's, as the script takes them by
    // position.
    const auto theirs = testing_support::runPython(
        kCrossCheck, {testing_support::hostPath(input), std::to_string(kRightX), std::to_string(kRightY),
                      std::to_string(kLeftX), std::to_string(kLeftY)});
    // If the script fails, its output carries the reason, and comparing it as answers would just
    // hide that.
    ASSERT_EQ(theirs.exitCode, 0) << theirs.output;

    std::istringstream expected(theirs.output), actual(ours.str());
    std::string want, got;
    uint32_t lines = 0, wraps = 0;
    while (std::getline(expected, want)) {
        ASSERT_TRUE(std::getline(actual, got)) << "missing: " << want;
        std::istringstream a(want), b(got);
        std::string idA, whatA, idB, whatB;
        a >> idA >> whatA;
        b >> idB >> whatB;
        // Different heads mean that one side has an answer the other lacks. The lines after that
        // would no longer belong together, so the test stops here.
        ASSERT_EQ(idA + " " + whatA, idB + " " + whatB) << want << "\n" << got;
        if (whatA == "wrap") ++wraps;
        double x = 0, y = 0;
        while (a >> x) {
            ASSERT_TRUE(b >> y) << want << "\n" << got;
            // The script sums up its sines and tangents in its own order, so the last digits may
            // differ.
            EXPECT_NEAR(x, y, 1e-6) << want << "\n" << got;
        }
        // The loop ends with the script's numbers, and any number left on our side is one too
        // many.
        EXPECT_FALSE(b >> y) << want << "\n" << got;
        ++lines;
    }
    EXPECT_FALSE(std::getline(actual, got)) << "extra: " << got;
    // Bounds and reference point alone give two lines per object, so more than that proves that
    // line ends or wrap paths were compared as well. About 81 percent of the objects have both
    // tables, some 324 of 400, well above the half asked for next.
    EXPECT_GT(lines, kObjectCount * 2u);
    EXPECT_GT(wraps, kObjectCount / 2u);
}

}  // namespace
