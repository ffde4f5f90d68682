/*
 * Checks the swap plans against a second model: applyRow reads the text rows of kRows, swaps a
 * copy of the patterned records in its own way, and the dispatcher must leave the same bytes.
 * Those rows hold only the fixed fields, so patterned sets the selector bytes to choices that run
 * no variant, and separate tests set the selectors to run chosen variants. The tests in the unswap
 * namespace go the other way through unswapRecords: what it undoes must swap to the same bytes
 * again, and it must refuse records that no swap can leave.
 */
#include "convert/SwapDispatchers.h"
#include "convert/SwapPlans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Dispatcher = uint16_t(__cdecl*)(uint32_t, void*, uint32_t, uint32_t);

struct Layout {
    const char* name;
    Dispatcher dispatcher;
    // Stated here apart from the plan tables, so that a class the tables wrongly accept or leave
    // out shows up as a difference.
    uint8_t lastClass;
};

const Layout kLayouts[] = {
    {"6E", &SwapDispatcher6E, 48},
    {"6J", &SwapDispatcher6J, 51},
    {"7E", &SwapDispatcher7E, 49},
    {"7J", &SwapDispatcher7J, 52},
};

// The rows of the swap tables as written down for the format, with the
// variant parts left out: the patterned records below pick the kinds and
// values that have none. `@25 4` runs the layout's class-25 row at byte 4.
struct Row {
    const char* layout;
    uint8_t tableClass;
    // Also the distance from one record to the next when the dispatcher gets several.
    uint16_t recordSize;
    // Steps parted by semicolons: a mark, a byte or an inclusive byte range, and for B the field
    // widths from the top bit down. A single number means one field, so `L 468` covers bytes 468
    // to 471. For W4 the second number is where the last word starts, not where it ends.
    const char* plan;
};

