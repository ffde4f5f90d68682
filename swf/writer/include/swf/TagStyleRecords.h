#pragma once

#include "swf/SwfColor.h"
#include "swf/SwfSerializeable.h"
#include "swf/TagMatrix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// The fill and line style records of a shape's style arrays.

class TagFillStyle : public SwfSerializeable {};

class TagSolidFill : public TagFillStyle {
public:
    static constexpr uint8_t kType = 0x00;
    void Write(SwfBitWriter& writer) override;

    SwfColor color;
};

class TagGradient : public SwfSerializeable {
public:
    void Write(SwfBitWriter& writer) override;

    uint8_t ratio = 0;
    SwfColor color;
};

class TagGradientFill : public TagFillStyle {
public:
    static constexpr uint8_t kLinear = 0x10;
    static constexpr uint8_t kRadial = 0x12;
    static constexpr size_t kMostGradients = 15;

    // The colour carries alpha only when the fill does; the alpha argument is dropped otherwise.
    TagGradient& AddGradient(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, uint8_t ratio);
    void Write(SwfBitWriter& writer) override;

    uint8_t type = kRadial;
    bool hasAlpha = false;
    TagMatrix matrix;
    std::vector<std::unique_ptr<TagGradient>> gradients;
};

// A bitmap drawn through a matrix, repeated or clipped by its type.
class TagBitmapFill : public TagFillStyle {
public:
    explicit TagBitmapFill(uint8_t type) : type(type) {}
    void Write(SwfBitWriter& writer) override;

    uint8_t type;
    uint16_t bitmapId = 0;
    TagMatrix matrix;
};

class TagTiledBitmapFill : public TagBitmapFill {
public:
    static constexpr uint8_t kType = 0x40;
    TagTiledBitmapFill() : TagBitmapFill(kType) {}
};

class TagClippedBitmapFill : public TagBitmapFill {
public:
    static constexpr uint8_t kType = 0x41;
    TagClippedBitmapFill() : TagBitmapFill(kType) {}
};

class TagLineStyle : public SwfSerializeable {
public:
    void Write(SwfBitWriter& writer) override;

    uint16_t width = 0;  // twips
    SwfColor color;
};

// The extended line style of DefineShape4: caps, join, miter limit and whether the line closes.
class TagLineStyle2 : public TagLineStyle {
public:
    enum Join : uint32_t { RoundJoin = 0, BevelJoin = 1, MiterJoin = 2 };
    enum Cap : uint32_t { RoundCap = 0, NoCap = 1, SquareCap = 2 };

    void Write(SwfBitWriter& writer) override;

    uint32_t join = RoundJoin;
    uint32_t cap = RoundCap;  // both ends
    float miterLimit = 255.0f;
    bool closed = false;
    bool pixelHinting = false;
};

// A counted list of style records: the count in one byte below 255, else 0xFF and the count as
// u16. More than 65535 entries end the write with LimitExceeded.
template <typename Style>
class TagStyleArray : public SwfSerializeable {
public:
    void Write(SwfBitWriter& writer) override;

    bool hasAlpha = false;
    std::vector<std::unique_ptr<Style>> styles;
};

using TagFillStyleArray = TagStyleArray<TagFillStyle>;
using TagLineStyleArray = TagStyleArray<TagLineStyle>;

// Writes the count of a style array in its one- or three-byte form.
void WriteStyleCount(SwfBitWriter& writer, size_t count, const void* source);

template <typename Style>
void TagStyleArray<Style>::Write(SwfBitWriter& writer) {
    WriteStyleCount(writer, styles.size(), this);
    for (const auto& style : styles) style->Write(writer);
}

}  // namespace swf
