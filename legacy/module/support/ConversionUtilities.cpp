/*
 * Provides small helpers for the conversion: byte swaps, rounding, tolerant comparison, a code
 * mapping, page-size snapping and caret-escape decoding. They keep no state between calls and work
 * on their arguments. SnapPageSize also depends on the shared support, which it acquires and
 * releases within the call to learn whether the document is Japanese.
 */
#include "tsmodule/ConversionUtilities.h"

#include "tsmodule/TS65Support.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Used by the comparison helpers and by the page-size checks alike.
constexpr double kTolerance = 1e-8;
// In points, for each side of the page.
constexpr double kSnapDistance = 3.6;

struct PaperSize {
    double height;
    double width;
};

// Portrait (height, width) in points, in the order they are tried; a later
// match wins over an earlier one.
constexpr PaperSize kPaperSizes[] = {
    {792, 612},                      // US Letter
    {1008, 612},                     // US Legal
    {841.889763778, 595.275590551},  // ISO A4
    {708.661417323, 498.897637795},  // ISO B5
    {1224, 792},                     // Tabloid
    {612, 504},                      // 8.5 by 7 inches
    {1190.5511811, 841.889763778},   // ISO A3
    {612, 396},                      // 8.5 by 5.5 inches
    {595.275590551, 419.527559055},  // ISO A5
    {419.527559055, 297.637795275},  // ISO A6
    {515.905511811, 362.834645669},  // JIS B6
    {1459.84251968, 1031.81102362},  // JIS B3
    {1031.81102362, 728.503937008},  // JIS B4
};
// An index into kPaperSizes: entries added or moved ahead of ISO B5 must change it too.
constexpr size_t kISOB5 = 3;
constexpr PaperSize kJISB5 = {728.503937008, 515.905511811};

// Both ends are left out, and the tolerance pulls them in: a side of 795.5 is near 792, one of
// 795.6 is not.
bool nearSize(double candidate, double size) {
    return candidate > size - kSnapDistance + kTolerance && candidate < size + kSnapDistance - kTolerance;
}

bool isJapaneseDocument() {
    TS65Support* support = AcquireTS65Support();
    const bool japanese = support->GetJapaneseFlag() != 0;
    ReleaseTS65Support();
    return japanese;
}

// The byte a caret escape stands for, by the character after the caret.
uint8_t escapedByte(uint8_t c) {
    switch (c) {
    case 't':
    case 'T':
        return 0x09;
    case 'p':
    case 'P':
        return 0x0D;
    case 'n':
    case 'N':
        return 0x0A;
    case 'm':
    case 'M':
        return 0x14;
    case '>':
        return 0x13;
    case '<':
        return 0x12;
    case 's':
    case 'S':
        return 0x11;
    case '-':
        return 0x1F;
    case '~':
        return 0x0F;
    case '/':
        return 0x03;
    case '#':
    case '3':
        return 0x18;
    case '+':
    case '8':
    case '*':
        return 0x95;
    case '=':
    case 'd':
    case 'D':
        return 0x96;
    case '_':
    case 'e':
    case 'E':
        return 0x97;
    case '(':
    case 'l':
    case 'L':
    case '{':
        return 0x93;
    case ')':
    case '}':
        return 0x94;
    case '[':
        return 0x91;
    case ']':
        return 0x92;
    case '2':
        return 0xA9;
    case 'r':
    case 'R':
        return 0xAE;
    case '6':
        return 0xA7;
    case '7':
        return 0xB6;
    default:
        break;
    }
    // These codes are a second spelling of some escapes: 0x04 gives 0x95, as '8' does above. A
    // character in neither switch stands for itself, so a doubled caret yields one caret.
    switch (c) {
    case 0x04:
        return 0x95;
    case 0x05:
        return 0x96;
    case 0x06:
        return 0x97;
    case 0x09:
        return 0x09;
    case 0x0A:
        return 0x93;
    case 0x0B:
        return 0x94;
    case 0x0D:
        return 0x0D;
    case 0x0E:
        return 0x0A;
    case 0x0F:
        return 0x03;
    case 0x10:
        return 0x0F;
    case 0x18:
        return 0x18;
    case 0x19:
        return 0x14;
    case 0x1A:
        return 0x13;
    case 0x1B:
        return 0x12;
    case 0x1F:
        return 0x1F;
    case 0xA0:
        return 0x11;
    default:
        return c;
    }
}

}  // namespace