// Only 7J is listed in full; the other layouts list the rows where they differ, and rowOf takes
// the rest from 7J. From class 49 on the 6J numbers run one behind: its rows 49, 50 and 51 equal
// the 7J rows 50, 51 and 52, so a number there must not fall through to 7J.
const Row kRows[] = {
    {"7J", 5, 472, "R 0-1; W 2-7; L 8-15; W 16-439; L 444-463; L 468"},
    {"7J", 6, 22, "W 8; L 10; W 14-17; L 18"},
    {"7J", 7, 52, "W 0-45; L 48"},
    {"7J", 9, 16, "W 0; B 2 3/1/1/3; B 3 1/1/1/5; B 4 1/1/1/1/1/3; W 6-15"},
    {"7J", 11, 92, "W 0; L 6; W 10-37; W 40-45; L 48; W 52-63; L 66; W 70-91"},
    {"7J", 12, 164, "W4 0-160"},
    {"7J", 16, 332, "L 292-303; B 304 4/1/1/1/1; B 305 1/3/4; W 306-317; R 320; B 321 2/1/1/4; W 326; L 328"},
    {"7J", 17, 4, "L 0"},
    {"7J", 18, 294, "W 0; @25 4; L 262; W 266; @40 268"},
    {"7J", 19, 94, "W 66; R 86; W 88-91"},
    {"7J", 20, 354,
     "R 0-1; W4 2-166; L 172; W 176-203; W 206-211; L 214; W 218-229; L 232; W 236-271; W 274-289; L "
     "328-335; W 336; L 338-353"},
    {"7J", 21, 210,
     "R 32; B 33 2/2/1/1/1/1; R 34; W 36; W 88-103; C 104; W 116; L 118; W 122; L 124; W 128; L 130; W 134; "
     "L 136; W 140; L 142; W 146; L 148; W 152; L 154; W 158; L 160; W 164; L 170; W 174-183; W 204"},
    {"7J", 24, 2474,
     "R 0-1; W 2-21; L 22; W 26-35; L 36-43; W 44-55; L 56-79; W 912-915; R 916-917; W 918-927; L 930-941; L "
     "944; W 950-957; R 958; B 959 1/1/6; W 960-973; W 976-991; W 998; L 1004; W 1008-1035; W 1038-1043; L "
     "1046; W 1050-1061; L 1064; W 1068-1091; W4 1094-1250; W 1256-1267; W 1284-1289; W 1330-1337; W 1370; R "
     "1420-1423; W 1424-1433; R 2220-2221; W 2222-2233; L 2234-2241; W 2242-2253; W 2256; L 2258-2297; R "
     "2306-2307; L 2308-2315; W 2316-2333; L 2334; R 2338-2339; W 2340; L 2346; W 2350-2359; L 2424-2431; W "
     "2432; Z 2434-2441; W 2442-2447; W 2450; R 2452-2453; L 2454; W 2458-2463"},
    {"7J", 25, 258, "R 1-3; W 4; L 6-13; W 16-27; L 28; R 218; R 219; L 220; W 224; L 226-257"},
    {"7J", 26, 40, "W 0-19; L 20; R 24; B 25 1/1/6; L 26; W 32-35; L 36"},
    {"7J", 27, 24, "W 0-5; L 6; W 10-17; R 18-19; L 20"},
    {"7J", 28, 38, "W 0-13; W 16-31"},
    {"7J", 30, 294, "R 0-1"},
    {"7J", 31, 62, "R 0-1; W 2-5; L 58"},
    {"7J", 32, 14, "L 0-7; R 8-9; L 10"},
    {"7J", 33, 28, "W 0; L 24"},
    {"7J", 37, 562, "W 298-557; L 558"},
    {"7J", 40, 26, "L 0-7; W 8; L 10-25"},
    {"7J", 44, 31, "W 1; L 3; L 23-30"},
    {"7J", 45, 524, "R 0-5; W 6-15; L 516"},
    {"7J", 47, 508, "W 32-35; R 36-37; W 38-43; L 44-51; W 52-475; L 480-499; L 504"},
    {"7J", 48, 64, "R 52-53; W 54-59; L 60"},
    {"7J", 49, 46, "R 32-33; W 34; L 42"},
    {"7J", 50, 64, "W 0-5; W 46-49; R 50; B 51 1/7; W 52-61"},
    {"7J", 51, 72, "W 64-71"},
    {"7J", 52, 34, "W 0-3; W 10-17; L 20-31; W 32"},
    {"6E", 5, 472, "R 0-1; W 2-7; L 8-15; W 16-443; L 444-463; L 468"},
    {"6E", 11, 80, "W 0; L 6; W 10-37; W 40-45; L 48; W 52-63; L 66; W 70-79"},
    {"6E", 18, 172, "W 0; @25 4; L 140; W 144; @40 146"},
    {"6E", 20, 334,
     "R 0-1; W4 2-166; L 172; W 176-203; W 206-211; L 214; W 218-229; L 232; W 236-259; W 262-275; L "
     "308-315; W 316; L 318-333"},
    {"6E", 21, 210,
     "R 32; B 33 2/2/1/1/1/1; R 34; W 36; W 88-103; C 104; W 116; L 118; W 122; L 124; W 128; L 130; W 134; "
     "L 136; W 140; L 142; W 146; L 148; W 152; L 154; W 158; L 160; W 164; L 170; W 174-183; W 204; C 108; "
     "L 206"},
    {"6E", 24, 2408,
     "R 0-1; W 2-21; L 22; W 26-33; L 34-41; W 42-53; L 54-77; W 910-913; R 914-915; W 916-925; L 928-935; L "
     "938; W 944-951; R 952; B 953 1/7; W 954-967; W 970-985; L 990; W 994-1021; W 1024-1029; L 1032; W "
     "1036-1047; L 1050; W 1054-1065; W4 1068-1224; W 1230-1241; W 1258-1263; W 1304-1309; W 1342; R "
     "1392-1395; W 1396-1405; R 2192-2193; W 2194-2205; L 2206-2213; W 2214-2225; W 2228; L 2230-2253; R "
     "2254-2255; L 2256-2263; W 2264-2281; L 2282-2289; W 2290-2299; L 2364-2371; W 2372; Z 2374-2381; W "
     "2382-2387; W 2390; R 2392-2393"},
    {"6E", 25, 136, "R 1-3; W 4; L 6-13; W 16-27; L 28; W 116; L 118; W 122; L 124; L 132"},
    {"6E", 26, 36, "W 0-15; L 16; R 20; B 21 1/7; L 22; W 26-31; L 32"},
    {"6E", 28, 30, "W 0-13; W 16-29"},
    {"6E", 45, 524, "R 0-5; W 6-15"},
    {"6E", 47, 508, "W 32-35; R 36-37; W 38-43; L 44-51; W 52-479; L 480-499; L 504"},
    {"6J", 5, 472, "R 0-1; W 2-7; L 8-15; W 16-443; L 444-463; L 468"},
    {"6J", 18, 172, "W 0; @25 4; L 140; W 144; @40 146"},
    {"6J", 21, 210,
     "R 32; B 33 2/2/1/1/1/1; R 34; W 36; W 88-103; C 104; W 116; L 118; W 122; L 124; W 128; L 130; W 134; "
     "L 136; W 140; L 142; W 146; L 148; W 152; L 154; W 158; L 160; W 164; L 170; W 174-183; W 204; C 108; "
     "L 206"},
    {"6J", 24, 2432,
     "R 0-1; W 2-21; L 22; W 26-35; L 36-43; W 44-55; L 56-79; W 912-915; R 916-917; W 918-927; L 930-937; L "
     "940; W 946-953; R 954; B 955 1/7; W 956-969; W 972-987; W 994; L 1000; W 1004-1031; W 1034-1039; L "
     "1042; W 1046-1057; L 1060; W 1064-1087; W4 1090-1246; W 1252-1263; W 1280-1285; W 1326-1331; W 1366; R "
     "1416-1419; W 1420-1429; R 2216-2217; W 2218-2229; L 2230-2237; W 2238-2249; W 2252; L 2254-2277; R "
     "2278-2279; L 2280-2287; W 2288-2305; L 2306-2313; W 2314-2323; L 2388-2395; W 2396; Z 2398-2405; W "
     "2406-2411; W 2414; R 2416-2417"},
    {"6J", 25, 136, "R 1-3; W 4; L 6-13; W 16-27; L 28; W 116; L 118; W 122; L 124; L 132"},
    {"6J", 26, 40, "W 0-19; L 20; R 24; B 25 1/7; L 26; W 32-35; L 36"},
    {"6J", 45, 524, "R 0-5; W 6-15"},
    {"6J", 47, 508, "W 32-35; R 36-37; W 38-43; L 44-51; W 52-479; L 480-499; L 504"},
    {"6J", 49, 64, "W 0-5; W 46-49; R 50; B 51 1/7; W 52-61"},
    {"6J", 50, 72, "W 64-71"},
    {"6J", 51, 34, "W 0-3; W 10-17; L 20-31; W 32"},
    {"7E", 11, 80, "W 0; L 6; W 10-37; W 40-45; L 48; W 52-63; L 66; W 70-79"},
    {"7E", 20, 334,
     "R 0-1; W4 2-166; L 172; W 176-203; W 206-211; L 214; W 218-229; L 232; W 236-259; W 262-275; L "
     "308-315; W 316; L 318-333"},
    {"7E", 24, 2450,
     "R 0-1; W 2-21; L 22; W 26-33; L 34-41; W 42-53; L 54-77; W 910-913; R 914-915; W 916-925; L 928-939; L "
     "942; W 948-955; R 956; B 957 1/1/6; W 958-971; W 974-989; L 994; W 998-1025; W 1028-1033; L 1036; W "
     "1040-1051; L 1054; W 1058-1069; W4 1072-1228; W 1234-1245; W 1262-1267; W 1308-1313; W 1346; R "
     "1396-1399; W 1400-1409; R 2196-2197; W 2198-2209; L 2210-2217; W 2218-2229; W 2232; L 2234-2273; R "
     "2282-2283; L 2284-2291; W 2292-2309; L 2310; R 2314-2315; W 2316; L 2322; W 2326-2335; L 2400-2407; W "
     "2408; Z 2410-2417; W 2418-2423; W 2426; R 2428-2429; L 2430; W 2434-2439"},
    {"7E", 25, 258, "R 1-3; W 4; L 6-13; W 16-27; L 28; R 218; B 219 1/1/1/2/1/2; L 220; W 224; L 226-257"},
    {"7E", 26, 36, "W 0-15; L 16; R 20; B 21 1/1/6; L 22; W 28-31; L 32"},
    {"7E", 28, 30, "W 0-13; W 16-29"},
};

