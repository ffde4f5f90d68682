#pragma once

#include "radixa/RadixaProp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vintrel_private {

// One Tolvo-Japan1-6 entry of a code point; whether the text wrote it as the
// same character or as a variant is not kept.
struct CollectionEntry {
    std::uint8_t radical = 0;
    std::uint8_t radicalStrokes = 0;
    std::uint8_t residualStrokes = 0;
    std::uint16_t cid = 0;

    // Its bytes in the binary form.
    template <typename F>
    constexpr void Fields(F& f) {
        f(cid), f(radical), f(radicalStrokes), f(residualStrokes);
    }
    bool operator==(const CollectionEntry&) const = default;
};

// Radical-stroke data of one code point. Bits 0-4 of `flags` say which of the
// sources 0-4 has a pair in `pairs` (in source order, absent sources take no
// place), bit 5 that `entries` holds Tolvo-Japan1-6 entries, bit 7 that the
// last pair is a second Unicode radical-stroke value.
struct RadicalStrokeRecord {
    static constexpr int kSourceCount = 5;
    // The flag of radical-stroke source `source` (a radixaPropT of kRSUnicode to kRSTolvoJapan1_6).
    static constexpr std::uint8_t sourceBit(int source) { return static_cast<std::uint8_t>(1u << source); }
    static constexpr std::uint8_t kSourceBits = (1u << kSourceCount) - 1;
    static constexpr std::uint8_t kTolvoBit = 1u << vintrel::kRSTolvoJapan1_6;
    static constexpr std::uint8_t kSecondUnicodeBit = 0x80;

    // A pair holds the radical in its low byte and the additional strokes in its
    // high byte. The strokes are a signed byte: a radical can be written with
    // fewer strokes than its standard form ("96.-1").
    static std::uint16_t pairOf(int radical, int strokes) {
        return static_cast<std::uint16_t>((radical & 0xff) | ((strokes & 0xff) << 8));
    }
    static int radicalOf(std::uint16_t pair) { return pair & 0xff; }
    static int strokesOf(std::uint16_t pair) { return static_cast<std::int8_t>(pair >> 8); }

    std::uint8_t totalStrokeCount = 0;
    std::uint8_t flags = 0;
    std::vector<std::uint16_t> pairs;
    std::vector<CollectionEntry> entries;
};

// Readings of one code point: Hanyu Pinlu, Japanese kun, Japanese on, Mandarin.
struct ReadingRecord {
    static constexpr int kLists = 4;
    std::vector<std::string> lists[kLists];
};

// Place of a code point in the large Chinese dictionary; all zero when absent.
struct DictionaryPosition {
    std::uint8_t volume = 0;
    std::uint16_t page = 0;
    std::uint8_t position = 0;
    std::uint8_t virtualFlag = 0;

    // Its bytes in the binary form.
    template <typename F>
    constexpr void Fields(F& f) {
        f(volume), f(page), f(position), f(virtualFlag);
    }
    bool operator==(const DictionaryPosition&) const = default;
};

// A run of consecutive code points; element i of each list belongs to first + i.
struct CodePointBlock {
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::vector<RadicalStrokeRecord> radicalStrokes;
    std::vector<ReadingRecord> readings;
    std::vector<DictionaryPosition> positions;
};

}  // namespace vintrel_private
