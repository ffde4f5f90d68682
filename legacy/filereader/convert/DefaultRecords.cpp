/*
 * Holds the starting contents of the publication and TSRK records as plans of literals and writes
 * them out on request. Each writer hands its plan and the record's full size to
 * writeDefaultRecord, which zeroes the record first, so zero bytes need no step. The buffer must
 * have room for the whole record. A conversion has to call a writer before its own steps, since
 * the writer overwrites everything there.
 */
#include "convert/DefaultRecords.h"

#include "convert/FieldPlan.h"

namespace {

using namespace std::string_view_literals;
using field::fill;
using field::set;
using field::u16;

// The leader texts, cut to eight characters but the last.
constexpr FieldStep kCanonicalPublication[] = {
    set(80, "Display"sv),
    set(336, "Display"sv),
    set(592, "None"sv),
    set(1290, "Contents"sv),
    set(1322, "/94/116/"sv),
    u16(1330, 1),
    u16(1332, 1),
    u16(1334, 1),
    set(1338, "Index"sv),
    set(1372, "/32/32/0"sv),
    set(1380, "/44/94/6"sv),
    set(1388, "/59/94/6"sv),
    set(1396, "/94/61/0"sv),
    set(1404, "/46/94/62/0"sv),
    set(2360, "  ..--__"sv),
};

// The same texts where the 6.5 English layout keeps them. The dotted text is
// placed where the English-to-canonical conversion takes canonical 2360 from.
constexpr FieldStep k7EPublication[] = {
    set(78, "Display"sv),
    set(334, "Display"sv),
    set(590, "None"sv),
    set(1268, "Contents"sv),
    set(1300, "/94/116/"sv),
    u16(1308, 1),
    u16(1310, 1),
    u16(1312, 1),
    set(1314, "Index"sv),
    set(1348, "/32/32/0"sv),
    set(1356, "/44/94/6"sv),
    set(1364, "/59/94/6"sv),
    set(1372, "/94/61/0"sv),
    set(1380, "/46/94/62/0"sv),
    set(2336, "  ..--__"sv),
};

// Bytes 4 to 261 are the embedded drawing object, so 224, 234 and 250 here are that object's bytes
// 220, 230 and 246.
constexpr FieldStep kEnglishTSRK[] = {
    set(5, "\x03"sv),   set(18, "\x01\x02"sv), fill(30, 35, 0xFF), set(224, "\xFF\xFF\xFF\xFF\x64"sv),
    set(234, "\x01"sv), fill(250, 257, 0xFF),
};

constexpr FieldStep kJapaneseTSRK[] = {
    set(5, "\x03"sv),
    set(8, "\x03"sv),
    set(18, "\x01\x02"sv),
    fill(30, 35, 0xFF),
    set(224, "\xFF\xFF\xFF\xFF\x64"sv),
    fill(234, 237, 0xFF),
    fill(250, 257, 0xFF),
};

// A source size of 0 makes fits reject any step that reads a source. These plans must have none,
// because they run with a null source.
static_assert(field::fits(kCanonicalPublication, 0, kCanonicalPublicationSize));
static_assert(field::fits(k7EPublication, 0, k7EPublicationSize));
static_assert(field::fits(kEnglishTSRK, 0, kTSRKSize) && field::fits(kJapaneseTSRK, 0, kTSRKSize));

}  // namespace

void writeCanonicalPublicationDefault(uint8_t* record) {
    writeDefaultRecord(kCanonicalPublication, kCanonicalPublicationSize, record);
}

void write7EPublicationDefault(uint8_t* record) {
    writeDefaultRecord(k7EPublication, k7EPublicationSize, record);
}

void writeTSRKDefault(uint8_t* record, bool japanese) {
    // The two arrays differ in length and so in type; wrapping each in a FieldPlan gives the
    // conditional one common type.
    writeDefaultRecord(japanese ? FieldPlan(kJapaneseTSRK) : FieldPlan(kEnglishTSRK), kTSRKSize, record);
}
