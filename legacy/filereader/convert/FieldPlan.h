#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A record conversion written as data: the steps that fill a canonical record
// (already holding its default) from a source record. Ranges are inclusive, as
// record layouts are usually written down, and every builder checks at compile
// time that the two sides of a copy have the same length.
struct FieldStep {
    enum class Op : uint8_t {
        Copy,       // bytes `from`.. into `to`..
        Text,       // the same as a zero-terminated text: the rest of the field after it is 0
        Set,        // the literal `bytes` at `to`
        Fill,       // `length` bytes of `value` at `to`
        SetU16,     // the little-endian `value` at `to`
        Bits,       // byte `to` = (source byte `from` & `mask`) | `value`
        MergeBits,  // the `mask` bits of byte `to` taken from source byte `from`
        Replace16,  // the destination's 16-bit field at `to` becomes `value` when it holds `when`
    };
    Op op = Op::Copy;
    uint16_t to = 0;
    uint16_t from = 0;
    uint16_t length = 0;
    uint16_t value = 0;
    uint16_t when = 0;
    uint8_t mask = 0;
    std::string_view bytes{};
};

using FieldPlan = std::span<const FieldStep>;

namespace field {

constexpr uint16_t lengthOf(unsigned first, unsigned last) {
    if (last < first) throw "a range ends before it starts";
    return static_cast<uint16_t>(last - first + 1);
}

// Destination bytes toFirst..toLast take source bytes fromFirst..fromLast.
consteval FieldStep copy(unsigned toFirst, unsigned toLast, unsigned fromFirst, unsigned fromLast) {
    if (lengthOf(toFirst, toLast) != lengthOf(fromFirst, fromLast)) throw "the two ranges differ in length";
    return {FieldStep::Op::Copy, static_cast<uint16_t>(toFirst), static_cast<uint16_t>(fromFirst),
            lengthOf(toFirst, toLast)};
}

// A field of `length` bytes copied as a text.
consteval FieldStep text(unsigned to, unsigned from, unsigned length) {
    return {FieldStep::Op::Text, static_cast<uint16_t>(to), static_cast<uint16_t>(from),
            lengthOf(0, length - 1)};
}

// The literal bytes (a string literal with the `sv` suffix, zeros included).
consteval FieldStep set(unsigned to, std::string_view bytes) {
    if (bytes.empty()) throw "no bytes to set";
    FieldStep step{FieldStep::Op::Set, static_cast<uint16_t>(to)};
    step.length = static_cast<uint16_t>(bytes.size());
    step.bytes = bytes;
    return step;
}

consteval FieldStep fill(unsigned first, unsigned last, uint8_t value) {
    FieldStep step{FieldStep::Op::Fill, static_cast<uint16_t>(first), 0, lengthOf(first, last)};
    step.value = value;
    return step;
}

consteval FieldStep zero(unsigned first, unsigned last) { return fill(first, last, 0); }

consteval FieldStep u16(unsigned to, uint16_t value) {
    FieldStep step{FieldStep::Op::SetU16, static_cast<uint16_t>(to), 0, 2};
    step.value = value;
    return step;
}

// Byte `to` takes the `mask` bits of source byte `from`; its other bits are `value`.
consteval FieldStep bits(unsigned to, unsigned from, uint8_t mask, uint8_t value = 0) {
    if (value & mask) throw "the set bits overlap the copied ones";
    FieldStep step{FieldStep::Op::Bits, static_cast<uint16_t>(to), static_cast<uint16_t>(from), 1};
    step.mask = mask;
    step.value = value;
    return step;
}

// Byte `to` takes the `mask` bits of source byte `from` and keeps its others.
consteval FieldStep mergeBits(unsigned to, unsigned from, uint8_t mask) {
    FieldStep step{FieldStep::Op::MergeBits, static_cast<uint16_t>(to), static_cast<uint16_t>(from), 1};
    step.mask = mask;
    return step;
}

consteval FieldStep replace16(unsigned at, uint16_t when, uint16_t value) {
    FieldStep step{FieldStep::Op::Replace16, static_cast<uint16_t>(at), 0, 2};
    step.when = when;
    step.value = value;
    return step;
}

// Whether every step reads inside a source record of `sourceSize` bytes and
// writes inside a destination record of `destinationSize` bytes.
constexpr bool fits(FieldPlan plan, unsigned sourceSize, unsigned destinationSize) {
    for (const FieldStep& step : plan) {
        if (step.to + step.length > destinationSize) return false;
        switch (step.op) {
        case FieldStep::Op::Copy:
        case FieldStep::Op::Text:
            if (step.from + step.length > sourceSize) return false;
            break;
        case FieldStep::Op::Bits:
        case FieldStep::Op::MergeBits:
            if (step.from >= sourceSize) return false;
            break;
        default:
            break;
        }
    }
    return true;
}

}  // namespace field

// Runs the plan from `source` into `destination`, which holds the record's
// default (or what earlier plans wrote).
void applyFieldPlan(FieldPlan plan, const uint8_t* source, uint8_t* destination);

// The plan run backwards: the source bytes the copies and bit steps take
// from, filled from `destination`. Bytes no step reads stay as they are, and
// what a step only sets (a literal, a fill, a replacement) has no source and
// is dropped.
void applyFieldPlanBackwards(FieldPlan plan, const uint8_t* destination, uint8_t* source);

// `size` zero bytes at `destination`, then the plan's literals: a default
// record kept as data.
void writeDefaultRecord(FieldPlan defaults, uint16_t size, uint8_t* destination);
