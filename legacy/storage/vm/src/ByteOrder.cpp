// Byte-order functions for records written on machines of the other order.
#include "brkvm/BRKVM32CJK.h"

namespace {

// Reverses each group of width bytes. A destination above an overlapping
// source is walked from the end so that no group is overwritten before it is
// read.
void reverseGroups(const void* source, void* destination, uint16_t count, unsigned width) {
    const auto* from = static_cast<const unsigned char*>(source);
    auto* to = static_cast<unsigned char*>(destination);
    const unsigned groups = count / width;
    const bool backwards = to > from && to < from + count;
    for (unsigned n = 0; n < groups; ++n) {
        const unsigned group = backwards ? groups - 1 - n : n;
        unsigned char bytes[4];
        for (unsigned i = 0; i < width; ++i) bytes[i] = from[group * width + i];
        for (unsigned i = 0; i < width; ++i) to[group * width + i] = bytes[width - 1 - i];
    }
}

uint8_t reverseBits(uint8_t value) {
    uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (value & (1u << bit)) reversed |= static_cast<uint8_t>(0x80u >> bit);
    }
    return reversed;
}

}  // namespace

extern "C" {

void VMAPI swapb(const void* source, void* destination, uint16_t count) {
    reverseGroups(source, destination, count, 2);
}

void VMAPI swapw(const void* source, void* destination, uint16_t count) {
    reverseGroups(source, destination, count, 4);
}

void VMAPI SwapBitField(uint16_t* field) {
    if (!field) return;
    // Swapping the bytes and then reversing all 16 bits leaves each byte in
    // place with its bits in the other order.
    const uint8_t low = reverseBits(static_cast<uint8_t>(*field & 0xFF));
    const uint8_t high = reverseBits(static_cast<uint8_t>(*field >> 8));
    *field = static_cast<uint16_t>((high << 8) | low);
}

}  // extern "C"
