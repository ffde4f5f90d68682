/*
 * Holds the type, creator and extension of each legacy file kind and decides which version words
 * count as readable.
 */
#include "tsmodule/LegacyFileTypes.h"

#include <initializer_list>

namespace tsmodule {
namespace {

// Packs the first character highest: "QB65" gives 0x51423635. The array size of 5 admits only
// four-character literals, hence the trailing space in "TSD ".
constexpr uint32_t fourCharacters(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 | static_cast<uint8_t>(code[3]);
}

}  // namespace

const LegacyFileType kLegacyFileTypes[kLegacyFileTypeCount] = {
    {fourCharacters("QB65"), fourCharacters("QK65"), "q65"}, {fourCharacters("QT65"), fourCharacters("QK65"), "u65"},
    {fourCharacters("TSD "), fourCharacters("QDTS"), "tsd"}, {fourCharacters("TST "), fourCharacters("QDTS"), "tst"},
    {fourCharacters("QLT6"), fourCharacters("BRK6"), "tt6"}, {fourCharacters("QLB6"), fourCharacters("BRK6"), "ts6"},
};

uint16_t IsReadableVersion(uint16_t version) {
    // Both byte orders of the Japanese and the English edition's words.
    for (const uint16_t readable : {0x0006, 0x0086, 0x0600, 0x0632, 0x3206, 0x3286, 0x8600, 0x8632}) {
        // Words are compared as stored, with no byte swapping, so 0x0632 and 0x3206 each need
        // their own entry.
        if (version == readable) return 1;
    }
    return 0;
}

}  // namespace tsmodule
