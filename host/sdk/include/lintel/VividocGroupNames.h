// The names of the groups that carry a document's structure down the graphics
// manager: "BV_Vividoc_" and the kind. The host's drawing manager opens the
// button, placed-graphic and raster-image groups; the plug-in the others.
#pragma once

namespace vividoc {

inline constexpr const char* kTextFrameGroup = "BV_Vividoc_TextFrame";
inline constexpr const char* kTextLineGroup = "BV_Vividoc_TextLine";
inline constexpr const char* kTextRunGroup = "BV_Vividoc_TextRun";
inline constexpr const char* kInlineGroup = "BV_Vividoc_Inline";
inline constexpr const char* kTableFrameGroup = "BV_Vividoc_TableFrame";
inline constexpr const char* kTableRowGroup = "BV_Vividoc_TableRow";
inline constexpr const char* kTableCellGroup = "BV_Vividoc_TableCell";
inline constexpr const char* kTableStrokesAndFillGroup = "BV_Vividoc_TableStrokesAndFill";
inline constexpr const char* kFootnoteGroup = "BV_Vividoc_Footnote";
inline constexpr const char* kTextSpanGroup = "BV_Vividoc_TextSpan";
inline constexpr const char* kPlacedGraphicGroup = "BV_Vividoc_PlacedGraphic";
inline constexpr const char* kButtonGroup = "BV_Vividoc_Button";
inline constexpr const char* kHyperlinkGroup = "BV_Vividoc_Hyperlink";
inline constexpr const char* kRasterImageGroup = "BV_Vividoc_RasterImage";
inline constexpr const char* kRasterImageWithColorSpaceGroup = "BV_Vividoc_RasterImageWithColorSpace";
inline constexpr const char* kInitialMatrixGroup = "BV_Vividoc_InitialMatrix";

// The entry of a group's dictionary that holds the item's record.
inline constexpr const char* kInfoEntryName = "Info";

}  // namespace vividoc
