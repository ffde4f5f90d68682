#pragma once

#include <cstdint>

namespace zelui::drawbot {

// The values cross the interfaces as 32-bit integers; anything outside a table is
// refused by the surface that converts it.
enum class AntiAliasPolicy : std::int32_t { None = 0, AntiAlias = 1, HighQuality = 2 };
enum class InterpolationPolicy : std::int32_t { NearestNeighbor = 0, LowQuality = 1, HighQuality = 2 };
enum class FillType : std::int32_t { Alternate = 0, Winding = 1 };
enum class LineCapType : std::int32_t { Flat = 0, Round = 1, Square = 2 };
enum class LineJoinType : std::int32_t { Miter = 0, Bevel = 1, Round = 2 };
enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class TextTruncation : std::int32_t { None = 0, CutAtEnd = 1, EllipsisAtEnd = 2, EllipsisInMiddle = 3 };
enum class PixelFormat : std::int32_t { RGB24 = 1, RGB32 = 3, ARGB32 = 6, PremultipliedARGB32 = 7 };
enum class ImageFileFormat : std::int32_t { JPEG = 0, PNG = 1 };

}  // namespace zelui::drawbot