// Looks for the layout's own row first and the 7J row second. A null result means the class is
// expected to stay untouched. The last class of the layout isn't checked here, so the caller has
// to do that first.
const Row* rowOf(const std::string& layout, unsigned tableClass) {
    for (const Row& row : kRows)
        if (row.layout == layout && row.tableClass == tableClass) return &row;
    if (layout == "6J" && tableClass >= 49) return nullptr;  // its own rows cover them
    // The name is made a std::string because comparing two char pointers would compare addresses
    // instead of text.
    for (const Row& row : kRows)
        if (std::string(row.layout) == "7J" && row.tableClass == tableClass) return &row;
    return nullptr;
}

// A copy apart from the one the plans use, so that a mistake there can't hide in the expected
// bytes. Bit 1 goes to bit 6: 0x02 becomes 0x40.
uint8_t reversed(uint8_t byte) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit)) out |= static_cast<uint8_t>(0x80 >> bit);
    return out;
}

// The model the test holds of each mark, independent of the plans' data.
void applyRow(const std::string& layout, const std::string& plan, uint8_t* record) {
    std::stringstream steps(plan);
    std::string step;
    while (std::getline(steps, step, ';')) {
        std::stringstream words(step);
        std::string mark, range, widths;
        // The stream skips the blank after each semicolon, and `widths` stays empty for the marks
        // that have none.
        words >> mark >> range >> widths;
        // stoul stops at the dash, so `16-439` gives 16 here and the part behind the dash gives
        // 439 below.
        unsigned from = std::stoul(range);
        const size_t dash = range.find('-');
        // 0 stands for a single number. This works because no range can end at byte 0, and the
        // loops below test it before they subtract, since 0 - 1 would wrap to a huge unsigned end.
        unsigned to = dash == std::string::npos ? 0 : std::stoul(range.substr(dash + 1));
        if (mark == "W") {
            // The last start is one byte before the end: `W 16-439` swaps the words at 16, 18 and
            // so on up to 438.
            for (unsigned at = from; at <= (to ? to - 1 : from); at += 2)
                std::swap(record[at], record[at + 1]);
        } else if (mark == "W4") {
            // `W4 0-160` swaps 41 words, the last at bytes 160 and 161, and passes over the two
            // bytes between one word and the next.
            for (unsigned at = from; at <= to; at += 4) std::swap(record[at], record[at + 1]);
        } else if (mark == "L") {
            // A long needs three more bytes behind its start, so `L 8-15` swaps those at 8 and 12
            // and stops.
            for (unsigned at = from; at <= (to ? to - 3 : from); at += 4) {
                std::swap(record[at], record[at + 3]);
                std::swap(record[at + 1], record[at + 2]);
            }
        } else if (mark == "R") {
            for (unsigned at = from; at <= (to ? to : from); ++at) record[at] = reversed(record[at]);
        } else if (mark == "Z") {
            for (unsigned at = from; at <= to; ++at) record[at] = 0;
        } else if (mark == "C") {
            // The order matters: the second component has to leave from + 2 before the third is
            // written there. Bytes 10 20 30 40 50 60 become 10 30 50 0 50 60, with the last two
            // left as they were.
            record[from + 1] = record[from + 2];
            record[from + 2] = record[from + 4];
            record[from + 3] = 0;
        } else if (mark == "B") {
            // Fields from the top of the source byte go to the bottom, in order.
            std::vector<unsigned> list;
            std::stringstream parts(widths);
            std::string part;
            while (std::getline(parts, part, '/')) list.push_back(std::stoul(part));
            const uint8_t source = record[from];
            uint8_t out = 0;
            unsigned top = 8, bottom = 0;
            for (unsigned width : list) {
                // The widths may add up to no more than 8, or `top - width` would wrap. With
                // 3/1/1/3 the byte 0xA1 splits into 5, 0, 0 and 1; the 5 goes to bits 0-2 and the
                // 1 to bits 5-7, which gives 0x25.
                const unsigned field = (source >> (top - width)) & ((1u << width) - 1);
                out = static_cast<uint8_t>(out | field << bottom);
                top -= width;
                bottom += width;
            }
            record[from] = out;
        } else if (mark == "@25" || mark == "@40") {
            // The embedded row comes from the same layout, because its length differs: in 7J the
            // 258 bytes of class 25 at byte 4 end at 262, in 6E its 136 bytes end at 140, and the
            // next field of class 18 starts there.
            const Row* row = rowOf(layout, mark == "@25" ? 25 : 40);
            // A fatal assertion leaves only this call of applyRow, so an outer call still goes on
            // with its later steps. It also needs a function that returns void, which is why the
            // record is changed in place.
            ASSERT_NE(row, nullptr);
            // Offsets in the inner row count from the embedded record: its `L 6-13` at byte 4
            // swaps bytes 10 to 17 of the outer one.
            applyRow(layout, row->plan, record + from);
        } else {
            FAIL() << "unknown mark " << mark;
        }
    }
}

