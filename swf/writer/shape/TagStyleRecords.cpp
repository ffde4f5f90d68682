/*
 * Writes the style entries of a shape: counts, fills, gradient stops and two kinds of line style.
 * A fill begins with its type byte, which tells a reader what fields follow, while a line style
 * has none. AddGradient collects the stops, and TagGradientFill::Write later counts them and
 * writes them in the order they were added.
 */
#include "swf/TagStyleRecords.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"

#include <cmath>

namespace swf {
namespace {

constexpr uint8_t kExtendedCount = 0xFF;
constexpr size_t kMostStyles = 0xFFFF;

// 8.8 fixed point of a miter limit, truncated; beyond the field it stops at its ends.
uint16_t miterField(float limit) {
    const double fixed = std::trunc(static_cast<double>(limit) * 256.0);
    // Negated so that NaN, which fails the comparison, also gives 0 instead of reaching the cast.
    if (!(fixed > 0)) return 0;
    // A limit of 1.5 gives 384; 300 would give 76800 and is held at 65535.
    return static_cast<uint16_t>(std::min(fixed, 65535.0));
}

}  // namespace

void WriteStyleCount(SwfBitWriter& writer, size_t count, const void* source) {
    if (count > kMostStyles) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A shape holds at most 65535 styles of a kind.",
                           source);
    }
    // 254 is the last count that fits the single byte. 255 equals the marker, so it goes out as
    // the marker followed by a 16-bit 255.
    if (count < kExtendedCount) {
        writer.WriteByte(static_cast<uint8_t>(count));
        return;
    }
    writer.WriteByte(kExtendedCount);
    writer.WriteU16(static_cast<uint16_t>(count));
}

void TagSolidFill::Write(SwfBitWriter& writer) {
    writer.WriteByte(kType);
    color.Write(writer);
}

void TagGradient::Write(SwfBitWriter& writer) {
    writer.WriteByte(ratio);
    color.Write(writer);
}

TagGradient& TagGradientFill::AddGradient(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha,
                                          uint8_t ratio) {
    auto gradient = ReportingOutOfMemory(this, [] { return std::make_unique<TagGradient>(); });
    gradient->ratio = ratio;
    gradient->color = SwfColor(red, green, blue);
    gradient->color.hasAlpha = hasAlpha;
    if (hasAlpha) gradient->color.alpha = alpha;
    // Stored only once it is filled in. The list holds a pointer, so the returned reference stays
    // good when later stops are added.
    ReportingOutOfMemory(this, [&] { gradients.push_back(std::move(gradient)); });
    return *gradients.back();
}

void TagGradientFill::Write(SwfBitWriter& writer) {
    writer.WriteByte(type);
    matrix.Write(writer);
    writer.WriteByte(static_cast<uint8_t>(gradients.size()));
    for (const auto& gradient : gradients) gradient->Write(writer);
}

void TagBitmapFill::Write(SwfBitWriter& writer) {
    writer.WriteByte(type);
    writer.WriteU16(bitmapId);
    matrix.Write(writer);
}

void TagLineStyle::Write(SwfBitWriter& writer) {
    writer.WriteU16(width);
    color.Write(writer);
}

void TagLineStyle2::Write(SwfBitWriter& writer) {
    writer.WriteU16(width);
    // The fields up to the flush add up to 16 bits, so they fill two whole bytes without padding.
    writer.BeginBits();
    writer.WriteBits(2, cap);  // start cap
    writer.WriteBits(2, join);
    writer.WriteBits(3, 0);  // no fill, no horizontal or vertical no-scale
    writer.WriteBits(1, pixelHinting);
    writer.WriteBits(5, 0);
    writer.WriteBits(1, !closed);
    writer.WriteBits(2, cap);  // end cap
    writer.FlushBits();
    if (join == MiterJoin) writer.WriteU16(miterField(miterLimit));
    color.Write(writer);
}

}  // namespace swf
