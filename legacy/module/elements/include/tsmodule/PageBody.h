#pragma once

#include <cstdint>

// The page body both page tables keep: one body describes both sides of a
// page pair, each field in a left and a right variant.
namespace page_body {

inline constexpr uint32_t kSize = 472;
inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kDrawingObjectTID = 2;
inline constexpr uint32_t kLeftColumns = 16;
inline constexpr uint32_t kRightColumns = 18;
inline constexpr uint32_t kVerticalGuideCount = 20;
inline constexpr uint32_t kHorizontalGuideCount = 22;
inline constexpr uint32_t kLeftOwnColumns = 24;
inline constexpr uint32_t kRightOwnColumns = 26;
inline constexpr uint32_t kLeftSideLength = 28;
inline constexpr uint32_t kRightSideLength = 30;
inline constexpr uint32_t kLeftEdges = 32;
inline constexpr uint32_t kRightEdges = 116;
inline constexpr uint32_t kVerticalGuides = 200;
// The horizontal guides run downwards from here.
inline constexpr uint32_t kHorizontalGuides = 438;
inline constexpr uint32_t kMaster = 444;
inline constexpr uint32_t kLeftBox = 448;
inline constexpr uint32_t kRightBox = 456;

// A side has room for this many columns, and both guide arrays together for
// this many guides.
inline constexpr uint32_t kColumnRoom = 21;
inline constexpr uint32_t kGuideRoom = 120;
// The master word of a page that follows no master page.
inline constexpr uint32_t kNoMaster = 0xFFFFFFFB;
// Bit 15 of a column word: edges are measured from the box's top.
inline constexpr uint16_t kFromTop = 0x8000;

// Spread modes: what pages a spread holds.
inline constexpr uint16_t kLeftPage = 0;
inline constexpr uint16_t kRightPage = 1;
inline constexpr uint16_t kPagePair = 2;

// The master page record: a head, then a page body.
inline constexpr uint32_t kMasterRecordSize = 508;
inline constexpr uint32_t kMasterNameSize = 32;
inline constexpr uint32_t kMasterNumbering = 32;
inline constexpr uint32_t kMasterPairKind = 34;
inline constexpr uint32_t kMasterBody = 36;
// The publication's left and right page rectangles.
inline constexpr uint32_t kLeftPageRectangle = 56;
inline constexpr uint32_t kRightPageRectangle = 64;

// A rectangle of four s16 twips.
struct Box {
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box BoxAt(const uint8_t* bytes, uint32_t at);
// The column count of a column word, cut to the side's room.
uint32_t ColumnCount(uint16_t word);
// The guide counts, cut to the room the body holds: vertical guides first.
uint32_t VerticalGuideCount(const uint8_t* body);
uint32_t HorizontalGuideCount(const uint8_t* body);

}  // namespace page_body
