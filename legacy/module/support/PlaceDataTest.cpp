/*
 * Checks the Place Data readers against documents built in memory, from well-formed tables to
 * randomly damaged ones. A case wraps a payload with placeBlock and placeTable, puts the table in
 * a PictureDocument and opens it before calling a reader. The document must stay alive during the
 * call, since the readers reach it through the shared support and not through an argument. The
 * last test also compares counts of live memory blocks to show that nothing is left allocated.
 */
#include "PictureTesting.h"

#include "RecordFields.h"
#include "support/TestDepth.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/PlaceData.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using picture_testing::Bytes;
using picture_testing::Link;
using picture_testing::linkRecord;
using picture_testing::PictureDocument;
using picture_testing::placeBlock;
using picture_testing::placeTable;
using recovery_testing::MemoryTSReader;

namespace {

// The first byte table of a document, TID 2; later tables are reached by adding to it.
constexpr uint16_t kPlace = picture_testing::kFirstByteTable;

// Frees the block a reader returned, also when a failed ASSERT leaves the test early.
struct OwnedBlock {
    uint8_t* bytes;
    ~OwnedBlock() { tsmodule::freeBlock(bytes); }
};

// Starting at 0x40 keeps the short payloads used here free of zeros, so a copied payload cannot be
// mistaken for an untouched, zeroed buffer.
Bytes counting(uint32_t size) {
    Bytes bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0x40 + i);
    return bytes;
}

// `answer` and `copied` are separate because an empty table answers 1 without copying anything.
struct PlaceCase {
    const char* name;
    Bytes table;
    uint32_t expected;
    uint16_t answer;
    bool copied;
};

}  // namespace

