/*
 * Builds, byte by byte, the record a test expects for a given source record. An Expected starts
 * from a zeroed or default record and is filled by chained calls, so a later call replaces what an
 * earlier one wrote, and bytes no call touches keep their starting value. It keeps the source by
 * reference, so the source must outlive the chain. Drawing objects are also built on their own and
 * copied into TSRK records, and the 6E publication is first brought to the 6.5 layout and then
 * takes the 7E path.
 */
#include "ExpectedRecords.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace convert_testing {

Bytes patterned(size_t size, unsigned seed) {
    Bytes bytes(size);
    // The remainder runs from 0 to 254, so values run from 1 to 255 and then wrap: with seed 0,
    // offset 254 holds 255 and offset 255 holds 1.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i + seed) % 255 + 1);
    return bytes;
}

// Both ends are inclusive: take(20, 39, 16) copies source bytes 16 to 35. The at() calls throw
// when either record is too short, so a wrong offset ends the test instead of reading past the
// end.
Expected& Expected::take(unsigned first, unsigned last, unsigned from) {
    for (unsigned at = first; at <= last; ++at) bytes.at(at) = source_.at(from + at - first);
    return *this;
}

// Copies up to the first zero and clears the rest of the field, so leftovers behind a terminator
// are not expected: 41 00 42 becomes 41 00 00. Once ended, the source is no longer read.
Expected& Expected::text(unsigned at, unsigned from, unsigned length) {
    bool ended = false;
    for (unsigned i = 0; i < length; ++i) {
        ended = ended || source_.at(from + i) == 0;
        bytes.at(at + i) = ended ? 0 : source_.at(from + i);
    }
    return *this;
}

Expected& Expected::put(unsigned at, std::initializer_list<uint8_t> values) {
    for (uint8_t value : values) bytes.at(at++) = value;
    return *this;
}

Expected& Expected::run(unsigned first, unsigned last, uint8_t value) {
    for (unsigned at = first; at <= last; ++at) bytes.at(at) = value;
    return *this;
}

