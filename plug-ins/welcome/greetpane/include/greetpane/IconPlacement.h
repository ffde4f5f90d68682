#pragma once

// Where a system icon sits in a welcome button that has no art: centred on the
// icon's opaque part, not on its 32 by 32 cell.
#include <cstdint>
#include <optional>
#include <span>

namespace greetpane {

// Columns and rows of the first and last opaque pixels (both inclusive).
struct OpaqueBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr int kIconCell = 32;

// Scans a 32 by 32 one-bit bitmap (rows of `stride` bytes, top row first, most
// significant bit leftmost) in which set bits are opaque. None when nothing is
// set or the rows are shorter than the bitmap needs.
std::optional<OpaqueBounds> findOpaqueBounds(std::span<const std::uint8_t> bits, int stride);

struct IconFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct IconPosition {
    int x = 0, y = 0;
    bool operator==(const IconPosition&) const = default;
};

// The button's alignment: top left, centred across, centred down; a button
// without one centres both ways.
enum class IconAlignment { TopLeft = 1, Horizontal = 2, Vertical = 4 };

IconPosition placeIcon(const IconFrame& frame, const OpaqueBounds& opaque, std::optional<IconAlignment> alignment);

}  // namespace greetpane