TEST(PlaceData, ReadsThePayloadOnlyWhenTheTableHoldsIt) {
    const Bytes payload = counting(12);
    Bytes nonZeroWord = placeTable(placeBlock(payload, 12));
    nonZeroWord[8] = 1;
    Bytes outside = placeTable(placeBlock(payload, 12));
    outside[10 + 12] = 0xF0;  // the payload offset points past the block
    // Trailing bytes let the larger reading of a length fit as well: it is
    // used, so a payload past the smaller one is found.
    Bytes roomy = placeTable(placeBlock(payload, 12), true);
    // The 28-byte block has its length stored swapped, so it reads as 0x1C00, or 7168. Growing the
    // table from 38 to 7206 bytes makes that reading fit, as 7168 is no more than 7206 - 11.
    roomy.resize(roomy.size() + 0x1C00, 0);
    // Offset 28 is where the smaller reading's block would end, so the payload is found just when
    // the larger reading is used.
    roomy[10 + 12] = 28;
    std::copy(payload.begin(), payload.end(), roomy.begin() + 10 + 28);
    const PlaceCase cases[] = {
        {"as stored", placeTable(placeBlock(payload, 12)), 12, 1, true},
        {"length byte-swapped", placeTable(placeBlock(payload, 12), true), 12, 1, true},
        {"larger reading that fits", roomy, 12, 1, true},
        {"other expected length", placeTable(placeBlock(payload, 12)), 26, 0, false},
        {"word at 8 not zero", nonZeroWord, 12, 0, false},
        {"payload outside the block", outside, 12, 0, false},
        {"shorter than its head", Bytes{0, 0, 0, 0, 0, 0}, 12, 0, false},
        {"empty table", Bytes{}, 12, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No link records are needed, because GetPlaceData is handed the record directly.
        PictureDocument document({}, {c.table});
        document.open();
        Link link;
        link.placeDataTid = kPlace;
        uint8_t out[32] = {};
        // Starts true so that the check below proves the reader clears it, even for tables it
        // rejects.
        bool bigEndian = true;
        EXPECT_EQ(GetPlaceData(linkRecord(link).data(), out, c.expected, bigEndian), c.answer);
        EXPECT_FALSE(bigEndian);
        EXPECT_EQ(std::memcmp(out, payload.data(), payload.size()) == 0, c.copied);
    }
}

TEST(PlaceData, AMissingTableRaisesAndAMacBlockIsBigEndian) {
    PictureDocument document({}, {placeTable(placeBlock(counting(12), 12, true))});
    document.open();
    Link link;
    link.placeDataTid = kPlace;
    uint8_t out[12] = {};
    bool bigEndian = false;
    EXPECT_EQ(GetPlaceData(linkRecord(link).data(), out, 12, bigEndian), 1);
    EXPECT_TRUE(bigEndian);
    // The payload's bytes arrive as stored: a big-endian block is reported through the flag, and
    // swapping is left to the caller.
    EXPECT_EQ(out[0], 0x40);
    // The document has no table 40. Failing to get a table's size raises, unlike a malformed
    // table, which answers 0.
    link.placeDataTid = 40;
    EXPECT_THROW(GetPlaceData(linkRecord(link).data(), out, 12, bigEndian), TS65FailedRead);
}

TEST(PlaceData, PdfOptionsComeInHostOrderWithTheirFlagsReordered) {
    // Big-endian words 0x0102, flags 0xA001 (bits 15, 13 and 0), 0x0304,
    // 0x0506, 0x0708, then the two characters.
    const Bytes mac = {0x01, 0x02, 0xA0, 0x01, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 'x', 'y'};
    // The same words in little-endian order, except for flags of 0x0005, which must come back
    // unchanged because a Windows block is not reordered.
    const Bytes win = {0x02, 0x01, 0x05, 0x00, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 'x', 'y'};
    Link pdf;
    pdf.kind = 8;
    pdf.placeDataTid = kPlace;
    Link windows = pdf;
    windows.rid = 2;
    windows.placeDataTid = kPlace + 1;
    // Points at the same valid table as the first link, so its null answer can come only from its
    // kind.
    Link movie = pdf;
    movie.rid = 3;
    movie.kind = 6;
    PictureDocument document({linkRecord(pdf), linkRecord(windows), linkRecord(movie)},
                             {placeTable(placeBlock(mac, 12, true)), placeTable(placeBlock(win, 12))});
    document.open();
    for (const uint32_t rid : {1u, 2u}) {
        SCOPED_TRACE(rid);
        OwnedBlock options{GetPdfLinkData(rid)};
        ASSERT_NE(options.bytes, nullptr);
        EXPECT_EQ(record_fields::u16(options.bytes, 0), 0x0102);
        // Bits 0 to 12 move up by three; 15, 14 and 13 become 0, 1 and 2.
        EXPECT_EQ(record_fields::u16(options.bytes, 2), rid == 1 ? 0x000D : 0x0005);
        EXPECT_EQ(record_fields::u16(options.bytes, 4), 0x0304);
        EXPECT_EQ(record_fields::u16(options.bytes, 8), 0x0708);
        EXPECT_EQ(options.bytes[10], 'x');
    }
    // A link of another kind gives null, while a rid with no record raises.
    EXPECT_EQ(GetPdfLinkData(3), nullptr);
    EXPECT_THROW(GetPdfLinkData(9), TS65FailedRead);
}

TEST(PlaceData, MovieOptionsNeedTheirMarkAndComeInHostOrder) {
    // Builds the 26-byte movie options with the mark at 0, the time at 18 and the scale at 22.
    auto movieBlock = [](const char* mark, bool mac) {
        Bytes payload(26, 0);
        std::memcpy(payload.data(), mark, 13);
        const uint32_t time = 45, scale = 30;
        for (int i = 0; i < 4; ++i) {
            // Byte i, counted from the least significant, goes to 3 - i in a big-endian block, so
            // 45 is stored there as 00 00 00 2D.
            payload[18 + (mac ? 3 - i : i)] = static_cast<uint8_t>(time >> (8 * i));
            payload[22 + (mac ? 3 - i : i)] = static_cast<uint8_t>(scale >> (8 * i));
        }
        return placeTable(placeBlock(payload, 12, mac));
    };
    std::vector<Bytes> links;
    for (uint32_t rid = 1; rid <= 3; ++rid) {
        Link link;
        link.rid = rid;
        link.kind = 6;
        // Links 1 to 3 use tables 2 to 4, in the order the document lists them below.
        link.placeDataTid = static_cast<uint16_t>(kPlace + rid - 1);
        links.push_back(linkRecord(link));
    }
    // The third mark differs in a single digit, which is enough for the reader to refuse it.
    PictureDocument document(links, {movieBlock("QTF071395WIN", false), movieBlock("QTF071395MAC", true),
                                     movieBlock("QTF071396WIN", false)});
    document.open();
    for (const uint32_t rid : {1u, 2u}) {
        SCOPED_TRACE(rid);
        OwnedBlock options{GetQTLinkData(rid)};
        ASSERT_NE(options.bytes, nullptr);
        EXPECT_EQ(record_fields::u32(options.bytes, 18), 45u);
        EXPECT_EQ(record_fields::u32(options.bytes, 22), 30u);
    }
    // The table itself is well formed, so the null comes from the mark.
    EXPECT_EQ(GetQTLinkData(3), nullptr);
}

namespace {

// Lays out a link type payload: two zero bytes, the kind at 2 and the code or filter name from 4.
// Its offset and length sit at 8 in the block, where GetLinkFileType looks, and not at 12. With
// `mac` the kind is big-endian, but the bytes of `rest` keep their order.
Bytes linkType(uint16_t kind, const Bytes& rest, bool mac = false) {
    Bytes payload{0, 0, static_cast<uint8_t>(mac ? kind >> 8 : kind), static_cast<uint8_t>(mac ? kind : kind >> 8)};
    // Room first: where the insert must grow the block, GCC 12 takes its copy of
    // the four bytes for a read past their end (-Warray-bounds).
    payload.reserve(payload.size() + rest.size());
    payload.insert(payload.end(), rest.begin(), rest.end());
    return placeTable(placeBlock(payload, 8, mac));
}

// Leaves out the closing zero, so cases that need one in the payload spell out their bytes.
Bytes text(const char* characters) { return Bytes(characters, characters + std::strlen(characters)); }

}  // namespace

TEST(LinkFileType, ClassifiesCodesAndFilterNames) {
    struct Case {
        const char* name;
        Bytes table;
        uint32_t number;
    };
    // The case over 16 bytes carries a known code, but its 4 + 16 = 20 bytes exceed the limit and
    // give 0. The filter names cover both endings, a zero byte and the end of the payload.
    const Case cases[] = {
        {"JPEG code", linkType(2, text("JPEG")), 4},
        {"JPG code", linkType(3, Bytes{'J', 'P', 'G', 0}), 4},
        {"PNG code", linkType(2, text(".PNG")), 7},
        {"metafile code", linkType(3, text("WMFI")), 1},
        {"code on big-endian platform", linkType(2, text("TIFF"), true), 9},
        {"unknown code", linkType(2, text("ABCD")), 0},
        {"filter name", linkType(1, Bytes{'T', 'E', 'K', 'I', 'M', 'P', '.', 0}), 16},
        {"filter name to the end", linkType(1, text("WMFIMP.")), 1},
        {"unknown filter", linkType(1, text("XYZIMP.")), 0},
        {"other kind", linkType(4, text("JPEG")), 0},
        {"payload over 16 bytes", linkType(2, text("JPEG............")), 0},
        {"empty table", Bytes{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureDocument document({}, {c.table});
        document.open();
        // Kind 6 has no fixed answer, so the table decides the number.
        EXPECT_EQ(GetLinkFileType(kPlace, 6), c.number);
    }
}

TEST(LinkFileType, SomeKindsAnswerWithoutReading) {
    PictureDocument document({}, {linkType(2, text("JPEG"))});
    document.open();
    const auto calls = document.reader().calls();
    // The table holds a JPEG code, which would give 4, and an unchanged TableInfo count shows that
    // the answers below came without looking at it.
    const uint32_t before = calls->of(MemoryTSReader::Call::TableInfo);
    EXPECT_EQ(GetLinkFileType(kPlace, 15), 8u);
    EXPECT_EQ(GetLinkFileType(kPlace, 8), 3u);
    EXPECT_EQ(GetLinkFileType(kPlace, 9), 3u);
    EXPECT_EQ(GetLinkFileType(0xFFFF, 6), 0u);
    EXPECT_EQ(calls->of(MemoryTSReader::Call::TableInfo), before);
    // Comes after the count check because this call does go to the file; the missing table's
    // exception becomes 0.
    EXPECT_EQ(GetLinkFileType(40, 6), 0u);
}

namespace {

// Mostly well-formed tables with words anywhere, lengths up to 0xFFFF and
// payload offsets pointing anywhere.
Bytes randomPlaceTable(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes payload(std::uniform_int_distribution<size_t>(0, 40)(random));
    for (auto& b : payload) b = static_cast<uint8_t>(byte(random));
    Bytes table = placeTable(placeBlock(payload, random() % 2 ? 8 : 12, random() % 2), random() % 2);
    // Overwrites up to three bytes anywhere in the table, so the head, the tag, the offset and the
    // length can all be hit.
    for (int damage = random() % 4; damage > 0; --damage)
        table[std::uniform_int_distribution<size_t>(0, table.size() - 1)(random)] = static_cast<uint8_t>(byte(random));
    // Cuts the table to between half and all of its size. The smallest table built is 26 bytes, so
    // at least 13 remain.
    table.resize(std::uniform_int_distribution<size_t>(table.size() / 2, table.size())(random));
    return table;
}

}  // namespace

TEST(PlaceData, RandomTablesAndLinksEndCleanly) {
    // A fixed seed makes a failing round repeatable with the same build.
    std::mt19937 random(59);
    // The file interface keeps one record buffer once a record is read.
    uint32_t live = 0;
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round < kRounds; ++round) {
        Link link;
        link.kind = static_cast<int16_t>(random() % 2 ? 8 : random() % 12);
        // Three links in four point at the damaged table; the others name a TID from 0 to 5, which
        // may be another table or none.
        link.placeDataTid = static_cast<uint16_t>(random() % 4 ? kPlace : random() % 6);
        Bytes record = linkRecord(link);
        // Damage stays within the first 332 bytes, so the rid behind them survives and the record
        // can still be found.
        for (int i = 0; i < 8; ++i) record[random() % 332] = static_cast<uint8_t>(random());
        record_fields::setU32(record.data(), 332, 1);
        {
            // The inner scope ends the document before memory is counted. Its second table is all
            // 0xFF, so it is empty, too short or refused for its word at 8.
            PictureDocument document({record}, {randomPlaceTable(random), Bytes(random() % 64, 0xFF)});
            document.open();
            try {
                // Rid 2 has no record, so about half the rounds raise here and skip the movie
                // call. When the second call raises instead, the first block is still freed.
                OwnedBlock pdf{GetPdfLinkData(1 + random() % 2)};
                OwnedBlock movie{GetQTLinkData(1)};
            } catch (const Exception&) {
            }
            // Stands outside the try because GetLinkFileType turns read failures into 0 itself.
            GetLinkFileType(static_cast<uint16_t>(random() % 5), static_cast<uint16_t>(random() % 16));
        }
        // The first round sets the baseline, since one buffer stays allocated after it; a later
        // round that leaves a block behind fails at once and prints its number.
        if (round == 0) live = mvhost::MemoryLiveBlocks();
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), live) << round;
    }
}
