/*
 * Builds at compile time one conversion map per source layout, giving for each table class the
 * source size, the canonical size and the function that converts one record. sizeMap starts every
 * class at its canonical size with no function, meaning a plain copy, and the listed rows then
 * replace those where the layout differs. The row for class n sits at index n - 4.
 */
#include "convert/LayoutConverters.h"

#include "convert/DrawingObjects.h"
#include "convert/EnglishFormatRecords.h"
#include "convert/Publications.h"

#include <array>
#include <initializer_list>

namespace {

constexpr unsigned kFirstClass = 4;

// The canonical record size of every class from 4 to 52.
constexpr uint16_t kCanonicalSizes[] = {
    104, 472, 22, 52,   1,   16, 1,  92,  164, 1,   1,  1,  332, 4,  294, 94, 354,  // 4-20
    210, 298, 38, 2474, 258, 40, 24, 38,  1,   294, 62, 14, 28,  26, 20,  1,  562,  // 21-37
    310, 22,  26, 1,    162, 1,  31, 524, 1,   508, 64, 46, 64,  72, 34,            // 38-52
};
// Sizes are found by position, so a missing or extra entry would shift every later class; the
// count of 49 guards against that.
static_assert(std::size(kCanonicalSizes) == 52 - kFirstClass + 1);

// A map whose every class keeps its canonical size and is copied, but for the
// rows given.
template <unsigned kLastClass>
consteval std::array<ClassConversion, kLastClass - kFirstClass + 1>
sizeMap(std::initializer_list<ClassConversion> changed) {
    std::array<ClassConversion, kLastClass - kFirstClass + 1> rows{};
    for (unsigned tableClass = kFirstClass; tableClass <= kLastClass; ++tableClass) {
        const uint16_t size = kCanonicalSizes[tableClass - kFirstClass];
        rows[tableClass - kFirstClass] = {static_cast<uint8_t>(tableClass), size, size};
    }
    // Because this runs only at compile time, at() turns a row outside the layout's classes into a
    // build error. A class below 4 wraps to a huge index and fails as well.
    for (const ClassConversion& row : changed) rows.at(row.tableClass - kFirstClass) = row;
    return rows;
}

// Records are copied only where both sides have the same size.
constexpr bool sound(ConversionMap map) {
    // A source size of 0 is exempt, as in {49, 0, 46}. A row {42, 1, 162} without a function would
    // be rejected.
    for (const ClassConversion& row : map)
        if (row.sourceSize != 0 && row.sourceSize != row.canonicalSize && !row.convert) return false;
    return true;
}

// A map row's function takes just source and destination, so these four wrappers fix the edition
// flag.
void english6TSRK(const uint8_t* source, uint8_t* destination) { convertTSRK(source, destination, false); }
void japanese6TSRK(const uint8_t* source, uint8_t* destination) { convertTSRK(source, destination, true); }
void english6DrawingObject(const uint8_t* source, uint8_t* destination) {
    convertDrawingObject(source, destination, false);
}
void japanese6DrawingObject(const uint8_t* source, uint8_t* destination) {
    convertDrawingObject(source, destination, true);
}

// Class 42 needs a row although it is only copied, because the table's 162 would otherwise stand
// as its size.
constexpr auto k6ERows = sizeMap<TS6ELayout::kLastClass>({
    {11, 80, 92, &convertParagraphFormatRun},
    {18, 172, 294, &english6TSRK},
    {20, 334, 354, &convertParagraphStyle},
    {22, 278, 298, &convertClass22},
    {24, 2408, 2474, &convert6EPublication},
    {25, 136, 258, &english6DrawingObject},
    {26, 36, 40, &convertStory},
    {28, 30, 38, &convertCharacterFormatRun},
    {42, 1, 1},
    {49, 0, 46},
});

// The last field of classes 49 to 51 is one number higher: their sizes 64, 72 and 34 are those of
// canonical classes 50, 51 and 52. Classes 11, 20, 22, 26 and 28 have no row, so they are copied
// at canonical size.
constexpr auto k6JRows = sizeMap<TS6JLayout::kLastClass>({
    {18, 172, 294, &japanese6TSRK},
    {24, 2432, 2474, &convert6JPublication},
    {25, 136, 258, &japanese6DrawingObject},
    {42, 1, 1},
    {49, 64, 64, nullptr, 50},
    {50, 72, 72, nullptr, 51},
    {51, 34, 34, nullptr, 52},
});

// Classes 18 and 25 have no row, so unlike in version 6 they are copied, at 294 and 258 bytes.
constexpr auto k7ERows = sizeMap<TS7ELayout::kLastClass>({
    {11, 80, 92, &convertParagraphFormatRun},
    {20, 334, 354, &convertParagraphStyle},
    {22, 278, 298, &convertClass22},
    {24, 2450, 2474, &convert7EPublication},
    {26, 36, 40, &convertStory},
    {28, 30, 38, &convertCharacterFormatRun},
    {50, 0, 64},
});

static_assert(sound(k6ERows) && sound(k6JRows) && sound(k7ERows));

}  // namespace

const ConversionMap TS6ELayout::kMap{k6ERows};
const ConversionMap TS6JLayout::kMap{k6JRows};
const ConversionMap TS7ELayout::kMap{k7ERows};