// Distinct bytes, with the selectors set to kinds and values without a variant part.
Bytes patterned(unsigned tableClass, size_t size, unsigned seed) {
    Bytes bytes(size);
    // 37 is odd, so the values repeat only after 256 bytes. Bytes that trade places therefore
    // always differ, and a swap left out can't go unseen; the selectors set below are the
    // exception.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + seed * 101 + tableClass);
    // Ignores an offset past the end, since the size depends on the layout's row.
    auto at = [&](size_t offset, uint8_t value) {
        if (offset < size) bytes[offset] = value;
    };
    switch (tableClass) {
    case 18:
        // Byte 4 is byte 0 of the embedded class-25 record, the kind that case 25 sets directly.
        at(4, 0);
        break;
    case 21:
        // The selector is a word in the source's order, high byte first, so these two bytes read
        // as 7 once swapped.
        at(36, 0), at(37, 7);
        break;
    case 25:
        at(0, 0);
        break;
    case 31:
        // The top bit of the source byte marks the longer part; clearing it keeps that part out.
        bytes[0] &= 0x7F;
        break;
    case 33:
        at(3, 0);
        break;
    case 45:
        // Byte 4 holds the two-bit codes, which the swap renumbers and the row doesn't describe;
        // at 0 they stay 0. The top bit of byte 5 would bring in the optional fields.
        at(4, 0), bytes[5] &= 0x7F;
        break;
    case 49:
        // Reads as 3 once swapped, a value without the longer part, which 27 has.
        at(34, 0), at(35, 3);
        break;
    }
    return bytes;
}

