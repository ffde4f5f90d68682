#include "convert/SwapPlan.h"

#include <algorithm>
#include <utility>

namespace {

void swapWord(uint8_t* at) { std::swap(at[0], at[1]); }

void swapLong(uint8_t* at) {
    std::swap(at[0], at[3]);
    std::swap(at[1], at[2]);
}

uint8_t reversedBits(uint8_t byte) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit)) out |= static_cast<uint8_t>(0x80 >> bit);
    return out;
}

// The source allocates the fields from the most significant bit down; each
// keeps the order of its own bits when it moves to the bottom-up place.
uint8_t relaidBitFields(uint8_t byte, uint32_t widths) {
    uint8_t out = 0;
    unsigned top = 8;
    unsigned bottom = 0;
    for (; widths != 0 && top > 0; widths >>= 4) {
        const unsigned width = widths & 0xF;
        const unsigned mask = (1u << width) - 1;
        const unsigned field = (byte >> (top - width)) & mask;
        out = static_cast<uint8_t>(out | field << bottom);
        top -= width;
        bottom += width;
    }
    return out;
}

// Only the first byte of each big-endian component survives, the colour's
// fourth byte is 0, and the two bytes behind it keep what they held.
void colourAt(uint8_t* at) {
    const uint8_t first = at[0];
    const uint8_t second = at[2];
    const uint8_t third = at[4];
    at[0] = first;
    at[1] = second;
    at[2] = third;
    at[3] = 0;
}

// 0 -> 0, 1 -> 2, 2 -> 1, 3 -> 3: the two bits of the code change places.
unsigned mappedCode(unsigned code) { return ((code & 1) << 1) | ((code >> 1) & 1); }

void relabelFlags45(uint8_t& byte) {
    unsigned value = byte;
    value = (value & ~0x06u) | mappedCode((value >> 1) & 3) << 1;
    value = (value & ~0x70u) | mappedCode((value >> 4) & 3) << 4;
    byte = static_cast<uint8_t>(value);
}

std::span<const SwapStep> caseOf(std::span<const SwapCase> cases, unsigned value) {
    for (const SwapCase& option : cases)
        if (option.value == value) return option.steps;
    return {};
}

void runStep(const SwapStep& step, uint8_t* record) {
    switch (step.op) {
    case SwapOp::Words:
        for (unsigned at = step.at; at + 1 <= step.last; at += 2) swapWord(record + at);
        return;
    case SwapOp::WordsEvery4:
        for (unsigned at = step.at; at <= step.last; at += 4) swapWord(record + at);
        return;
    case SwapOp::Longs:
        for (unsigned at = step.at; at + 3 <= step.last; at += 4) swapLong(record + at);
        return;
    case SwapOp::ReverseBits:
        for (unsigned at = step.at; at <= step.last; ++at) record[at] = reversedBits(record[at]);
        return;
    case SwapOp::BitFields:
        record[step.at] = relaidBitFields(record[step.at], step.widths);
        return;
    case SwapOp::Colour:
        colourAt(record + step.at);
        return;
    case SwapOp::Zero:
        for (unsigned at = step.at; at <= step.last; ++at) record[at] = 0;
        return;
    case SwapOp::Embed:
        runSwapPlan(step.steps, record + step.at);
        return;
    case SwapOp::ByByte:
        runSwapPlan(caseOf(step.cases, record[step.at]), record);
        return;
    case SwapOp::ByWord:
        runSwapPlan(caseOf(step.cases, record[step.at] | record[step.at + 1] << 8), record);
        return;
    case SwapOp::IfBit:
        if (record[step.at] & (1u << step.widths)) runSwapPlan(step.steps, record);
        return;
    case SwapOp::Flags45:
        relabelFlags45(record[step.at]);
        return;
    }
}

// The source's fields from the top down again.
uint8_t unlaidBitFields(uint8_t byte, uint32_t widths) {
    uint8_t out = 0;
    unsigned top = 8;
    unsigned bottom = 0;
    for (; widths != 0 && top > 0; widths >>= 4) {
        const unsigned width = widths & 0xF;
        const unsigned field = (byte >> bottom) & ((1u << width) - 1);
        out = static_cast<uint8_t>(out | field << (top - width));
        top -= width;
        bottom += width;
    }
    return out;
}

