#pragma once

#include <cstdint>

// The 258-byte drawing-object record of a page, master page or pasteboard
// table, the 294-byte inline-graphic record that wraps one, the 26-byte
// transformation record and the vertex record. Lengths are in twips.
namespace drawing_object {

inline constexpr uint32_t kSize = 258;
inline constexpr uint32_t kInlineSize = 294;
inline constexpr uint32_t kTransformationSize = 26;

// Kinds, the byte at 0.
enum Kind : uint8_t {
    kTextBlock = 1,
    kPlacedGraphic = 2,
    kLine = 3,
    kBox = 4,
    kEllipse = 5,
    kPolygon = 12,
    kGroup = 14,
};
// Placed images: kinds 6 to 11 and 15.
inline bool IsPlacedImage(uint8_t kind) { return (kind >= 6 && kind <= 11) || kind == 15; }
inline bool IsPicture(uint8_t kind) { return kind == kPlacedGraphic || IsPlacedImage(kind); }
inline bool IsShape(uint8_t kind) { return kind == kBox || kind == kEllipse || kind == kPolygon; }

inline constexpr uint32_t kKind = 0;
inline constexpr uint32_t kVisibility = 1;
inline constexpr uint32_t kFlags = 2;
inline constexpr uint32_t kColor = 4;
inline constexpr uint32_t kLeft = 6;
inline constexpr uint32_t kTop = 8;
inline constexpr uint32_t kRight = 10;
inline constexpr uint32_t kBottom = 12;
inline constexpr uint32_t kWrapOption = 14;
inline constexpr uint32_t kTextFlow = 15;
inline constexpr uint32_t kWrapLeft = 16;
inline constexpr uint32_t kWrapRight = 18;
inline constexpr uint32_t kWrapTop = 20;
inline constexpr uint32_t kWrapBottom = 22;
inline constexpr uint32_t kBaselineOffset = 24;
inline constexpr uint32_t kWrapVertexTable = 26;
inline constexpr uint32_t kTransformationRID = 28;
inline constexpr uint32_t kStoryRID = 32;
inline constexpr uint32_t kTextBlockIdentifier = 36;
inline constexpr uint32_t kStrokeStyle = 32;
inline constexpr uint32_t kStrokeReverse = 33;
inline constexpr uint32_t kStrokeWeight = 34;
inline constexpr uint32_t kFillType = 38;
inline constexpr uint32_t kCornerCode = 39;
inline constexpr uint32_t kStrokeColor = 40;
inline constexpr uint32_t kStrokeOverprint = 42;
inline constexpr uint32_t kStrokeTint = 44;
inline constexpr uint32_t kVertexTable = 46;
// A line's two end points: x1, y1, x2, y2.
inline constexpr uint32_t kLineX1 = 40;
inline constexpr uint32_t kLineY1 = 42;
inline constexpr uint32_t kLineX2 = 44;
inline constexpr uint32_t kLineY2 = 46;
// Which side of a horizontal or vertical line its thickness lies on.
inline constexpr uint32_t kLineHorizontalSide = 38;
inline constexpr uint32_t kLineVerticalSide = 39;
// A group: its opening record has 2 here and the group's RID at 32.
inline constexpr uint32_t kGroupMark = 40;
inline constexpr uint16_t kGroupOpening = 2;
inline constexpr uint32_t kGroupTransformationRID = 42;
inline constexpr uint32_t kFrameInsets = 50;
inline constexpr uint32_t kPolygonShape = 56;
inline constexpr uint32_t kFrameAlignment = 59;
inline constexpr uint32_t kContentFitting = 61;
inline constexpr uint32_t kMaintainAspectRatio = 62;
inline constexpr uint32_t kSides = 64;
inline constexpr uint32_t kStarInset = 65;
inline constexpr uint32_t kPolygonFrameInsets = 70;
inline constexpr uint32_t kPolygonFrameAlignment = 79;
// Where a frame's content sits inside it: dy, dx; 210 and 212 in a polygon.
inline constexpr uint32_t kContentOffsetY = 190;
inline constexpr uint32_t kContentOffsetX = 192;
inline constexpr uint32_t kPolygonContentOffsetY = 210;
inline constexpr uint32_t kPolygonContentOffsetX = 212;
inline constexpr uint32_t kFrameFlags = 218;
inline constexpr uint32_t kTint = 224;
inline constexpr uint32_t kOwnerRID = 226;
inline constexpr uint32_t kLayerRID = 230;
inline constexpr uint32_t kFrameContentRID = 246;
inline constexpr uint32_t kRID = 254;

// The u16 at 0.
inline constexpr uint16_t kSkipped = 0x1000;
inline constexpr uint16_t kLocked = 0x2000;
// The byte at 1.
inline constexpr uint8_t kVisible = 0x01;
// The byte at 2.
inline constexpr uint8_t kFillOverprint = 0x01;
inline constexpr uint8_t kStrokeBackground = 0x02;
inline constexpr uint8_t kNonPrinting = 0x04;
inline constexpr uint8_t kVerticalText = 0x08;
// The byte at 56 of a polygon.
inline constexpr uint8_t kIrregular = 0x01;
inline constexpr uint8_t kClosed = 0x02;
// The u16 at 218.
inline constexpr uint16_t kFrame = 0x0001;
inline constexpr uint16_t kListSkipped = 0x0002;
inline constexpr uint16_t kFrameFilled = 0x0010;
inline constexpr uint16_t kWrap = 0x0040;

inline constexpr uint32_t kNoRID = 0xFFFFFFFF;
inline constexpr uint16_t kNoTable = 0xFFFF;
// Transformation RIDs that name none.
inline bool NamesTransformation(uint32_t rid) { return rid != 0 && rid != 0xFFFFFFFF && rid != 0xFFFFFFFE; }

// The inline-graphic record: emitted when byte 2 is not 0; the drawing-object
// record from byte 4, the transformation record from byte 268.
inline constexpr uint32_t kInlineEmitted = 2;
inline constexpr uint32_t kInlineObject = 4;
inline constexpr uint32_t kInlineTransformation = 268;

// The transformation record.
inline constexpr uint32_t kRotation = 0;
inline constexpr uint32_t kSkew = 4;
inline constexpr uint32_t kFlip = 8;
inline constexpr uint32_t kExtentLeft = 10;
inline constexpr uint32_t kExtentTop = 12;
inline constexpr uint32_t kExtentRight = 14;
inline constexpr uint32_t kExtentBottom = 16;
inline constexpr uint32_t kReferenceX = 18;
inline constexpr uint32_t kReferenceY = 20;
// A quarter turn clockwise, in thousandths of a degree.
inline constexpr int32_t kQuarterTurn = -90000;

// The publication words of the tables drawing objects refer to.
inline constexpr uint32_t kTransformationTableWord = 44;
inline constexpr uint32_t kFrameContentTableWord = 2458;
inline constexpr uint32_t kPasteboardTableWord = 12;

}  // namespace drawing_object