TEST(SwapPlans, EveryClassOfEveryLayoutSwapsAsItsRowSays) {
    // Counts the classes that had a row. Without it, lookups that all came back null would leave
    // the test comparing untouched records and passing.
    int planned = 0;
    for (const Layout& layout : kLayouts) {
        // Runs on past the last class of each layout, where the dispatcher has to leave the
        // records alone.
        for (unsigned tableClass = 4; tableClass <= 60; ++tableClass) {
            if (tableClass == 41) continue;  // swapped once per call, below
            // The last class is checked before the lookup because rowOf would give 7E class 50 the
            // 7J row, although 7E ends at 49.
            const Row* row = tableClass <= layout.lastClass ? rowOf(layout.name, tableClass) : nullptr;
            // A class without a row gets an arbitrary 64 bytes, since nothing in them should
            // change.
            const size_t size = row ? row->recordSize : 64;
            Bytes records = patterned(tableClass, size, 0);
            // A second record with other contents checks the distance between records: a wrong
            // record size would swap the second one at shifted offsets.
            const Bytes second = patterned(tableClass, size, 1);
            records.insert(records.end(), second.begin(), second.end());
            Bytes expected = records;
            if (row) {
                ++planned;
                applyRow(layout.name, row->plan, expected.data());
                applyRow(layout.name, row->plan, expected.data() + size);
            }
            // The last argument is an arbitrary value that must have no effect.
            EXPECT_EQ(layout.dispatcher(tableClass, records.data(), 2, 0x55), 0);
            EXPECT_EQ(records, expected) << layout.name << " class " << tableClass;
        }
    }
    EXPECT_GT(planned, 100);
}

TEST(SwapPlans, ClassComesFromTheLowByteOfTheFirstArgument) {
    Bytes record = patterned(17, 4, 0);
    const Bytes source = record;
    // 0xAB00 | 17 is 0xAB11, whose low byte is 17, the class with a single long at byte 0.
    EXPECT_EQ(SwapDispatcher7J(0xAB00 | 17, record.data(), 1, 0), 0);
    EXPECT_EQ(record, (Bytes{source[3], source[2], source[1], source[0]}));
    // A count of 0 must change nothing. If it did swap, the long would return to the source order
    // and the next check would fail.
    EXPECT_EQ(SwapDispatcher7J(17, record.data(), 0, 0), 0);
    EXPECT_EQ(record, (Bytes{source[3], source[2], source[1], source[0]}));
}

// Works on its own copy of the record, so the caller can compare the result with the source and
// use that source again.
Bytes swappedOnce(Dispatcher dispatcher, unsigned tableClass, Bytes record, uint32_t count = 1) {
    EXPECT_EQ(dispatcher(tableClass, record.data(), count, 0), 0);
    return record;
}

TEST(SwapPlans, SixEnglishClass5KeepsTheGapBeforeItsLastField) {
    Bytes records = patterned(5, 944, 0);
    const Bytes source = records;
    records = swappedOnce(&SwapDispatcher6E, 5, records, 2);
    for (size_t base : {size_t{0}, size_t{472}}) {
        const uint8_t* in = source.data() + base;
        const uint8_t* out = records.data() + base;
        EXPECT_EQ(out[0], reversed(in[0]));
        EXPECT_EQ(out[1], reversed(in[1]));
        // 442 is the last word of the range, which ends at 443 here but at 439 in the 7J row.
        for (size_t at : {size_t{2}, size_t{6}, size_t{16}, size_t{442}})
            EXPECT_EQ(out[at], in[at + 1]) << at;
        for (size_t at : {size_t{8}, size_t{12}, size_t{444}, size_t{460}, size_t{468}})
            EXPECT_EQ(out[at], in[at + 3]) << at;
        // The longs before the gap end at 463 and the last field starts at 468, so these four
        // bytes belong to no step.
        for (size_t at = 464; at < 468; ++at) EXPECT_EQ(out[at], in[at]) << at;
    }
}

TEST(SwapPlans, Class12SwapsOneWordOfEveryFourBytes) {
    const Bytes source = patterned(12, 164, 0);
    const Bytes out = swappedOnce(&SwapDispatcher7J, 12, source);
    for (size_t at = 0; at < 164; at += 4) {
        EXPECT_EQ(out[at], source[at + 1]);
        EXPECT_EQ(out[at + 1], source[at]);
        EXPECT_EQ(out[at + 2], source[at + 2]);
        EXPECT_EQ(out[at + 3], source[at + 3]);
    }
}

