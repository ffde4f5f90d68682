#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

// What a machine of the other byte order did to the fields of one record, as
// a list of steps run in order over the record in place. Ranges name the first
// and the last byte they cover.
enum class SwapOp : uint8_t {
    Words,        // every 16-bit field from `at` to `last`
    WordsEvery4,  // 16-bit fields at `at`, `at` + 4, ... up to `last`
    Longs,        // every 32-bit field from `at` to `last`
    ReverseBits,  // every byte from `at` to `last` has its bits reversed
    BitFields,    // byte `at`: fields of the widths in `widths`, from the top down, laid from the bottom up
    Colour,       // three 16-bit components at `at` become a 4-byte colour
    Zero,         // bytes `at` to `last` cleared
    Embed,        // the steps of `steps` run over the record that starts at `at`
    ByByte,       // the case whose value is byte `at` runs
    ByWord,       // the case whose value is the 16-bit field at `at` (as swapped so far) runs
    IfBit,        // `steps` run when byte `at` has bit `widths` set (as swapped so far)
    Flags45,      // the two-bit codes of byte `at`, which the other order numbers the other way round
};

struct SwapCase;

struct SwapStep {
    SwapOp op;
    uint16_t at = 0;
    uint16_t last = 0;
    uint32_t widths = 0;  // BitFields: up to eight widths, the first in the lowest four bits
    std::span<const SwapStep> steps = {};
    std::span<const SwapCase> cases = {};
};

struct SwapCase {
    uint16_t value;
    std::span<const SwapStep> steps;
};

// One class of a layout: its record size there and its plan.
struct SwapClassPlan {
    uint8_t tableClass;
    uint16_t recordSize;  // 0: the plan runs once over the buffer, whatever the count
    std::span<const SwapStep> steps;
};

struct SwapLayoutPlans {
    uint8_t lastClass;
    std::span<const SwapClassPlan> classes;
};

// Runs a plan over one record.
void runSwapPlan(std::span<const SwapStep> plan, uint8_t* record);

// The dispatcher's work: the plan of the class over `count` records in turn;
// a class without a plan or outside the layout stays as it is.
void swapRecords(const SwapLayoutPlans& layout, uint8_t tableClass, uint8_t* records, uint32_t count);

// The other way round, as a machine of the other byte order would have
// written the records: false, with the records partly changed, when a record
// holds what no swap produces (bytes a cleared range leaves nonzero, a colour
// not in the form the swap leaves, a flag code the swap never writes). A
// colour of CTailUnread is the one exception: its byte at +4 comes back as
// the colour's third byte, since a swap always leaves them equal.
[[nodiscard]] bool unswapRecords(const SwapLayoutPlans& layout, uint8_t tableClass, uint8_t* records,
                                 uint32_t count);

namespace swap_steps {

constexpr SwapStep W(uint16_t at, uint16_t last = 0) {
    return {SwapOp::Words, at, last ? last : uint16_t(at + 1)};
}
constexpr SwapStep W4(uint16_t at, uint16_t last) { return {SwapOp::WordsEvery4, at, last}; }
constexpr SwapStep L(uint16_t at, uint16_t last = 0) {
    return {SwapOp::Longs, at, last ? last : uint16_t(at + 3)};
}
constexpr SwapStep R(uint16_t at, uint16_t last = 0) { return {SwapOp::ReverseBits, at, last ? last : at}; }
constexpr SwapStep C(uint16_t at) { return {SwapOp::Colour, at, uint16_t(at + 5)}; }
// A colour whose record reads nothing of the two bytes behind it once it is a
// colour: the swap runs as for C; undoing it may give up what those bytes held.
constexpr uint32_t kColourTailUnread = 1;
constexpr SwapStep CTailUnread(uint16_t at) { return {SwapOp::Colour, at, uint16_t(at + 5), kColourTailUnread}; }
constexpr SwapStep Z(uint16_t at, uint16_t last) { return {SwapOp::Zero, at, last}; }
constexpr SwapStep B(uint16_t at, std::initializer_list<uint8_t> widths) {
    uint32_t packed = 0;
    unsigned shift = 0;
    for (uint8_t width : widths) {
        packed |= uint32_t{width} << shift;
        shift += 4;
    }
    return {SwapOp::BitFields, at, at, packed};
}
constexpr SwapStep embed(uint16_t at, std::span<const SwapStep> steps) {
    return {SwapOp::Embed, at, at, 0, steps};
}
constexpr SwapStep byByte(uint16_t at, std::span<const SwapCase> cases) {
    return {SwapOp::ByByte, at, at, 0, {}, cases};
}
constexpr SwapStep byWord(uint16_t at, std::span<const SwapCase> cases) {
    return {SwapOp::ByWord, at, uint16_t(at + 1), 0, {}, cases};
}
constexpr SwapStep ifBit(uint16_t at, uint8_t bit, std::span<const SwapStep> steps) {
    return {SwapOp::IfBit, at, at, bit, steps};
}
constexpr SwapStep flags45(uint16_t at) { return {SwapOp::Flags45, at, at}; }

}  // namespace swap_steps
