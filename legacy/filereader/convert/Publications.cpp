/*
 * Converts publication records between the three older layouts and the canonical one by applying
 * tables of field steps. A forward conversion writes a default record, lays the layout's plan over
 * it and then redoes five name fields as texts; the 6E path builds a 6.5 English record on the
 * stack and hands it on. The reverse functions clear the target and run the same plans backwards,
 * so a changed offset alters both directions. The functions receive bare pointers, so callers must
 * supply buffers of the full record sizes.
 */
#include "convert/Publications.h"

#include "convert/DefaultRecords.h"
#include "convert/FieldPlan.h"
#include "convert/FormatTails.h"

#include <array>
#include <cstring>

namespace {

using namespace std::string_view_literals;
using field::bits;
using field::copy;
using field::fill;
using field::mergeBits;
using field::replace16;
using field::set;
using field::text;
using field::u16;
using field::zero;

constexpr uint16_t k6ESize = 2408;
constexpr uint16_t k6JSize = 2432;

// The three names of 256 bytes and the two of 32 that are copied as texts,
// at `to` in the destination and `shift` bytes lower in the source. They are
// applied after the plain copy that carries them.
consteval std::array<FieldStep, 5> publicationTexts(unsigned to, unsigned shift) {
    // The five fields lie back to back, so the two parameters place them all. The subtraction is
    // unsigned, so `shift` must not exceed `to`.
    return {text(to, to - shift, 256), text(to + 256, to + 256 - shift, 256),
            text(to + 512, to + 512 - shift, 256), text(to + 768, to + 768 - shift, 32),
            text(to + 800, to + 800 - shift, 32)};
}

// With 80 and 2 the destinations are 80, 336, 592, 848 and 880, read from 78, 334, 590, 846 and
// 878.
constexpr auto k7ETexts = publicationTexts(80, 2);
// The shift is 0 because this table targets the 6.5 English record, where the names still start at
// 78; the move to 80 happens in the second stage.
constexpr auto k6ETexts = publicationTexts(78, 0);
constexpr auto k6JTexts = publicationTexts(80, 0);

// The distance between destination and source grows with each insertion: 2 after bytes 28-29, 10
// after the character tail at 990, 22 after the paragraph tail at 1078 and 24 after 1336-1337.
// Later steps keep 24, so source 2332 lands at 2356, where the replacement must follow the copy
// that brings the word in.
constexpr FieldStep k7EToCanonical[] = {
    copy(0, 27, 0, 27),
    fill(28, 29, 0xFF),
    copy(30, 916, 28, 914),
    bits(917, 915, 0x1F),
    copy(918, 989, 916, 987),
    set(990, format_tails::kCharacter),
    copy(998, 1077, 988, 1067),
    set(1078, format_tails::kParagraph),
    copy(1090, 1335, 1068, 1313),
    zero(1336, 1337),
    copy(1338, 2305, 1314, 2281),
    bits(2306, 2282, 0x1F),
    zero(2307, 2307),
    copy(2308, 2333, 2284, 2309),
    zero(2334, 2337),
    bits(2338, 2314, 0x7F),
    zero(2339, 2339),
    copy(2340, 2341, 2316, 2317),
    zero(2342, 2345),
    copy(2346, 2451, 2322, 2427),
    replace16(2356, 5, 6),
    bits(2452, 2428, 0x07),
    zero(2453, 2453),
    copy(2454, 2463, 2430, 2439),
    zero(2464, 2473),
};

// Into the 6.5 English layout, over its default record. The text at 1296 is
// copied within its sixteen bytes and no further.
constexpr FieldStep k6ETo7E[] = {
    copy(0, 935, 0, 935),
    bits(915, 915, 0x0F, 0x10),
    set(927, "\x01"sv),
    zero(936, 939),
    copy(940, 1251, 936, 1247),
    zero(1252, 1261),
    copy(1262, 1283, 1258, 1279),
    zero(1284, 1299),
    text(1300, 1296, 16),
    copy(1346, 1414, 1342, 1410),
    copy(1416, 2249, 1412, 2245),
    zero(2250, 2274),
    u16(2250, 240),
    u16(2252, 240),
    u16(2254, 240),
    u16(2256, 240),
    u16(2260, 240),
    u16(2268, 240),
    copy(2275, 2275, 2271, 2271),
    set(2277, "\x01"sv),
    bits(2282, 2254, 0x1F),
    zero(2283, 2283),
    copy(2284, 2309, 2256, 2281),
    set(2314, "\x0E"sv),
    set(2316, "\x14"sv),
    copy(2322, 2419, 2286, 2383),
    fill(2420, 2423, 0xFF),
    copy(2424, 2427, 2388, 2391),
    bits(2428, 2392, 0x07),
    set(2430, "\x01"sv),
    fill(2434, 2439, 0xFF),
};

// Canonical 2446-2447, bits 4-7 of 2452, 2453 and 2464-2473 would come from
// beyond the source record and keep the default.
constexpr FieldStep k6JToCanonical[] = {
    copy(0, 916, 0, 916),
    bits(917, 917, 0x0F, 0x10),
    copy(918, 928, 918, 928),
    set(929, "\x01"sv),
    copy(930, 937, 930, 937),
    zero(938, 941),
    copy(942, 2305, 938, 2301),
    bits(2306, 2278, 0x1F),
    mergeBits(2306, 2302, 0xE0),
    copy(2307, 2307, 2303, 2303),
    copy(2308, 2333, 2280, 2305),
    copy(2334, 2345, 2330, 2341),
    copy(2346, 2443, 2310, 2407),
    fill(2444, 2445, 0xFF),
    copy(2448, 2451, 2412, 2415),
    mergeBits(2452, 2416, 0x0F),
    set(2454, "\x01\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF"sv),
};

// Source size comes first, destination size second. The conversions get no lengths at run time, so
// the plans are checked against the record sizes here.
static_assert(field::fits(k7EToCanonical, k7EPublicationSize, kCanonicalPublicationSize) &&
              field::fits(k7ETexts, k7EPublicationSize, kCanonicalPublicationSize));
static_assert(field::fits(k6ETo7E, k6ESize, k7EPublicationSize) &&
              field::fits(k6ETexts, k6ESize, k7EPublicationSize));
static_assert(field::fits(k6JToCanonical, k6JSize, kCanonicalPublicationSize) &&
              field::fits(k6JTexts, k6JSize, kCanonicalPublicationSize));

}  // namespace

