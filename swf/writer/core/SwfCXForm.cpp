/*
 * Holds the multiply and add terms of a colour transform and writes them as a bit-packed record.
 * Each setter marks its group as present and recomputes one bit width shared by all terms, which
 * Write then puts in front of them.
 */
#include "swf/SwfCXForm.h"

#include "FieldWidth.h"
#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"

#include <algorithm>
#include <initializer_list>

namespace swf {

void SwfCXForm::setTerms(int16_t Term::*part, int16_t red, int16_t green, int16_t blue, int16_t alpha) {
    redTerm.*part = red;
    greenTerm.*part = green;
    blueTerm.*part = blue;
    alphaTerm.*part = alpha;
    hasAlpha = true;
    updateBitCount();
}

void SwfCXForm::SetMultiply(int16_t red, int16_t green, int16_t blue, int16_t alpha) {
    // Set before setTerms, because updateBitCount looks only at groups marked as present.
    hasMultTerms = true;
    setTerms(&Term::multiplier, red, green, blue, alpha);
}

void SwfCXForm::SetAdd(int16_t red, int16_t green, int16_t blue, int16_t alpha) {
    hasAddTerms = true;
    setTerms(&Term::addend, red, green, blue, alpha);
}

void SwfCXForm::updateBitCount() {
    uint32_t largest = 0;
    for (const Term* term : {&redTerm, &greenTerm, &blueTerm, &alphaTerm}) {
        if (hasMultTerms) largest = std::max(largest, Magnitude(term->multiplier));
        if (hasAddTerms) largest = std::max(largest, Magnitude(term->addend));
    }
    bitCount = static_cast<uint8_t>(SignedBitCount(largest));
}

void SwfCXForm::Write(SwfBitWriter& writer) {
    // The width goes into a 4-bit field that ends at 15, while a term of 32767 takes 16 bits with
    // its sign.
    CheckedWidth(bitCount, 4, "A colour transform term needs more than 15 bits.", this);
    writer.BeginBits();
    writer.WriteBits(1, hasAddTerms);
    writer.WriteBits(1, hasMultTerms);
    writer.WriteBits(4, bitCount);
    auto writeTerms = [&](int16_t Term::*part) {
        for (const Term* term : {&redTerm, &greenTerm, &blueTerm}) {
            // The cast extends the sign and WriteBits keeps the low bits: -3 in 5 bits becomes
            // 11101.
            writer.WriteBits(bitCount, static_cast<uint32_t>(term->*part));
        }
        if (hasAlpha) writer.WriteBits(bitCount, static_cast<uint32_t>(alphaTerm.*part));
    };
    // The add flag comes first in the header, but the multiply terms come first in the data.
    if (hasMultTerms) writeTerms(&Term::multiplier);
    if (hasAddTerms) writeTerms(&Term::addend);
    writer.FlushBits();
}

}  // namespace swf
