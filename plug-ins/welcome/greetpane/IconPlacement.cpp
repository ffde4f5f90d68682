#include "greetpane/IconPlacement.h"

namespace greetpane {

namespace {

bool isSet(std::span<const std::uint8_t> bits, int stride, int x, int y) {
    const auto byte = bits[static_cast<std::size_t>(y * stride + x / 8)];
    return (byte >> (7 - x % 8)) & 1;
}

// left + size / 2 - opaque size / 2 - opaque start, one further back when the
// size is even or both sizes are odd, so the opaque part leans the same way in
// every button of a column.
int centred(int start, int size, int opaqueStart, int opaqueSize) {
    int at = start + size / 2 - opaqueSize / 2 - opaqueStart;
    const bool sizeOdd = size % 2 != 0, opaqueOdd = opaqueSize % 2 != 0;
    if (!sizeOdd || opaqueOdd) --at;
    return at;
}

}  // namespace

std::optional<OpaqueBounds> findOpaqueBounds(std::span<const std::uint8_t> bits, int stride) {
    if (stride * 8 < kIconCell || bits.size() < static_cast<std::size_t>(stride) * kIconCell) return std::nullopt;
    std::optional<OpaqueBounds> bounds;
    for (int y = 0; y < kIconCell; ++y) {
        for (int x = 0; x < kIconCell; ++x) {
            if (!isSet(bits, stride, x, y)) continue;
            if (!bounds) {
                bounds = OpaqueBounds{x, y, x, y};
                continue;
            }
            if (x < bounds->left) bounds->left = x;
            if (x > bounds->right) bounds->right = x;
            bounds->bottom = y;
        }
    }
    return bounds;
}

IconPosition placeIcon(const IconFrame& frame, const OpaqueBounds& opaque, std::optional<IconAlignment> alignment) {
    if (alignment == IconAlignment::TopLeft) return {frame.left, frame.top};
    IconPosition at{frame.left, frame.top};
    if (!alignment || alignment == IconAlignment::Horizontal)
        at.x = centred(frame.left, frame.right - frame.left, opaque.left, opaque.right - opaque.left);
    if (!alignment || alignment == IconAlignment::Vertical)
        at.y = centred(frame.top, frame.bottom - frame.top, opaque.top, opaque.bottom - opaque.top);
    return at;
}

}  // namespace greetpane