void SwapBytes16(void* bytes) {
    auto* b = static_cast<uint8_t*>(bytes);
    std::swap(b[0], b[1]);
}

void SwapBytes32(void* bytes) {
    auto* b = static_cast<uint8_t*>(bytes);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
}

// Swaps whatever the host's byte order, so the result is a native value on a little-endian
// machine: 0x1234 becomes 0x3412. Null is ignored.
void FromBigEndian16(uint16_t* value) {
    if (value != nullptr) SwapBytes16(value);
}

void FromBigEndian32(uint32_t* value) {
    if (value != nullptr) SwapBytes32(value);
}

// Clamps to the signed 32-bit range, then truncates toward zero; a negative value with a fraction
// needs one less, so -1.5 becomes trunc(-2.5), which is -2. NaN comes out as 2147483647, because
// fmin answers its other argument.
double FloorValue(double value) {
    const double clamped = std::fmax(std::fmin(value, 2147483647.0), -2147483648.0);
    const double whole = std::trunc(clamped);
    return clamped < 0 && whole != clamped ? std::trunc(clamped - 1) : whole;
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
double RoundValue(double value) { return FloorValue(value + 0.5); }

bool RealEquals(MVReal real, double value) { return std::fabs(real - value) < kTolerance; }

bool IsLessTolerant(double p, double q) { return p < q - kTolerance; }

bool IsGreaterTolerant(double p, double q) { return p > q + kTolerance; }

uint32_t MapLayoutCode(const uint16_t* code) {
    switch (*code) {
    case 0:
        return 5;
    case 2:
        return 3;
    case 3:
        return 9;
    case 4:
        return 4;
    case 5:
        return 0;
    case 6:
        return 7;
    // Code 1 ends here too, with every code that has no case.
    default:
        return 2;
    }
}

void SnapPageSize(MVReal& height, MVReal& width) {
    // A square page counts as portrait.
    const bool landscape = width > height + kTolerance;
    const bool japanese = isJapaneseDocument();
    // A match overwrites height and width while the loop goes on, so later papers are compared
    // with the size as it came in. Otherwise a page could move on from one paper to the next.
    const double inHeight = height;
    const double inWidth = width;
    for (size_t i = 0; i < std::size(kPaperSizes); ++i) {
        // JIS B5 takes the place of ISO B5 in a Japanese document, so a page of 708 by 499 keeps
        // its size there.
        PaperSize paper = i == kISOB5 && japanese ? kJISB5 : kPaperSizes[i];
        if (landscape) std::swap(paper.height, paper.width);
        if (nearSize(paper.height, inHeight) && nearSize(paper.width, inWidth)) {
            height = paper.height;
            width = paper.width;
        }
    }
}

// The size counts the terminator, so at most size - 1 bytes of text are written and the rest is
// cut. A size of 0 leaves `out` untouched.
uint16_t DecodeCaretEscapes(const char* text, char* out, uint16_t size) {
    if (size == 0) return 1;
    uint32_t written = 0;
    for (const char* p = text; *p != '\0' && written + 1 < size; ++p) {
        const auto c = static_cast<uint8_t>(*p);
        if (c != '^') {
            out[written++] = *p;
            continue;
        }
        // A caret at the end has nothing to escape and is dropped.
        if (p[1] == '\0') break;
        ++p;
        // The unsigned cast lets 0xA0 reach its case where char is signed.
        out[written++] = static_cast<char>(escapedByte(static_cast<uint8_t>(*p)));
    }
    out[written] = '\0';
    return 1;
}