TEST(SwapPlans, Class25KindDecidesTheVariantPart) {
    Bytes source = patterned(25, 258, 0);
    // The row starts its bit reversal at byte 1, so the kind in byte 0 reads the same before and
    // after the swap.
    source[0] = 13;
    const Bytes kind13 = swappedOnce(&SwapDispatcher7J, 25, source);
    for (size_t at = 32; at < 218; ++at) EXPECT_EQ(kind13[at], source[at]) << at;
    EXPECT_EQ(kind13[4], source[5]);  // the common part still runs
    source[0] = 6;
    const Bytes kind6 = swappedOnce(&SwapDispatcher7J, 25, source);
    // Starts of longs in the variant part of kind 6; 80 is the start of a word there, and byte 116
    // stays as it is.
    for (size_t at : {size_t{68}, size_t{76}, size_t{84}, size_t{112}})
        EXPECT_EQ(kind6[at], source[at + 3]) << at;
    EXPECT_EQ(kind6[116], source[116]);
    EXPECT_EQ(kind6[80], source[81]);
}

TEST(SwapPlans, Class21Value2BuildsAColourFromTheFirstBytes) {
    Bytes source = patterned(21, 210, 0);
    source[36] = 0;
    // High byte first, these two bytes make the value 2, which selects the colour at byte 38.
    source[37] = 2;
    const Bytes out = swappedOnce(&SwapDispatcher7J, 21, source);
    EXPECT_EQ(out[36], 2);
    EXPECT_EQ(out[37], 0);
    // With the patterned values 147 at 38, 221 at 40, 39 at 42 and 76 at 43, the result is 147,
    // 221, 39, 0, 39, 76.
    EXPECT_EQ((Bytes{out[38], out[39], out[40], out[41], out[42], out[43]}),
              (Bytes{source[38], source[40], source[42], 0, source[42], source[43]}));
}

TEST(SwapPlans, Class21Value4SwapsItsEightPairs) {
    Bytes source = patterned(21, 210, 0);
    source[36] = 0;
    source[37] = 4;
    const Bytes out = swappedOnce(&SwapDispatcher7J, 21, source);
    EXPECT_EQ(out[38], source[39]);
    // Each pair takes six bytes, a long and then a word. The eight fill bytes 40 to 87, right up
    // to the fixed words that start at 88.
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(out[40 + 6 * k], source[43 + 6 * k]) << k;
        EXPECT_EQ(out[44 + 6 * k], source[45 + 6 * k]) << k;
    }
}

// Class 41's records are single bytes, handed over as one buffer of `count`.
TEST(SwapPlans, Class41SwapsItsFirstTwoWordsOncePerCall) {
    const Bytes source = {1, 2, 3, 4, 5, 6, 7, 8};
    // Running the plan once for each of the 6 or 4 bytes, an even number of times, would put both
    // words back in source order; a single run leaves them swapped.
    EXPECT_EQ(swappedOnce(&SwapDispatcher7J, 41, source, 6), (Bytes{2, 1, 4, 3, 5, 6, 7, 8}));
    EXPECT_EQ(swappedOnce(&SwapDispatcher7J, 41, source, 4), (Bytes{2, 1, 4, 3, 5, 6, 7, 8}));
    EXPECT_EQ(swappedOnce(&SwapDispatcher6E, 41, source, 0), source);
    // A buffer shorter than the two words, as a damaged file gives: nothing
    // past it is touched.
    EXPECT_EQ(swappedOnce(&SwapDispatcher7J, 41, source, 3), source);
}

TEST(SwapPlans, Class45OptionalFieldsFollowTheSourceBit) {
    Bytes source = patterned(45, 524, 0);
    // Reversed, this byte is 0x80, so its top bit is set after the swap though it was clear
    // before. A plan that took the wrong end of the byte would swap the optional fields here.
    source[5] = 0x01;  // bit 7 clear in the source
    const Bytes plain = swappedOnce(&SwapDispatcher7J, 45, source);
    for (size_t at : {size_t{208}, size_t{217}, size_t{362}, size_t{428}, size_t{429}, size_t{514}})
        EXPECT_EQ(plain[at], source[at]) << at;
    source[5] = 0x81;
    const Bytes optional = swappedOnce(&SwapDispatcher7J, 45, source);
    EXPECT_EQ(optional[208], source[209]);
    EXPECT_EQ(optional[362], source[363]);
    EXPECT_EQ(optional[428], reversed(source[428]));
    EXPECT_EQ(optional[514], source[515]);
}

