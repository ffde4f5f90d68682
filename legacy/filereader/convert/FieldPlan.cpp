/*
 * Interprets field plans over raw bytes: forwards to build a record, backwards to recover its
 * source, and without a source to write a default. Steps run in list order, so a later one
 * overwrites or reads what an earlier one wrote. No bounds are checked here, so a plan has to pass
 * field::fits for the sizes of the buffers it runs on.
 */
#include "convert/FieldPlan.h"

#include "byteorder/LittleEndian.h"

#include <cstring>

void applyFieldPlan(FieldPlan plan, const uint8_t* source, uint8_t* destination) {
    for (const FieldStep& step : plan) {
        uint8_t* to = destination + step.to;
        // Defaults have no source; none of their steps reads one.
        const uint8_t* from = source ? source + step.from : nullptr;
        switch (step.op) {
        case FieldStep::Op::Copy:
            std::memcpy(to, from, step.length);
            break;
        case FieldStep::Op::Text: {
            const void* end = std::memchr(from, 0, step.length);
            // In an 8-byte field holding "AB", a zero and five leftover bytes, used is 2: two
            // bytes are copied and six zeroed. Without a zero the whole field is copied and has no
            // terminator.
            const size_t used = end ? static_cast<const uint8_t*>(end) - from : step.length;
            std::memcpy(to, from, used);
            std::memset(to + used, 0, step.length - used);
            break;
        }
        case FieldStep::Op::Set:
            std::memcpy(to, step.bytes.data(), step.bytes.size());
            break;
        case FieldStep::Op::Fill:
            std::memset(to, static_cast<uint8_t>(step.value), step.length);
            break;
        case FieldStep::Op::SetU16:
            byteorder::storeLE16(to, step.value);
            break;
        case FieldStep::Op::Bits:
            *to = static_cast<uint8_t>((*from & step.mask) | step.value);
            break;
        case FieldStep::Op::MergeBits:
            *to = static_cast<uint8_t>((*to & ~step.mask) | (*from & step.mask));
            break;
        case FieldStep::Op::Replace16:
            // The test reads the destination, so it acts on the default or on an earlier step's
            // value.
            if (byteorder::loadLE16(to) == step.when) byteorder::storeLE16(to, step.value);
            break;
        }
    }
}

void applyFieldPlanBackwards(FieldPlan plan, const uint8_t* destination, uint8_t* source) {
    for (const FieldStep& step : plan) {
        const uint8_t* to = destination + step.to;
        uint8_t* from = source + step.from;
        switch (step.op) {
        case FieldStep::Op::Copy:
        case FieldStep::Op::Text:
            std::memcpy(from, to, step.length);
            break;
        // Bits outside the mask keep what the buffer already holds, so the caller has to
        // initialise it.
        case FieldStep::Op::Bits:
        case FieldStep::Op::MergeBits:
            *from = static_cast<uint8_t>((*from & ~step.mask) | (*to & step.mask));
            break;
        default:
            break;
        }
    }
}

void writeDefaultRecord(FieldPlan defaults, uint16_t size, uint8_t* destination) {
    std::memset(destination, 0, size);
    // The source is null, so the plan must hold no copy, text or bit step.
    applyFieldPlan(defaults, nullptr, destination);
}