void convert7EPublication(const uint8_t* source, uint8_t* destination) {
    writeCanonicalPublicationDefault(destination);
    applyFieldPlan(k7EToCanonical, source, destination);
    // Must follow the plan: its raw copy of 30-916 covers these fields and would bring back
    // whatever follows a terminator.
    applyFieldPlan(k7ETexts, source, destination);
}

// A 6E word at 2296 goes to 2332 in the intermediate record, and a 5 there ends as 6 at canonical
// 2356.
void convert6EPublication(const uint8_t* source, uint8_t* destination) {
    uint8_t english65[k7EPublicationSize];
    write7EPublicationDefault(english65);
    applyFieldPlan(k6ETo7E, source, english65);
    applyFieldPlan(k6ETexts, source, english65);
    // Comes last because it reads the finished intermediate record, names included.
    convert7EPublication(english65, destination);
}

// The default has to be in place before the plan, since the merge at 2452 replaces four bits and
// leaves the others as it finds them.
void convert6JPublication(const uint8_t* source, uint8_t* destination) {
    writeCanonicalPublicationDefault(destination);
    applyFieldPlan(k6JToCanonical, source, destination);
    applyFieldPlan(k6JTexts, source, destination);
}

void unconvert7EPublication(const uint8_t* canonical, uint8_t* source) {
    // Some source bytes, such as 2440-2449, are named by no step and stay 0.
    std::memset(source, 0, k7EPublicationSize);
    applyFieldPlanBackwards(k7EToCanonical, canonical, source);
}

void unconvert6EPublication(const uint8_t* canonical, uint8_t* source) {
    uint8_t english65[k7EPublicationSize];
    // Fills the whole intermediate record, which is uninitialised until then.
    unconvert7EPublication(canonical, english65);
    std::memset(source, 0, k6ESize);
    applyFieldPlanBackwards(k6ETo7E, english65, source);
    applyFieldPlanBackwards(k6ETexts, english65, source);
}

void unconvert6JPublication(const uint8_t* canonical, uint8_t* source) {
    std::memset(source, 0, k6JSize);
    applyFieldPlanBackwards(k6JToCanonical, canonical, source);
    applyFieldPlanBackwards(k6JTexts, canonical, source);
}