TEST(SwapPlans, Class45NumbersItsTwoBitCodesTheOtherWayRound) {
    // Source byte 4 reversed gives bits 1-2 = 01 and bits 4-5 = 10, bit 6 set.
    const struct {
        uint8_t source;
        // Byte 4 as it must read after its bits are reversed and its codes renumbered.
        uint8_t native;
    } kCases[] = {
        {reversed(0x02), 0x04},  // code 1 at bits 1-2 becomes 2
        {reversed(0x04), 0x02},  // code 2 becomes 1
        {reversed(0x06), 0x06},  // code 3 stays
        {reversed(0x10), 0x20},  // code 1 at bits 4-5 becomes 2
        {reversed(0x40), 0x00},  // bit 6 is dropped
        {reversed(0x81), 0x81},  // bits outside the codes stay
    };
    for (const auto& [sourceByte, native] : kCases) {
        Bytes source = patterned(45, 524, 0);
        source[4] = sourceByte;
        // For the source byte 0x08, which is reversed(0x10), the reversal gives 0x10, a code of 1
        // at bits 4-5; the renumbering makes it 2, so the result is 0x20.
        EXPECT_EQ(swappedOnce(&SwapDispatcher6J, 45, source)[4], native) << int(sourceByte);
    }
}

TEST(SwapPlans, Class24ClearsItsUnusedRange) {
    const struct {
        Dispatcher dispatcher;
        size_t size;
        size_t first;
    } kCases[] = {{&SwapDispatcher7J, 2474, 2434}, {&SwapDispatcher6E, 2408, 2374}};
    for (const auto& [dispatcher, size, first] : kCases) {
        const Bytes out = swappedOnce(dispatcher, 24, patterned(24, size, 0));
        // At most one of the eight patterned bytes can be 0 beforehand, so the zeros must come
        // from the swap.
        for (size_t at = first; at < first + 8; ++at) EXPECT_EQ(out[at], 0) << at;
    }
}

TEST(SwapPlans, Class31AndClass49SwapTheirLongerPartOnlyWhenMarked) {
    Bytes c31 = patterned(31, 62, 0);
    // swappedOnce leaves c31 itself unswapped, so both calls start from the same source and differ
    // only in this bit.
    c31[0] |= 0x80;
    EXPECT_EQ(swappedOnce(&SwapDispatcher7J, 31, c31)[40], c31[41]);
    c31[0] &= 0x7F;
    EXPECT_EQ(swappedOnce(&SwapDispatcher7J, 31, c31)[40], c31[40]);
    Bytes c49 = patterned(49, 46, 0);
    c49[34] = 0;
    // The word reads 27 once swapped, which brings in the longer part; 26 is the nearest value
    // below it and must not.
    c49[35] = 27;
    EXPECT_EQ(swappedOnce(&SwapDispatcher7E, 49, c49)[36], c49[37]);
    c49[35] = 26;
    EXPECT_EQ(swappedOnce(&SwapDispatcher7E, 49, c49)[36], c49[36]);
}

TEST(SwapPlans, Class18SwapsTheDrawingObjectItEmbeds) {
    Bytes source = patterned(18, 294, 0);
    source[4] = 6;  // kind 6 at the embedded object's byte 0
    const Bytes out = swappedOnce(&SwapDispatcher7J, 18, source);
    // Byte 68 of the embedded record starts a long, so outer byte 72 takes what byte 75 held.
    EXPECT_EQ(out[4 + 68], source[4 + 71]);
    EXPECT_EQ(out[268], source[271]);  // the embedded class-40 part
    Bytes small = patterned(18, 172, 0);
    small[4] = 1;
    const Bytes six = swappedOnce(&SwapDispatcher6J, 18, small);
    EXPECT_EQ(six[4 + 54], small[4 + 57]);  // the Japanese kind 1 only
    EXPECT_EQ(swappedOnce(&SwapDispatcher6E, 18, small)[4 + 54], small[4 + 54]);
}