bool unswapPlan(std::span<const SwapStep> plan, uint8_t* record);

bool unswapStep(const SwapStep& step, uint8_t* record) {
    switch (step.op) {
    case SwapOp::BitFields:
        record[step.at] = unlaidBitFields(record[step.at], step.widths);
        return true;
    case SwapOp::Colour: {
        // The swap keeps the first byte of each component: the third one is
        // also the byte it leaves at a+4, and the colour's fourth byte is 0.
        // Where the record never reads a+4 (an RGB colour's own values), a
        // native record holds anything there; its twin holds the third byte.
        uint8_t* at = record + step.at;
        if (at[3] != 0) return false;
        if (at[2] != at[4]) {
            if (!(step.widths & swap_steps::kColourTailUnread)) return false;
            at[4] = at[2];
        }
        const uint8_t second = at[1];
        at[1] = 0;
        at[2] = second;
        return true;
    }
    case SwapOp::Zero:
        for (unsigned at = step.at; at <= step.last; ++at)
            if (record[at] != 0) return false;
        return true;
    case SwapOp::Embed:
        return unswapPlan(step.steps, record + step.at);
    case SwapOp::ByByte:
        return unswapPlan(caseOf(step.cases, record[step.at]), record);
    case SwapOp::ByWord:
        return unswapPlan(caseOf(step.cases, record[step.at] | record[step.at + 1] << 8), record);
    case SwapOp::IfBit:
        return !(record[step.at] & (1u << step.widths)) || unswapPlan(step.steps, record);
    case SwapOp::Flags45:
        if (record[step.at] & 0x40) return false;
        relabelFlags45(record[step.at]);
        return true;
    default:
        // Exchanging bytes and reversing bits undo themselves.
        runStep(step, record);
        return true;
    }
}

// The steps in the opposite order, so that each chooser sees the fields as
// the swap left them when it chose.
bool unswapPlan(std::span<const SwapStep> plan, uint8_t* record) {
    for (auto step = plan.rbegin(); step != plan.rend(); ++step)
        if (!unswapStep(*step, record)) return false;
    return true;
}

// The bytes from the record's start that a plan may touch.
size_t planExtent(std::span<const SwapStep> plan) {
    size_t extent = 0;
    const auto reach = [&extent](size_t end) { extent = std::max(extent, end); };
    for (const SwapStep& step : plan) {
        reach(size_t{step.last} + (step.op == SwapOp::WordsEvery4 ? 2 : 1));
        reach(size_t{step.at} + (step.op == SwapOp::ByWord ? 2 : 1));
        if (step.op == SwapOp::Embed) reach(step.at + planExtent(step.steps));
        if (step.op == SwapOp::IfBit) reach(planExtent(step.steps));
        for (const SwapCase& option : step.cases) reach(planExtent(option.steps));
    }
    return extent;
}

const SwapClassPlan* planOf(const SwapLayoutPlans& layout, uint8_t tableClass) {
    if (tableClass > layout.lastClass) return nullptr;
    for (const SwapClassPlan& plan : layout.classes)
        if (plan.tableClass == tableClass) return &plan;
    return nullptr;
}

}  // namespace

void runSwapPlan(std::span<const SwapStep> plan, uint8_t* record) {
    for (const SwapStep& step : plan) runStep(step, record);
}

void swapRecords(const SwapLayoutPlans& layout, uint8_t tableClass, uint8_t* records, uint32_t count) {
    const SwapClassPlan* plan = planOf(layout, tableClass);
    if (!plan || count == 0) return;
    // A class of one-byte records comes as one buffer of `count` bytes, which a
    // damaged file can make shorter than the plan reaches.
    if (plan->recordSize == 0) {
        if (count >= planExtent(plan->steps)) runSwapPlan(plan->steps, records);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) runSwapPlan(plan->steps, records + size_t{i} * plan->recordSize);
}

bool unswapRecords(const SwapLayoutPlans& layout, uint8_t tableClass, uint8_t* records, uint32_t count) {
    const SwapClassPlan* plan = planOf(layout, tableClass);
    if (!plan || count == 0) return true;
    if (plan->recordSize == 0) return unswapPlan(plan->steps, records);
    for (uint32_t i = 0; i < count; ++i)
        if (!unswapPlan(plan->steps, records + size_t{i} * plan->recordSize)) return false;
    return true;
}