Expected& Expected::word(unsigned at, uint16_t value) {
    // Low byte first: 240 is written as F0 00.
    return put(at, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
}

Expected& Expected::bits(unsigned at, unsigned from, uint8_t mask, uint8_t value) {
    // The whole target byte is replaced; bits outside the mask come from value, not from what the
    // target held before.
    bytes.at(at) = static_cast<uint8_t>((source_.at(from) & mask) | value);
    return *this;
}

namespace {

void putText(Bytes& bytes, unsigned at, const std::string& text) {
    std::copy(text.begin(), text.end(), bytes.begin() + at);
}

// The offsets are parameters because both layouts hold the same texts at different places. No
// terminators are written, as the record is zeroed beforehand.
Bytes publicationDefault(size_t size, unsigned names, unsigned contents, unsigned index, unsigned dotted) {
    Bytes bytes(size, 0);
    putText(bytes, names, "Display");
    putText(bytes, names + 256, "Display");
    putText(bytes, names + 512, "None");
    putText(bytes, contents, "Contents");
    putText(bytes, contents + 32, "/94/116/");
    // These follow directly on the eight characters written at contents + 32. With contents at
    // 1290 they are bytes 1330, 1332 and 1334.
    for (unsigned i = 0; i < 3; ++i) bytes[contents + 40 + 2 * i] = 1;
    putText(bytes, index, "Index");
    putText(bytes, index + 34, "/32/32/0/44/94/6/59/94/6/94/61/0/46/94/62/0");
    putText(bytes, dotted, "  ..--__");
    return bytes;
}

constexpr uint8_t kFF = 0xFF;

}  // namespace

Bytes canonicalPublicationDefault() { return publicationDefault(2474, 80, 1290, 1338, 2360); }
Bytes english65PublicationDefault() { return publicationDefault(2450, 78, 1268, 1314, 2336); }

Bytes tsrkDefault(bool japanese) {
    Bytes bytes(294, 0);
    bytes[5] = 0x03;
    bytes[18] = 0x01;
    bytes[19] = 0x02;
    // The end of each fill is exclusive, so this sets bytes 30 to 35, unlike run(), which includes
    // its last offset.
    std::fill(&bytes[30], &bytes[36], kFF);
    std::fill(&bytes[224], &bytes[228], kFF);
    bytes[228] = 0x64;
    if (japanese) {
        bytes[8] = 0x03;
        std::fill(&bytes[234], &bytes[238], kFF);
    } else {
        bytes[234] = 0x01;
    }
    std::fill(&bytes[250], &bytes[258], kFF);
    return bytes;
}

Bytes expectedParagraphFormatRun(const Bytes& source) {
    return Expected(Bytes(92), source).take(0, 79, 0).put(80, {0xFD, 0xFF, 0x03, 0x00}).bytes;
}

Bytes expectedCharacterFormatRun(const Bytes& source) {
    return Expected(Bytes(38), source).take(0, 29, 0).put(30, {1}).bytes;
}

Bytes expectedStory(const Bytes& source) {
    // Four FF bytes are inserted at 16, so the rest of the source moves up by four and its byte 35
    // lands at 39.
    return Expected(Bytes(40), source).take(0, 15, 0).run(16, 19, kFF).take(20, 39, 16).bytes;
}

Bytes expectedParagraphStyle(const Bytes& source) {
    // Byte 1 is left out and stays 0. Twelve bytes are inserted at 246 and eight more at 288, so
    // the source offset lags by 12 and then by 20: target 296 comes from 276.
    return Expected(Bytes(354), source)
        .take(0, 0, 0)
        .take(2, 245, 2)
        .put(246, {0xFD, 0xFF, 0x03})
        .take(258, 287, 246)
        .put(288, {1})
        .take(296, 353, 276)
        .bytes;
}

Bytes expectedClass22(const Bytes& source) {
    return Expected(Bytes(298), source)
        .take(0, 243, 0)
        .put(244, {0xFD, 0xFF, 0x03})
        .take(256, 285, 244)
        .put(286, {1})
        .take(294, 297, 274)
        .bytes;
}

// The tail from 220 on is the same for every kind; the switch on the first source byte then fills
// the part before it. Bytes no case writes stay 0. The source needs at least 136 bytes.
Bytes expectedDrawingObject(const Bytes& source, bool japanese) {
    Expected e(Bytes(258), source);
    e.take(0, 0, 0)
        .run(220, 223, kFF)
        .take(224, 229, 122)
        .put(230, {1})
        .run(246, 253, kFF)
        .take(254, 257, 132);
    switch (source.at(0)) {
    case 1:
        if (japanese)
            e.take(1, 65, 1).run(66, 71, kFF);
        else
            e.take(1, 53, 1).run(54, 59, kFF);
        break;
    case 2:
    case 6:
    case 9:
    case 10:
    case 15:
        e.take(1, 50, 1).take(52, 115, 52);
        break;
    case 3:
        e.take(1, 115, 1);
        break;
    case 4:
    case 5:
        e.take(1, 115, 1).run(154, 171, kFF).run(174, 183, kFF).run(186, 189, kFF);
        break;
    case 11:
        e.take(1, 50, 1).take(52, 61, 52).run(76, 79, kFF);
        break;
    case 12:
        e.take(1, 56, 1).put(57, {kFF}).take(58, 65, 58);
        for (unsigned at : {70, 72, 74, 76}) e.word(at, 240);
        e.run(174, 191, kFF).run(194, 203, kFF).run(206, 209, kFF).word(218, 8);
        if (japanese) e.put(82, {1});
        break;
    case 14:
        e.take(1, 45, 1);
        break;
    default:
        // The top three bits are kept and the low five become 0x10: 0x45 gives 0x50.
        e.take(2, 31, 2).bits(1, 1, 0xE0, 0x10);
        break;
    }
    return e.bytes;
}

Bytes expectedTSRK(const Bytes& source, bool japanese) {
    Expected e(tsrkDefault(japanese), source);
    e.take(0, 2, 0).put(3, {0}).take(262, 293, 140);
    const uint8_t kind = source.at(4);
    // Other kinds keep the defaults in bytes 4 to 261, the kind byte included. For these kinds the
    // 258-byte object replaces that whole span, so no default survives there.
    if (kind >= 2 && kind <= 13) {
        const Bytes object = expectedDrawingObject(Bytes(source.begin() + 4, source.begin() + 140), japanese);
        std::copy(object.begin(), object.end(), e.bytes.begin() + 4);
    }
    return e.bytes;
}

// Insertions of 2, 8, 12 and 2 bytes make the source offset lag by 2, 10, 22 and finally 24. The
// writes cover all 2474 bytes, so nothing of the default record remains.
Bytes expected7EPublication(const Bytes& source) {
    Expected e(canonicalPublicationDefault(), source);
    e.take(0, 27, 0).run(28, 29, kFF).take(30, 916, 28);
    // Must follow the take above, which copied these fields whole; this pass clears what lies
    // behind each terminator.
    for (unsigned at : {80, 336, 592}) e.text(at, at - 2, 256);
    for (unsigned at : {848, 880}) e.text(at, at - 2, 32);
    e.bits(917, 915, 0x1F)
        .take(918, 989, 916)
        .put(990, {1, 0, 0, 0, 0, 0, 0, 0})
        .take(998, 1077, 988)
        .put(1078, {0xFD, 0xFF, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        .take(1090, 1335, 1068)
        .put(1336, {0, 0})
        .take(1338, 2305, 1314)
        .bits(2306, 2282, 0x1F)
        .put(2307, {0})
        .take(2308, 2333, 2284)
        .run(2334, 2337, 0)
        .bits(2338, 2314, 0x7F)
        .put(2339, {0})
        .take(2340, 2341, 2316)
        .run(2342, 2345, 0)
        .take(2346, 2451, 2322);
    // Tests the converted record, after source bytes 2332 and 2333 have been copied here: the word
    // 5 becomes 6, and other values stay.
    if (e.bytes[2356] == 5 && e.bytes[2357] == 0) e.bytes[2356] = 6;
    e.bits(2452, 2428, 0x07).put(2453, {0}).take(2454, 2463, 2430).run(2464, 2473, 0);
    return e.bytes;
}

// The first step of the version-6 English record: to the 6.5 English layout.
Bytes english6To65(const Bytes& source) {
    Expected e(english65PublicationDefault(), source);
    e.take(0, 935, 0);
    for (unsigned at : {78, 334, 590}) e.text(at, at, 256);
    for (unsigned at : {846, 878}) e.text(at, at, 32);
    // The 0x10 set here survives the 7E step, whose mask for this byte is 0x1F.
    e.bits(915, 915, 0x0F, 0x10)
        .put(927, {1})
        .run(936, 939, 0)
        .take(940, 1251, 936)
        .run(1252, 1261, 0)
        .take(1262, 1283, 1258)
        .run(1284, 1299, 0)
        .text(1300, 1296, 16)
        .take(1346, 1414, 1342)
        .take(1416, 2249, 1412)
        .run(2250, 2274, 0);
    // Has to come after the run that zeroes 2250 to 2274, or these words would be lost.
    for (unsigned at : {2250, 2252, 2254, 2256, 2260, 2268}) e.word(at, 240);
    e.take(2275, 2275, 2271)
        .put(2277, {1})
        .bits(2282, 2254, 0x1F)
        .put(2283, {0})
        .take(2284, 2309, 2256)
        .put(2314, {0x0E})
        .put(2316, {0x14})
        .take(2322, 2419, 2286)
        .run(2420, 2423, kFF)
        .take(2424, 2427, 2388)
        .bits(2428, 2392, 0x07)
        .put(2430, {1})
        .run(2434, 2439, kFF);
    return e.bytes;
}

Bytes expected6EPublication(const Bytes& source) { return expected7EPublication(english6To65(source)); }

// Goes straight to the canonical layout. The source order is not kept near the end: target 2307
// comes from 2303, but 2308 from 2280.
Bytes expected6JPublication(const Bytes& source) {
    Expected e(canonicalPublicationDefault(), source);
    e.take(0, 916, 0);
    for (unsigned at : {80, 336, 592}) e.text(at, at, 256);
    for (unsigned at : {848, 880}) e.text(at, at, 32);
    e.bits(917, 917, 0x0F, 0x10)
        .take(918, 928, 918)
        .put(929, {1})
        .take(930, 937, 930)
        .run(938, 941, 0)
        .take(942, 2305, 938)
        .take(2307, 2307, 2303)
        .take(2308, 2333, 2280)
        .take(2334, 2345, 2330)
        .take(2346, 2443, 2310)
        .run(2444, 2445, kFF)
        .take(2448, 2451, 2412)
        .put(2454, {1, 0, 0, 0, kFF, kFF, kFF, kFF, kFF, kFF});
    // Joins two source bytes, which bits() cannot do: low five bits from 2278, top three from
    // 2302. 0x5A and 0xA1 give 0xBA.
    e.bytes[2306] = static_cast<uint8_t>((source.at(2278) & 0x1F) | (source.at(2302) & 0xE0));
    e.bytes[2452] = static_cast<uint8_t>((e.bytes[2452] & 0xF0) | (source.at(2416) & 0x0F));
    return e.bytes;
}

}  // namespace convert_testing
