/*
 * Translates stored codes into other numbers: mapped looks a code up in a pair table and gives the
 * caller's fallback when it is not listed, while case and position are picked from bits by
 * priority.
 */
#include "kttables/KTEnumerations.h"

#include <iterator>

namespace kttables {

namespace {

struct CodePair {
    int32_t code;
    int32_t value;
};

// The 64-bit code holds signed and unsigned callers alike, so a script code of 0xFFFFFFFF stays
// 4294967295 and cannot match as -1.
template <size_t N>
int32_t mapped(const CodePair (&pairs)[N], int64_t code, int32_t otherwise) {
    for (const CodePair& pair : pairs)
        if (pair.code == code) return pair.value;
    return otherwise;
}

constexpr CodePair kVerticalAlignments[] = {{1, 1}, {2, 0}, {3, 2}, {4, 3}};
constexpr CodePair kParagraphAlignments[] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}};
constexpr CodePair kColourModels[] = {{0, 23}, {1, 0}, {2, 1}, {3, 6}, {5, 7}};
constexpr CodePair kColourTypes[] = {{0, 0}, {1, 1}, {4, 2}};
constexpr CodePair kWritingScripts[] = {{0, 0}, {1, 1},  {2, 2}, {3, 25}, {4, 3},   {5, 4},
                                        {6, 5}, {7, 21}, {8, 7}, {9, 29}, {10, 29}, {11, 6}};

}  // namespace

int32_t verticalAlignment(int32_t code) { return mapped(kVerticalAlignments, code, 1); }
int32_t paragraphAlignment(int32_t code) { return mapped(kParagraphAlignments, code, 0); }
int32_t colourModel(int32_t code) { return mapped(kColourModels, code, 0); }
int32_t colourType(int32_t code) { return mapped(kColourTypes, code, 1); }
int32_t writingScript(uint32_t code) { return mapped(kWritingScripts, code, 32); }

// Bit 0x2 wins over 0x1, so 3 gives 1.
int32_t characterCase(uint8_t bits) {
    if (bits & 0x2) return 1;
    return bits & 0x1 ? 2 : 0;
}

// Bit 0x4 wins over 0x8, so 0xC gives 3.
int32_t characterPosition(uint8_t bits) {
    if (bits & 0x4) return 3;
    return bits & 0x8 ? 1 : 0;
}

}  // namespace kttables
