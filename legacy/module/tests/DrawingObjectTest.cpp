// Drawing-object lists and the elements of each kind, walked over documents
// held in memory.
#include "DrawingTesting.h"
#include "RecordFields.h"
#include "StructureTesting.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/TS565InlineDrawingObject.h"
#include "tsmodule/TS65DrawingObjectStates.h"
#include "tsmodule/TS65FrameOptions.h"
#include "tsmodule/TS65Group.h"
#include "tsmodule/TS65IrregularPolygon.h"
#include "tsmodule/TS65Line.h"
#include "tsmodule/TS65Picture.h"
#include "tsmodule/TS65Rectangle.h"
#include "tsmodule/TS65RegularPolygon.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65Text.h"
#include "tsmodule/TS65TextFlow.h"
#include "tsmodule/TS65TextFlowListState.h"
#include "tsmodule/TS65TextWrapSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#pragma push_macro("GetObject")
#undef GetObject

namespace {

using namespace drawing_object;
using namespace drawing_testing;
using namespace record_fields;
using namespace structure_testing;

// A null entry becomes 0, which no value of Type uses, so the expected lists can also show where
// the walk met an object and made nothing.
std::vector<uint32_t> typesOf(const std::vector<Element*>& elements) {
    std::vector<uint32_t> types;
    for (const Element* element : elements) types.push_back(element ? element->GetElementType() : 0);
    return types;
}

// The same for lists that hold their elements through ElementPtr, as walkState fills them.
std::vector<uint32_t> typesOf(const std::vector<ElementPtr>& elements) {
    std::vector<uint32_t> types;
    for (const ElementPtr& element : elements) types.push_back(element ? element->GetElementType() : 0);
    return types;
}

// The text answer() gives for a reference to this element, for comparing references without
// writing ids into the tests.
std::string ref(const Element& element) { return "ref " + std::to_string(element.GetID()); }

// The numbers GetElementType returns, used in the expected lists. 0 has to stay free, since
// typesOf uses it for a missing element.
enum Type : uint32_t {
    kList = 36,
    kPasteboardList = 122,
    kRectangleType = 127,
    kEllipseType = 39,
    kLineType = 106,
    kRegularType = 130,
    kIrregularType = 94,
    kGroupType = 56,
    kTextType = 161,
    kStrokeType = 141,
    kFillType = 40,
    kFrameOptionsType = 50,
    kWrapType = 166,
    kPictureType = 123,
    kInlineType = 92,
};

// Record 10 opens the group and names record 20, which closes it and makes the element. The
// opening record, the box marked kListSkipped and the line marked kSkipped leave no entry at all,
// not even a null one, so eight records give five elements after the list.
TEST(DrawingObjects, GroupsListTheirMembersWhileOpeningRecordsAndSkippedObjectsMakeNone) {
    Tables tables;
    tables.objects = {
        objectRecord(kGroup, 10,
                     [](uint8_t* r) {
                         setU16(r, kGroupMark, kGroupOpening);
                         setU32(r, kStoryRID, 20);
                         setBox(r, 100, 100, 200, 200);
                     }),
        objectRecord(kBox, 11),
        objectRecord(kBox, 12, [](uint8_t* r) { setU16(r, kFrameFlags, kListSkipped); }),
        objectRecord(kLine, 13, [](uint8_t* r) { setU16(r, kKind, kLine | drawing_object::kSkipped); }),
        objectRecord(kEllipse, 14),
        objectRecord(kGroup, 20),
        // A group after a group holds it with everything before it.
        objectRecord(kGroup, 21, [](uint8_t* r) { setU16(r, kGroupTransformationRID, 0xFFFF); }),
        objectRecord(kBox, 22),
    };
    Document document(publicationRecord(), tables.all());
    document.open();
    const auto elements = walkObjects();
    ASSERT_EQ(typesOf(elements), (std::vector<uint32_t>{kList, kRectangleType, kEllipseType, kGroupType,
                                                        kGroupType, kRectangleType}));
    // Index 3 is the group closed by record 20. Its members are listed last first: the ellipse,
    // then the box, without the two skipped objects.
    auto& group = dynamic_cast<TS65Group&>(*elements[3]);
    EXPECT_EQ(answer(group.GetMemberList()), "idrefs [" + std::to_string(elements[2]->GetID()) + ", " +
                                                 std::to_string(elements[1]->GetID()) + "]");
    // Made over its opening record: its box, and a text wrap over the same.
    EXPECT_EQ(answer(group.GetBounds()), "rect u10 (-260, -440, -160, -340)");
    EXPECT_EQ(typesOf(childrenOf(group)), std::vector<uint32_t>{kWrapType});
    // The group is registered under the id of its opening record, 10, not under 20.
    EXPECT_EQ(document.support().LookupDrawingObjectPair(10), group.GetID());
}

// No opening record and no object comes before this group, so it has nothing to hold. It leaves a
// null entry, and the box after it is still made.
TEST(DrawingObjects, AGroupWithoutMembersCostsOnlyItsElement) {
    Tables tables;
    tables.objects = {objectRecord(kGroup, 20), objectRecord(kBox, 22)};
    Document document(publicationRecord(), tables.all());
    document.open();
    const auto elements = walkObjects();
    EXPECT_EQ(typesOf(elements), (std::vector<uint32_t>{kList, 0, kRectangleType}));
}

// Story mapping entries as the stories leave them: (parent, story, block).
void addStories(TS65Support& support, const std::vector<std::array<uint32_t, 3>>& entries) {
    for (const auto& [parent, story, block] : entries) {
        tsmodule::StoryMapping entry;
        entry.parentStory = parent;
        entry.story = story;
        entry.textBlock = block;
        entry.drawingObjectTID = 0xFFFF;
        entry.drawingObjectRID = kNoRID;
        support.AddStoryMapping(entry);
    }
}

// Serves both as an object on the page and as the content of a frame. The story and block have to
// equal those of a mapping entry for the text to be found; flags of 0 means horizontal text.
std::vector<uint8_t> textBlock(uint32_t rid, uint32_t story, uint32_t block, uint8_t flags = 0) {
    return objectRecord(kTextBlock, rid, [&](uint8_t* r) {
        setU32(r, kStoryRID, story);
        setU32(r, kTextBlockIdentifier, block);
        r[kFlags] = flags;
    });
}

// Blocks 31 and 32 share story 0x40 and are threaded, while 33 is alone in story 0x41 and is not.
// Block 34 names a story without an entry and 35 names none, so both become frames without text.
TEST(DrawingObjects, TextBlocksFindTheirStoryAndFillItsMappingEntry) {
    Tables tables;
    tables.objects = {textBlock(31, 0x40, 1), textBlock(32, 0x40, 2, kVerticalText), textBlock(33, 0x41, 1),
                      textBlock(34, 0x99, 1), textBlock(35, kNoRID, 1)};
    Document document(publicationRecord(), tables.all());
    TS65Support& support = document.open();
    addStories(support, {{500, 0x40, 1}, {500, 0x40, 2}, {501, 0x41, 1}});
    const auto elements = walkObjects();
    ASSERT_EQ(elements.size(), 6u);
    struct Expected {
        const char* story;
        const char* threaded;
        const char* direction;
    };
    // The story answered is the entry's parent, 500 or 501, not the 0x40 or 0x41 that the record
    // names. The second block alone carries kVerticalText and so has direction 1.
    const Expected expected[] = {{"ref 500", "bool16 1", "enum text-direction 0"},
                                 {"ref 500", "bool16 1", "enum text-direction 1"},
                                 {"ref 501", "bool16 0", "enum text-direction 0"}};
    // Element 0 is the list, so block i is element i + 1 and its mapping entry is number i.
    for (size_t i = 0; i < 3; ++i) {
        const auto children = childrenOf(*elements[i + 1]);
        ASSERT_EQ(typesOf(children),
                  (std::vector<uint32_t>{kTextType, kFrameOptionsType, kWrapType, kStrokeType, kFillType}))
            << i;
        auto& text = dynamic_cast<TS65Text&>(*children[0]);
        EXPECT_EQ(answer(text.GetStory()), expected[i].story) << i;
        EXPECT_EQ(answer(text.GetThreaded()), expected[i].threaded) << i;
        EXPECT_EQ(answer(text.GetTextDirection()), expected[i].direction) << i;
        tsmodule::StoryMapping entry{};
        ASSERT_TRUE(support.GetStoryMapping(static_cast<uint32_t>(i), entry));
        // The walk writes the block's table and record id into the entry: entry 0 gets record 31,
        // entry 1 gets 32, entry 2 gets 33.
        EXPECT_EQ(entry.drawingObjectTID, kObjects);
        EXPECT_EQ(entry.drawingObjectRID, 31 + i);
    }
    // Not in the table: a frame without text.
    for (size_t i = 4; i < 6; ++i)
        EXPECT_EQ(typesOf(childrenOf(*elements[i])),
                  (std::vector<uint32_t>{kFrameOptionsType, kWrapType, kStrokeType, kFillType}));
    // Text blocks have no frame insets, and wrap nothing of their own.
    const auto children = childrenOf(*elements[1]);
    // A box without content answers with lengths here, as FramesHoldTheirContentFirst shows; a
    // text block has no value at all.
    EXPECT_EQ(answer(dynamic_cast<TS65FrameOptions&>(*children[1]).GetLeftInset()), "none");
    EXPECT_EQ(answer(dynamic_cast<TS65TextWrapSettings&>(*children[2]).GetOption()), "enum wrap-option 0");
    EXPECT_EQ(answer(dynamic_cast<TS65TextWrapSettings&>(*children[2]).GetTextFlow()), "enum text-flow 1");
}

// A story in a single block needs no flow, so just the list element is made. Three blocks give one
// flow that names their frames in block order.
TEST(DrawingObjects, TextFlowsJoinTheBlocksOfOneStory) {
    struct Case {
        const char* name;
        uint32_t blocks;
    };
    for (const Case& c : {Case{"one block", 1}, Case{"three blocks", 3}}) {
        Tables tables;
        std::vector<std::array<uint32_t, 3>> entries;
        for (uint32_t i = 0; i < c.blocks; ++i) {
            tables.objects.push_back(textBlock(40 + i, 0x40, i + 1));
            entries.push_back({500, 0x40, i + 1});
        }
        Document document(publicationRecord(), tables.all());
        addStories(document.open(), entries);
        // The objects have to be walked before the flows, because this walk fills the mapping
        // entries with the drawing objects that a flow then joins.
        const auto objects = walkObjects();
        TS65TextFlowListState flows;
        flows.Init();
        std::vector<ElementPtr> elements;
        walkState(flows, elements);
        ASSERT_EQ(elements.size(), 1u) << c.name;
        const auto made = childrenOf(*elements[0]);
        if (c.blocks == 1) {
            EXPECT_TRUE(made.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(made.size(), 1u) << c.name;
        std::string frames = "idrefs [";
        // Starts at 1 because objects[0] is the list. The flow refers to the outer frame elements,
        // not to the text elements inside them.
        for (uint32_t i = 1; i <= c.blocks; ++i)
            frames += (i > 1 ? ", " : "") + std::to_string(objects[i]->GetID());
        EXPECT_EQ(answer(dynamic_cast<TS65TextFlow&>(*made[0]).GetTextFrameList()), frames + "]") << c.name;
    }
}

// Covers the three outcomes for a frame's content. Content that is found becomes the first child,
// a picture without its transformation is left out while the frame stays, and an id that is not in
// the content table leaves a null entry instead of the frame.
TEST(DrawingObjects, FramesHoldTheirContentFirst) {
    Tables tables;
    // The four insets are consecutive 16-bit words in the order left, top, right, bottom. Polygons
    // keep theirs in another field; both are set here to different values, so the answer shows
    // which one was read.
    const auto insets = [](uint8_t* r) {
        setS16(r, kFrameInsets, 11);
        setS16(r, kFrameInsets + 2, 12);
        setS16(r, kFrameInsets + 4, 13);
        setS16(r, kFrameInsets + 6, 14);
        setS16(r, kPolygonFrameInsets, 21);
    };
    tables.objects = {
        objectRecord(kBox, 50, insets),
        objectRecord(kBox, 51, [](uint8_t* r) { setU32(r, kFrameContentRID, 0x70); }),
        objectRecord(kEllipse, 52, [](uint8_t* r) { setU32(r, kFrameContentRID, 0x71); }),
        objectRecord(kPolygon, 53,
                     [&](uint8_t* r) {
                         insets(r);
                         setU32(r, kFrameContentRID, 0x72);
                     }),
        // Content that cannot be read costs the frame.
        objectRecord(kBox, 54, [](uint8_t* r) { setU32(r, kFrameContentRID, 0x79); }),
    };
    // 0x70 is text and 0x71 a picture with transformation 9. 0x79, which box 54 names, is
    // deliberately absent.
    tables.frameContents = {textBlock(0x70, 0x40, 1),
                            objectRecord(6, 0x71, [](uint8_t* r) { setU32(r, kTransformationRID, 9); }),
                            // A picture without its transformation is no content.
                            objectRecord(6, 0x72)};
    Turn turn;
    tables.transformations = {transformationRecord(9, turn)};
    Document document(publicationRecord(), tables.all());
    addStories(document.open(), {{500, 0x40, 1}});
    const auto elements = walkObjects();
    ASSERT_EQ(typesOf(elements),
              (std::vector<uint32_t>{kList, kRectangleType, kRectangleType, kEllipseType, kRegularType, 0}));
    const auto plain = childrenOf(*elements[1]);
    ASSERT_EQ(typesOf(plain), (std::vector<uint32_t>{kFrameOptionsType, kWrapType, kStrokeType, kFillType}));
    auto& options = dynamic_cast<TS65FrameOptions&>(*plain[0]);
    EXPECT_EQ(answer(options.GetLeftInset()), "length u10 11");
    EXPECT_EQ(answer(options.GetTopInset()), "length u10 12");
    EXPECT_EQ(answer(options.GetRightInset()), "length u10 13");
    EXPECT_EQ(answer(options.GetBottomInset()), "length u10 14");
    EXPECT_EQ(typesOf(childrenOf(*elements[2])),
              (std::vector<uint32_t>{kTextType, kFrameOptionsType, kWrapType, kStrokeType, kFillType}));
    tsmodule::StoryMapping entry{};
    ASSERT_TRUE(document.support().GetStoryMapping(0, entry));
    // The entry receives 51, the id of the frame, although the text was found through its content
    // record 0x70.
    EXPECT_EQ(entry.drawingObjectRID, 51u);
    EXPECT_EQ(typesOf(childrenOf(*elements[3])),
              (std::vector<uint32_t>{kPictureType, kFrameOptionsType, kWrapType, kStrokeType, kFillType}));
    const auto polygon = childrenOf(*elements[4]);
    EXPECT_EQ(typesOf(polygon),
              (std::vector<uint32_t>{kFrameOptionsType, kWrapType, kStrokeType, kFillType}));
    // 21 comes from the polygon's own field; 11 would mean that the box field had been read.
    EXPECT_EQ(answer(dynamic_cast<TS65FrameOptions&>(*polygon[0]).GetLeftInset()), "length u10 21");
}

// The shape byte alone decides between the two types. Having no vertex table changes just the
// vertex list, which then answers "none", and the polygon itself is still made.
TEST(DrawingObjects, PolygonsAreRegularOrIrregularWithTheirVertices) {
    struct Case {
        const char* name;
        uint8_t shape;
        uint16_t vertices;
        uint32_t type;
        const char* list;
    };
    for (const Case& c : {Case{"regular", 0, kVertices, kRegularType, "vertices 2"},
                          Case{"regular without vertices", 0, kNoTable, kRegularType, "none"},
                          Case{"irregular", kIrregular | kClosed, kVertices, kIrregularType, "vertices 2"},
                          Case{"irregular without vertices", kIrregular, kNoTable, kIrregularType, "none"}}) {
        Tables tables;
        tables.objects = {objectRecord(kPolygon, 60, [&](uint8_t* r) {
            r[kPolygonShape] = c.shape;
            r[kSides] = 6;
            r[kStarInset] = 30;
            setU16(r, kVertexTable, c.vertices);
        })};
        tables.vertices = {vertexRecord(400, 200), vertexRecord(-20, 40)};
        Document document(publicationRecord(), tables.all());
        document.open();
        const auto elements = walkObjects();
        ASSERT_EQ(typesOf(elements), (std::vector<uint32_t>{kList, c.type})) << c.name;
        // Sides and star inset are checked on regular polygons, and closedness on irregular ones.
        // In these cases kClosed is set for the irregular polygon with vertices and clear for the
        // one without.
        if (c.type == kRegularType) {
            auto& polygon = dynamic_cast<TS65RegularPolygon&>(*elements[1]);
            EXPECT_EQ(answer(polygon.GetVertexList()), c.list) << c.name;
            EXPECT_EQ(answer(polygon.GetNumberOfSides()), "int16 6") << c.name;
            EXPECT_EQ(answer(polygon.GetStarInset()), "percent 30/100") << c.name;
            continue;
        }
        auto& polygon = dynamic_cast<TS65IrregularPolygon&>(*elements[1]);
        EXPECT_EQ(answer(polygon.GetVertexList()), c.list) << c.name;
        EXPECT_EQ(answer(polygon.GetIsClosed()), (c.shape & kClosed) ? "bool16 1" : "bool16 0") << c.name;
    }
}

// Vertices are stored in twentieths of a point. The corner (kRightX, kRightY) is (360, 540), so
// the vertex (400, 600) becomes (40 / 20, 60 / 20), that is (2, 3).
TEST(DrawingObjects, PolygonVerticesAreInPointsFromTheirOrigin) {
    Tables tables;
    tables.objects = {objectRecord(kPolygon, 60, [](uint8_t* r) { setU16(r, kVertexTable, kVertices); })};
    tables.vertices = {vertexRecord(400, 600)};
    Document document(publicationRecord(), tables.all());
    document.open();
    const auto elements = walkObjects(1);
    // The cast gives null if the answer is of another kind, which the check below catches before
    // the list is used.
    auto* list =
        dynamic_cast<ValueVertexList*>(dynamic_cast<TS65RegularPolygon&>(*elements[1]).GetVertexList());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 1u);
    // No transformation (RID -1): the right page's corner taken away.
    EXPECT_DOUBLE_EQ(list->GetPoint(0).x, (400 - kRightX) / 20.0);
    EXPECT_DOUBLE_EQ(list->GetPoint(0).y, (600 - kRightY) / 20.0);
    EXPECT_EQ(list->GetUnit(0), 7);
    // The getter hands its value over to the caller, so the test has to free it.
    delete list;
}

// The box gives a line its thickness, and a horizontal or vertical line is moved to the middle of
// it, so its bounds have no height or no width. A slanted line keeps the full box as its bounds.
TEST(DrawingObjects, LinesLieThroughTheMiddleOfTheirThickness) {
    struct Case {
        // box holds left, top, right and bottom, ends holds x1, y1, x2 and y2, all before the page
        // corner (360, 540) is taken away. The side bytes tell which edge of the thickness the
        // stored ends lie on.
        const char* name;
        int16_t box[4];
        int16_t ends[4];
        uint8_t side38, side39;
        const char* bounds;
        const char* start;
        const char* end;
    };
    // For the first case the middle of 1000 and 1040 is 1020, and 1020 - 540 = 480; x runs from
    // 2000 - 360 = 1640 to 2640. The second stores the same line along its lower edge and from
    // right to left, and gives the same answer. In the vertical case x is 2015 - 360 = 1655 and
    // the ends keep their stored order. The slanted ends are swapped so that the smaller x comes
    // first.
    const Case cases[] = {
        {"horizontal, 40 thick",
         {2000, 1000, 3000, 1040},
         {2000, 1000, 3000, 1000},
         0,
         0,
         "rect u10 (1640, 480, 2640, 480)",
         "point u10 (1640, 480)",
         "point u10 (2640, 480)"},
        {"horizontal, edge below",
         {2000, 1000, 3000, 1040},
         {3000, 1040, 2000, 1040},
         1,
         0,
         "rect u10 (1640, 480, 2640, 480)",
         "point u10 (1640, 480)",
         "point u10 (2640, 480)"},
        {"vertical, 30 thick",
         {2000, 1000, 2030, 1600},
         {2000, 1600, 2000, 1000},
         0,
         0,
         "rect u10 (1655, 460, 1655, 1060)",
         "point u10 (1655, 1060)",
         "point u10 (1655, 460)"},
        {"slanted, ordered by x",
         {2000, 1000, 3000, 1600},
         {3000, 1000, 2000, 1600},
         0,
         0,
         "rect u10 (1640, 460, 2640, 1060)",
         "point u10 (1640, 1060)",
         "point u10 (2640, 460)"},
    };
    for (const Case& c : cases) {
        Tables tables;
        tables.objects = {objectRecord(kLine, 70, [&](uint8_t* r) {
            setBox(r, c.box[0], c.box[1], c.box[2], c.box[3]);
            setS16(r, kLineX1, c.ends[0]);
            setS16(r, kLineY1, c.ends[1]);
            setS16(r, kLineX2, c.ends[2]);
            setS16(r, kLineY2, c.ends[3]);
            r[kLineHorizontalSide] = c.side38;
            r[kLineVerticalSide] = c.side39;
        })};
        Document document(publicationRecord(), tables.all());
        document.open();
        const auto elements = walkObjects();
        ASSERT_EQ(typesOf(elements), (std::vector<uint32_t>{kList, kLineType})) << c.name;
        auto& line = dynamic_cast<TS65Line&>(*elements[1]);
        EXPECT_EQ(answer(line.GetBounds()), c.bounds) << c.name;
        EXPECT_EQ(answer(line.GetStartPoint()), c.start) << c.name;
        EXPECT_EQ(answer(line.GetEndPoint()), c.end) << c.name;
        // Lines have neither a fill nor frame options, so just the wrap and the stroke remain.
        EXPECT_EQ(typesOf(childrenOf(line)), (std::vector<uint32_t>{kWrapType, kStrokeType})) << c.name;
    }
}

// Markers are matched to records by position in the table. Record 2 makes no element but still
// uses up its marker 9, so records 1 and 3 get 5 and 14, and record 4 finds no marker left.
TEST(DrawingObjects, InlineGraphicsTakeTheirMarkersPositions) {
    Tables tables;
    const auto box = [](uint32_t rid) { return objectRecord(kBox, rid); };
    tables.inlines = {inlineRecord(1, box(1)), inlineRecord(0, box(2)), inlineRecord(1, box(3)),
                      inlineRecord(1, box(4))};
    Document document(publicationRecord(), tables.all());
    TS65Support& support = document.open();
    // The positions have to be registered before the walk, which looks them up by the inline
    // table. 77 is the story that the marker elements then refer to.
    support.AddInlineGraphic(kInlines, 77, tsmodule::ModuleVector<uint32_t>{5, 9, 14});
    TS65DrawingObjectListState list;
    list.Init(uint16_t{1}, uint16_t{0}, uint16_t{1}, uint16_t{0});
    std::vector<ElementPtr> elements;
    walkState(list, elements);
    ASSERT_EQ(typesOf(elements),
              (std::vector<uint32_t>{kList, kRectangleType, kRectangleType, kRectangleType}));
    struct Expected {
        const char* position;
        size_t element;
    };
    for (const Expected& e : {Expected{"uint32 5", 1}, Expected{"uint32 14", 2}}) {
        const auto children = childrenOf(*elements[e.element]);
        // The marker element is added as the last child of its object and refers back to it. An
        // object without a marker ends with another child.
        ASSERT_EQ(children.back()->GetElementType(), kInlineType);
        auto& marker = dynamic_cast<TS565InlineDrawingObject&>(*children.back());
        EXPECT_EQ(answer(marker.GetTextPosition()), e.position);
        EXPECT_EQ(answer(marker.GetObject()), ref(*elements[e.element]));
        EXPECT_EQ(answer(marker.GetStory()), "ref 77");
    }
    // Past its story's markers: no place in the text.
    EXPECT_NE(childrenOf(*elements[3]).back()->GetElementType(), kInlineType);
    auto& inlineBox = dynamic_cast<TS65Rectangle&>(*elements[1]);
    // Inline boxes are measured from their own corner, not from the page's, so the bounds begin at
    // (0, 0).
    EXPECT_EQ(answer(inlineBox.GetBounds()), "rect u10 (0, 0, 1000, 600)");
}

// A picture directly on the page gets a rectangle of its own as frame. Here a missing
// transformation does not cost the picture, unlike for a picture used as the content of another
// frame.
TEST(DrawingObjects, PicturesSitInAFrameWithTheirFill) {
    Tables tables;
    tables.objects = {objectRecord(kPlacedGraphic, 80), objectRecord(6, 81), objectRecord(15, 82)};
    Document document(publicationRecord(), tables.all());
    TS65Support& support = document.open();
    const auto elements = walkObjects();
    ASSERT_EQ(typesOf(elements),
              (std::vector<uint32_t>{kList, kRectangleType, kRectangleType, kRectangleType}));
    // The placed graphic has its stroke before its fill, and the other two kinds have them the
    // other way round. The picture is the last child in all three, which the use of back() below
    // relies on.
    EXPECT_EQ(typesOf(childrenOf(*elements[1])),
              (std::vector<uint32_t>{kStrokeType, kFillType, kWrapType, kPictureType}));
    for (size_t i = 2; i < 4; ++i)
        EXPECT_EQ(typesOf(childrenOf(*elements[i])),
                  (std::vector<uint32_t>{kFillType, kStrokeType, kWrapType, kPictureType}));
    const Element* movie = childrenOf(*elements[2]).back();
    uint32_t frame = 0;
    // The link leads from the picture to the rectangle around it.
    ASSERT_TRUE(support.FindObjectLink(movie->GetID(), frame));
    EXPECT_EQ(frame, elements[2]->GetID());
    EXPECT_EQ(typesOf(childrenOf(*movie)), std::vector<uint32_t>{kFillType});
    auto& picture = dynamic_cast<TS65Picture&>(*const_cast<Element*>(movie));
    EXPECT_EQ(answer(picture.GetBounds()), "rect u10 (0, 0, 0, -1440)");
    EXPECT_EQ(answer(picture.GetRotationAngle()), "angle u1 0");
    // Record 81 is registered as its frame, so a reference to the record reaches the rectangle and
    // not the picture.
    EXPECT_EQ(support.LookupDrawingObjectPair(81), elements[2]->GetID());
}

// Both the Japanese flag and kVerticalText are needed. Then the 100 by 50 block becomes 50 by 100,
// its flip is dropped and its angle is -360, a full turn. If either is missing, the size, the
// quarter turn and the flip stay as stored.
TEST(DrawingObjects, TurnedTextBlocksOfJapaneseDocumentsAreVertical) {
    struct Case {
        const char* name;
        uint16_t japanese;
        uint8_t flags;
        const char* bounds;
        const char* rotation;
        const char* flipped;
    };
    // A flipped quarter turn: upright vertical text, standing on its height.
    for (const Case& c :
         {Case{"vertical", 1, kVerticalText, "rect u10 (1640, 460, 1690, 560)", "angle u1 -360", "bool16 0"},
          Case{"English document", 0, kVerticalText, "rect u10 (1640, 460, 1740, 510)", "angle u1 90",
               "bool16 1"},
          Case{"horizontal text", 1, 0, "rect u10 (1640, 460, 1740, 510)", "angle u1 90", "bool16 1"}}) {
        Tables tables;
        tables.objects = {objectRecord(kTextBlock, 30, [&](uint8_t* r) {
            r[kFlags] = c.flags;
            setU32(r, kTransformationRID, 9);
        })};
        Turn turn;
        // The same flipped quarter turn at (2000, 1000) is used in each case; less the corner
        // (360, 540) this gives the (1640, 460) in all the bounds.
        turn.rotation = kQuarterTurn;
        turn.flip = 1;
        turn.x = 2000;
        turn.y = 1000;
        tables.transformations = {transformationRecord(9, turn)};
        Document document(publicationRecord(), tables.all());
        // The flag has to be set before the walk, since the elements are made during it.
        document.open().SetJapaneseFlag(c.japanese);
        const auto elements = walkObjects();
        ASSERT_EQ(typesOf(elements), (std::vector<uint32_t>{kList, kRectangleType})) << c.name;
        auto& block = dynamic_cast<TS65Rectangle&>(*elements[1]);
        EXPECT_EQ(answer(block.GetBounds()), c.bounds) << c.name;
        EXPECT_EQ(answer(block.GetRotationAngle()), c.rotation) << c.name;
        EXPECT_EQ(answer(block.GetIsFlipped()), c.flipped) << c.name;
    }
}

// Id 0x999 is not in the table, so box 95 and group 97 leave null entries, while box 96 between
// them is still made. That box also comes before the group, so the group is not null for want of
// members.
TEST(DrawingObjects, AMissingTransformationCostsOnlyItsObject) {
    Tables tables;
    tables.objects = {
        objectRecord(kBox, 95, [](uint8_t* r) { setU32(r, kTransformationRID, 0x999); }),
        // -2 names no transformation either.
        objectRecord(kBox, 96, [](uint8_t* r) { setU32(r, kTransformationRID, 0xFFFFFFFE); }),
        objectRecord(kGroup, 97, [](uint8_t* r) { setU16(r, kGroupTransformationRID, 0x999); })};
    Document document(publicationRecord(), tables.all());
    document.open();
    EXPECT_EQ(typesOf(walkObjects()), (std::vector<uint32_t>{kList, 0, kRectangleType, 0}));
}

// An unknown kind leaves a null entry, whereas a skipped object leaves none. The ellipse at the
// end shows that the walk goes on after four of them in a row.
TEST(DrawingObjects, UnknownKindsMakeNoElement) {
    Tables tables;
    for (uint8_t kind : {0, 13, 16, 200}) tables.objects.push_back(objectRecord(kind, 90 + kind));
    tables.objects.push_back(objectRecord(kEllipse, 99));
    Document document(publicationRecord(), tables.all());
    document.open();
    EXPECT_EQ(typesOf(walkObjects()), (std::vector<uint32_t>{kList, 0, 0, 0, 0, kEllipseType}));
}

}  // namespace

#pragma pop_macro("GetObject")