namespace unswap {

const SwapLayoutPlans* const kAllPlans[] = {&kSwapPlans6E, &kSwapPlans6J, &kSwapPlans7E, &kSwapPlans7J};

// Whatever a swap produced, undoing it gives records that swap to the same bytes.
TEST(SwapPlans, UndoingASwapGivesRecordsThatSwapBackTheSame) {
    // Each plan adds 32 rounds, so passing 3000 takes at least 94 plans.
    int checked = 0;
    for (const SwapLayoutPlans* layout : kAllPlans) {
        for (const SwapClassPlan& plan : layout->classes) {
            // A record size of 0 means one buffer for the whole call; 8 bytes are more than the
            // two words its plan swaps.
            const size_t size = plan.recordSize ? plan.recordSize : 8;
            // One record, or a buffer of one-byte records.
            const auto count = static_cast<uint32_t>(plan.recordSize ? 1 : size);
            // Kinds, values and flags that choose each variant part.
            for (unsigned choice = 0; choice < 32; ++choice) {
                Bytes source = patterned(plan.tableClass, size, choice);
                for (size_t at : {size_t{0}, size_t{3}, size_t{4}}) source[at] = static_cast<uint8_t>(choice);
                // The selector word of class 21 runs through 0 to 4, which includes the colour at
                // 2 and the eight pairs at 4.
                if (size > 37) source[36] = 0, source[37] = static_cast<uint8_t>(choice % 5);
                // Alternates between 26 and 27, so class 49 goes through without and with its
                // longer part.
                if (size > 35) source[34] = 0, source[35] = static_cast<uint8_t>(26 + choice % 2);
                if (choice % 2) source[5] |= 0x80;
                Bytes native = source;
                swapRecords(*layout, plan.tableClass, native.data(), count);
                Bytes undone = native;
                // A count of 1 does for the one-byte records too, since undoing runs their plan
                // once for whatever count isn't 0.
                ASSERT_TRUE(unswapRecords(*layout, plan.tableClass, undone.data(), 1))
                    << int(plan.tableClass) << " choice " << choice;
                Bytes again = undone;
                swapRecords(*layout, plan.tableClass, again.data(), count);
                // The comparison is with the swapped bytes and not with the source, because a swap
                // loses some: cleared ranges and the low bytes of colour components can't be
                // brought back.
                EXPECT_EQ(again, native) << int(plan.tableClass) << " choice " << choice;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 3000);
}

TEST(SwapPlans, UndoingRefusesWhatNoSwapProduces) {
    const struct {
        const char* name;
        const SwapLayoutPlans* layout;
        uint8_t tableClass;
        size_t size;
        size_t at;
        // The one byte set in a record of zeros. For the colour at 104, byte 107 is its fourth
        // byte, and byte 106 is its third, which then differs from the 0 at 108.
        uint8_t value;
    } kCases[] = {
        {"a cleared range holding a byte", &kSwapPlans7J, 24, 2474, 2437, 1},
        {"a cleared range, version 6", &kSwapPlans6E, 24, 2408, 2380, 0x80},
        {"a colour whose fourth byte is set", &kSwapPlans7J, 21, 210, 107, 9},
        {"a colour whose third byte differs from the byte behind it", &kSwapPlans7J, 21, 210, 106, 9},
        {"a flag code bit the swap clears", &kSwapPlans6J, 45, 524, 4, 0x40},
    };
    for (const auto& [name, layout, tableClass, size, at, value] : kCases) {
        Bytes native(size, 0);
        native[at] = value;
        EXPECT_FALSE(unswapRecords(*layout, tableClass, native.data(), 1)) << name;
        Bytes clean(size, 0);
        // The same record without that byte must be accepted, which shows that the refusal above
        // comes from the byte alone.
        EXPECT_TRUE(unswapRecords(*layout, tableClass, clean.data(), 1)) << name;
    }
}

// A native RGB colour rarely has its blue in the byte behind it, where every
// swap leaves it; nothing reads that byte, so undoing gives it up rather than
// refuse the colour. Its fourth byte still has to be 0.
TEST(SwapPlans, UndoingAnRgbColourGivesUpOnlyTheByteBehindIt) {
    for (const SwapLayoutPlans* layout : kAllPlans) {
        Bytes native(210, 0);
        // This record is in native order, so the low byte comes first and the value 2 stands at
        // 36, not at 37 as in a source record.
        native[36] = 2;  // RGB
        const uint8_t colour[] = {255, 128, 7, 0, 0, 0x5A};
        std::memcpy(&native[38], colour, sizeof colour);
        Bytes undone = native;
        ASSERT_TRUE(unswapRecords(*layout, 21, undone.data(), 1));
        EXPECT_EQ(undone[38], 255);
        EXPECT_EQ(undone[40], 128);
        // The third byte of the colour moves to byte 42 and replaces the 0 there, while 0x5A
        // behind it stays.
        EXPECT_EQ(undone[42], 7);
        EXPECT_EQ(undone[43], 0x5A);
        swapRecords(*layout, 21, undone.data(), 1);
        Bytes expected = native;
        // Swapping again leaves the third byte both in the colour and at 42, so this is the one
        // place where the result differs from the native record.
        expected[42] = 7;
        EXPECT_EQ(undone, expected);

        // Byte 41 is the fourth byte of the colour at 38. `native` is still as it was set up,
        // since the steps above worked on a copy.
        native[41] = 1;
        EXPECT_FALSE(unswapRecords(*layout, 21, native.data(), 1));
    }
}

}  // namespace unswap

}  // namespace
