/*
 * Holds, as constant tables, the conversion plans that turn records of the other byte order into
 * native ones for four source layouts. Step lists give offsets within one record. Where a record's
 * fields vary, a step looks at a byte, word or flag in the record itself and picks a further list,
 * and class 18 takes in the lists of classes 25 and 40 whole. Class tables then pair a class
 * number and record size with a list, and the exported objects at the end hand out one table per
 * layout. Order within a list matters, because flags are tested in their converted form. Many
 * lists serve several layouts, so a change to one reaches each table that names it.
 */
#include "convert/SwapPlans.h"

// Bytes the other order rebuilt by hand rather than as plain fields (class 16
// byte 320, class 21 byte 34, class 24's word near 2200, class 25 byte 219 of
// the canonical layout) have their bits reversed: that keeps every bit the
// source held, where any choice of dropping some would lose them for good.

namespace {

using namespace swap_steps;

// Class 25 holds a drawing object whose fields depend on its kind in byte 0.
constexpr SwapStep k25Kind1[] = {L(32, 39), W(44, 53), L(54, 65), W(66), L(68)};
// Differs from the canonical kind 1 from byte 54 on: the run starting at 44 goes on to 55 and a
// single field follows at 56, where the canonical list has 54 to 65, 66 and 68.
constexpr SwapStep k25Kind1English65[] = {L(32, 39), W(44, 55), L(56)};
// The two version-6 forms are the canonical kind 1 cut short: this one keeps its first two steps,
// and the Japanese one below keeps the first three, up to byte 65.
constexpr SwapStep k25Kind1Short6E[] = {L(32, 39), W(44, 53)};
constexpr SwapStep k25Kind1Short6J[] = {L(32, 39), W(44, 53), L(54, 65)};
constexpr SwapStep k25Kind2[] = {L(32, 47), W(48), L(52), W(64, 67)};
constexpr SwapStep k25Kind3[] = {L(34), L(40, 47)};
// Reaches byte 197, which fits only the 258-byte records of version 6.5. A version-6 record of
// this class has 136 bytes, so its tables must use the short list instead, which ends at 45.
constexpr SwapStep k25Kind4[] = {L(34),       W(40, 45), R(46, 49), L(50, 57),  W(64, 153),
                                 L(154, 165), W(166),    L(168),    W(172),     L(174),
                                 W(178),      L(180),    W(184),    L(186, 197)};
constexpr SwapStep k25Kind4Short[] = {L(34), W(40, 45)};
// Starts with the same four steps as kind 2 and goes on to byte 115. That is the last byte before
// 116, where the version-6 lists resume their common fields, so the list can't grow without
// running into them. A swap done twice puts the bytes back as they were.
constexpr SwapStep k25Kind6[] = {L(32, 47), W(48), L(52), W(64, 67), L(68, 79), W(80, 83), L(84, 115)};
constexpr SwapStep k25Kind11[] = {L(32, 47), W(48), L(52), W(60)};
// Ends at byte 217, right before the common fields that version 6.5 resumes at 218. Its later
// steps lie beyond the 136 bytes of a version-6 record, hence the short list, which keeps the
// first five steps and stops with the field at 60.
constexpr SwapStep k25Kind12[] = {L(34),     W(40, 47), L(48, 55),  W(58),  L(60),      R(66, 69),
                                  L(70, 77), R(82, 83), W(84, 173), L(182), L(210, 217)};
constexpr SwapStep k25Kind12Short[] = {L(34), W(40, 47), L(48, 55), W(58), L(60)};
constexpr SwapStep k25Kind14[] = {L(32, 39), W(40), L(42)};

// Several kinds share one list: 2, 7, 8, 9, 10 and 15 use that of kind 2, and 4 and 5 that of kind
// 4. A change to a shared list therefore reaches all of those kinds. Kinds 0 and 13 have no entry
// in any of the four tables.
constexpr SwapCase k25Kinds7J[] = {{1, k25Kind1},   {2, k25Kind2},  {7, k25Kind2},  {8, k25Kind2},
                                   {9, k25Kind2},   {10, k25Kind2}, {15, k25Kind2}, {3, k25Kind3},
                                   {4, k25Kind4},   {5, k25Kind4},  {6, k25Kind6},  {11, k25Kind11},
                                   {12, k25Kind12}, {14, k25Kind14}};
// Only the entry for kind 1 differs from the Japanese 6.5 table.
constexpr SwapCase k25Kinds7E[] = {{1, k25Kind1English65}, {2, k25Kind2},  {7, k25Kind2},  {8, k25Kind2},
                                   {9, k25Kind2},          {10, k25Kind2}, {15, k25Kind2}, {3, k25Kind3},
                                   {4, k25Kind4},          {5, k25Kind4},  {6, k25Kind6},  {11, k25Kind11},
                                   {12, k25Kind12},        {14, k25Kind14}};
// Kinds 1, 4, 5 and 12 take short lists here, so that no step passes the fields the version-6
// record resumes at 116. The Japanese table below differs only in kind 1.
constexpr SwapCase k25Kinds6E[] = {{1, k25Kind1Short6E}, {2, k25Kind2},      {7, k25Kind2},  {8, k25Kind2},
                                   {9, k25Kind2},        {10, k25Kind2},     {15, k25Kind2}, {3, k25Kind3},
                                   {4, k25Kind4Short},   {5, k25Kind4Short}, {6, k25Kind6},  {11, k25Kind11},
                                   {12, k25Kind12Short}, {14, k25Kind14}};
constexpr SwapCase k25Kinds6J[] = {{1, k25Kind1Short6J}, {2, k25Kind2},      {7, k25Kind2},  {8, k25Kind2},
                                   {9, k25Kind2},        {10, k25Kind2},     {15, k25Kind2}, {3, k25Kind3},
                                   {4, k25Kind4Short},   {5, k25Kind4Short}, {6, k25Kind6},  {11, k25Kind11},
                                   {12, k25Kind12Short}, {14, k25Kind14}};

// The steps begin at byte 1 because byte 0 is the kind, a single byte with no order to change,
// which can be looked up as it stands. The variant lists work between 32 and 217, with common
// fields on both sides: 28 before them and 218 after. The last range ends at 257, the final byte
// of the 258-byte record.
constexpr SwapStep kClass25Of7J[] = {R(1, 3), W(4),   L(6, 13), W(16, 27), L(28),      byByte(0, k25Kinds7J),
                                     R(218),  R(219), L(220),   W(224),    L(226, 257)};
// Differs from the Japanese list only at byte 219, which is divided into fields here. The numbers
// in braces add up to the eight bits of the byte, 1 + 1 + 1 + 2 + 1 + 2, as they do in the other
// braced lists below, and an edit must keep that sum.
constexpr SwapStep kClass25Of7E[] = {
    R(1, 3), W(4),   L(6, 13),   W(16, 27), L(28), byByte(0, k25Kinds7E), R(218), B(219, {1, 1, 1, 2, 1, 2}),
    L(220),  W(224), L(226, 257)};
// The common fields behind the variant part start at 116, not 218, and the one at 132 closes the
// 136-byte record.
constexpr SwapStep kClass25Of6E[] = {R(1, 3), W(4),   L(6, 13), W(16, 27), L(28), byByte(0, k25Kinds6E),
                                     W(116),  L(118), W(122),   L(124),    L(132)};
constexpr SwapStep kClass25Of6J[] = {R(1, 3), W(4),   L(6, 13), W(16, 27), L(28), byByte(0, k25Kinds6J),
                                     W(116),  L(118), W(122),   L(124),    L(132)};

// Serves both as the plan of class 40 itself, 26 bytes long, and as the tail of class 18, so a
// change here alters both.
constexpr SwapStep kClass40[] = {L(0, 7), W(8), L(10, 25)};

// The embedded lists keep their own offsets, counted from where they are placed: the kind byte of
// the class 25 part is byte 4 of this record, and its byte 32 is byte 36. The sizes have to add
// up: 4 + 258 = 262, where the next field stands, and 268 + 26 = 294, the size in the class
// tables.
constexpr SwapStep kClass18Of7J[] = {W(0), embed(4, kClass25Of7J), L(262), W(266), embed(268, kClass40)};
constexpr SwapStep kClass18Of7E[] = {W(0), embed(4, kClass25Of7E), L(262), W(266), embed(268, kClass40)};
// The same composition around the shorter version-6 part: 4 + 136 = 140 for the next field, and
// 146 + 26 = 172 for the whole record. If the size of class 25 changes, these offsets must move
// with it.
constexpr SwapStep kClass18Of6E[] = {W(0), embed(4, kClass25Of6E), L(140), W(144), embed(146, kClass40)};
constexpr SwapStep kClass18Of6J[] = {W(0), embed(4, kClass25Of6J), L(140), W(144), embed(146, kClass40)};

// Class 21: its part from byte 38 on depends on the value at 36.
constexpr SwapStep k21Value0[] = {W(38, 45)};
// An RGB colour's own values are its first four bytes; nothing reads the two
// behind them.
constexpr SwapStep k21Value2[] = {CTailUnread(38)};
// The longest of the three variants. It fills the record up to byte 87, right before the common
// fields that start at 88.
constexpr SwapStep k21Value4[] = {W(38), L(40), W(44), L(46), W(50), L(52), W(56), L(58), W(62),
                                  L(64), W(68), L(70), W(74), L(76), W(80), L(82), W(86)};
// The value at 36 has a list only for 0, 2 and 4.
constexpr SwapCase k21Values[] = {{0, k21Value0}, {2, k21Value2}, {4, k21Value4}};

// The step for the word at 36 comes before the choice made by that word, so that the converted
// value selects the list; in the other byte order a 2 would read as 512 and match no entry. The
// colour at 104 takes in byte 107 as its fourth byte. No swap can leave a value there, and the
// twins test expects the fixture generator to refuse one.
constexpr SwapStep kClass21Of7J[] = {R(32),
                                     B(33, {2, 2, 1, 1, 1, 1}),
                                     R(34),
                                     W(36),
                                     byWord(36, k21Values),
                                     W(88, 103),
                                     C(104),
                                     W(116),
                                     L(118),
                                     W(122),
                                     L(124),
                                     W(128),
                                     L(130),
                                     W(134),
                                     L(136),
                                     W(140),
                                     L(142),
                                     W(146),
                                     L(148),
                                     W(152),
                                     L(154),
                                     W(158),
                                     L(160),
                                     W(164),
                                     L(170),
                                     W(174, 183),
                                     W(204)};
// The version-6 records hold a second colour at 108, built from components
// that overlap the first one's.
constexpr SwapStep kClass21Of6[] = {R(32),
                                    B(33, {2, 2, 1, 1, 1, 1}),
                                    R(34),
                                    W(36),
                                    byWord(36, k21Values),
                                    W(88, 103),
                                    C(104),
                                    C(108),
                                    W(116),
                                    L(118),
                                    W(122),
                                    L(124),
                                    W(128),
                                    L(130),
                                    W(134),
                                    L(136),
                                    W(140),
                                    L(142),
                                    W(146),
                                    L(148),
                                    W(152),
                                    L(154),
                                    W(158),
                                    L(160),
                                    W(164),
                                    L(170),
                                    W(174, 183),
                                    W(204),
                                    L(206)};

// Differs from version 6 only in where the long run ends, 439 here and 443 there. Both forms
// resume at 444 and are 472 bytes long, so the size alone doesn't tell them apart.
constexpr SwapStep kClass5Of7J[] = {R(0, 1), W(2, 7), L(8, 15), W(16, 439), L(444, 463), L(468)};
constexpr SwapStep kClass5Of6[] = {R(0, 1), W(2, 7), L(8, 15), W(16, 443), L(444, 463), L(468)};
constexpr SwapStep kClass6[] = {W(8), L(10), W(14, 17), L(18)};
constexpr SwapStep kClass7[] = {W(0, 45), L(48)};
// Bytes 2, 3 and 4 are each divided in their own way: 3 + 1 + 1 + 3, 1 + 1 + 1 + 5 and 1 + 1 + 1 +
// 1 + 1 + 3 bits.
constexpr SwapStep kClass9[] = {W(0), B(2, {3, 1, 1, 3}), B(3, {1, 1, 1, 5}), B(4, {1, 1, 1, 1, 1, 3}),
                                W(6, 15)};
// The two forms of class 11 agree up to byte 69. The last run then ends at 91 or, in the English
// layouts, at 79, which is the end of the record in both cases: 92 and 80 bytes.
constexpr SwapStep kClass11Of7J[] = {W(0), L(6), W(10, 37), W(40, 45), L(48), W(52, 63), L(66), W(70, 91)};
constexpr SwapStep kClass11English[] = {W(0), L(6), W(10, 37), W(40, 45), L(48), W(52, 63), L(66), W(70, 79)};
constexpr SwapStep kClass12[] = {W4(0, 160)};
// Byte 320 is the one the note at the top speaks of, reversed as a whole, while 304, 305 and 321
// are divided into fields of their own.
constexpr SwapStep kClass16[] = {L(292, 303),
                                 B(304, {4, 1, 1, 1, 1}),
                                 B(305, {1, 3, 4}),
                                 W(306, 317),
                                 R(320),
                                 B(321, {2, 1, 1, 4}),
                                 W(326),
                                 L(328)};
constexpr SwapStep kClass17[] = {L(0)};
constexpr SwapStep kClass19[] = {W(66), R(86), W(88, 91)};
// The Japanese and English forms are the same up to the field at 232. After that the Japanese
// record is longer, and by its last part the offsets are 20 apart, 328 against 308, which is also
// the difference between the sizes, 354 and 334.
constexpr SwapStep kClass20Of7J[] = {R(0, 1),     W4(2, 166),  L(172),     W(176, 203), W(206, 211),
                                     L(214),      W(218, 229), L(232),     W(236, 271), W(274, 289),
                                     L(328, 335), W(336),      L(338, 353)};
constexpr SwapStep kClass20English[] = {R(0, 1),     W4(2, 166),  L(172),     W(176, 203), W(206, 211),
                                        L(214),      W(218, 229), L(232),     W(236, 259), W(262, 275),
                                        L(308, 315), W(316),      L(318, 333)};

// The range from 2434 to 2441 is cleared by the conversion, so the fixture generator must refuse a
// swapped record with a value in it; the test tries this with byte 2436. The reversed word near
// 2200 is at 2220 in this layout. The other three lists describe the same record with parts
// shortened or left out, so a field has to be looked up in each of them, not moved by one fixed
// distance.
constexpr SwapStep kClass24Of7J[] = {
    R(0, 1),        W(2, 21),      L(22),         W(26, 35),     L(36, 43),
    W(44, 55),      L(56, 79),     W(912, 915),   R(916, 917),   W(918, 927),
    L(930, 941),    L(944),        W(950, 957),   R(958),        B(959, {1, 1, 6}),
    W(960, 973),    W(976, 991),   W(998),        L(1004),       W(1008, 1035),
    W(1038, 1043),  L(1046),       W(1050, 1061), L(1064),       W(1068, 1091),
    W4(1094, 1250), W(1256, 1267), W(1284, 1289), W(1330, 1337), W(1370),
    R(1420, 1423),  W(1424, 1433), R(2220, 2221), W(2222, 2233), L(2234, 2241),
    W(2242, 2253),  W(2256),       L(2258, 2297), R(2306, 2307), L(2308, 2315),
    W(2316, 2333),  L(2334),       R(2338, 2339), W(2340),       L(2346),
    W(2350, 2359),  L(2424, 2431), W(2432),       Z(2434, 2441), W(2442, 2447),
    W(2450),        R(2452, 2453), L(2454),       W(2458, 2463)};
// The shortest form, 2408 bytes. The cleared range stands at 2374 here, 24 bytes before its place
// in the Japanese version-6 record, which is also the difference between the two sizes.
constexpr SwapStep kClass24Of6E[] = {
    R(0, 1),        W(2, 21),      L(22),         W(26, 33),      L(34, 41),     W(42, 53),     L(54, 77),
    W(910, 913),    R(914, 915),   W(916, 925),   L(928, 935),    L(938),        W(944, 951),   R(952),
    B(953, {1, 7}), W(954, 967),   W(970, 985),   L(990),         W(994, 1021),  W(1024, 1029), L(1032),
    W(1036, 1047),  L(1050),       W(1054, 1065), W4(1068, 1224), W(1230, 1241), W(1258, 1263), W(1304, 1309),
    W(1342),        R(1392, 1395), W(1396, 1405), R(2192, 2193),  W(2194, 2205), L(2206, 2213), W(2214, 2225),
    W(2228),        L(2230, 2253), R(2254, 2255), L(2256, 2263),  W(2264, 2281), L(2282, 2289), W(2290, 2299),
    L(2364, 2371),  W(2372),       Z(2374, 2381), W(2382, 2387),  W(2390),       R(2392, 2393)};
// Follows the canonical list unchanged up to byte 927. The run at 930 is then four bytes shorter,
// which puts later fields four bytes earlier, such as 1090 for 1094. From 2278 on the distance is
// 28 and by the cleared range it has grown to 36, 2398 against 2434.
constexpr SwapStep kClass24Of6J[] = {
    R(0, 1),       W(2, 21),       L(22),          W(26, 35),     L(36, 43),     W(44, 55),
    L(56, 79),     W(912, 915),    R(916, 917),    W(918, 927),   L(930, 937),   L(940),
    W(946, 953),   R(954),         B(955, {1, 7}), W(956, 969),   W(972, 987),   W(994),
    L(1000),       W(1004, 1031),  W(1034, 1039),  L(1042),       W(1046, 1057), L(1060),
    W(1064, 1087), W4(1090, 1246), W(1252, 1263),  W(1280, 1285), W(1326, 1331), W(1366),
    R(1416, 1419), W(1420, 1429),  R(2216, 2217),  W(2218, 2229), L(2230, 2237), W(2238, 2249),
    W(2252),       L(2254, 2277),  R(2278, 2279),  L(2280, 2287), W(2288, 2305), L(2306, 2313),
    W(2314, 2323), L(2388, 2395),  W(2396),        Z(2398, 2405), W(2406, 2411), W(2414),
    R(2416, 2417)};
// Falls behind the canonical offsets in stages: 2 bytes from 34 on, 10 at 994, 22 at 1072 and 24
// from 1346 to the end. The cleared range at 2410 thus matches 2434, and the record size of 2450
// matches 2474.
constexpr SwapStep kClass24Of7E[] = {
    R(0, 1),       W(2, 21),      L(22),         W(26, 33),     L(34, 41),
    W(42, 53),     L(54, 77),     W(910, 913),   R(914, 915),   W(916, 925),
    L(928, 939),   L(942),        W(948, 955),   R(956),        B(957, {1, 1, 6}),
    W(958, 971),   W(974, 989),   L(994),        W(998, 1025),  W(1028, 1033),
    L(1036),       W(1040, 1051), L(1054),       W(1058, 1069), W4(1072, 1228),
    W(1234, 1245), W(1262, 1267), W(1308, 1313), W(1346),       R(1396, 1399),
    W(1400, 1409), R(2196, 2197), W(2198, 2209), L(2210, 2217), W(2218, 2229),
    W(2232),       L(2234, 2273), R(2282, 2283), L(2284, 2291), W(2292, 2309),
    L(2310),       R(2314, 2315), W(2316),       L(2322),       W(2326, 2335),
    L(2400, 2407), W(2408),       Z(2410, 2417), W(2418, 2423), W(2426),
    R(2428, 2429), L(2430),       W(2434, 2439)};

// The first run ends at 19 in the Japanese layouts and at 15 in the English ones, so the divided
// byte is 25 in the former and 21 in the latter. Version 6.5 divides it 1 + 1 + 6, version 6 only
// 1 + 7.
constexpr SwapStep kClass26Of7J[] = {W(0, 19), L(20), R(24), B(25, {1, 1, 6}), L(26), W(32, 35), L(36)};
constexpr SwapStep kClass26Of7E[] = {W(0, 15), L(16), R(20), B(21, {1, 1, 6}), L(22), W(28, 31), L(32)};
constexpr SwapStep kClass26Of6E[] = {W(0, 15), L(16), R(20), B(21, {1, 7}), L(22), W(26, 31), L(32)};
constexpr SwapStep kClass26Of6J[] = {W(0, 19), L(20), R(24), B(25, {1, 7}), L(26), W(32, 35), L(36)};
constexpr SwapStep kClass27[] = {W(0, 5), L(6), W(10, 17), R(18, 19), L(20)};
constexpr SwapStep kClass28Of7J[] = {W(0, 13), W(16, 31)};
constexpr SwapStep kClass28English[] = {W(0, 13), W(16, 29)};
constexpr SwapStep kClass30[] = {R(0, 1)};
// Ends at 57, right before the field at 58 that class 31 converts in both its shorter and longer
// records.
constexpr SwapStep k31Long[] = {W(6, 57)};
// Bit 7 of byte 0 in the source, bit 0 once reversed, marks the longer record.
constexpr SwapStep kClass31[] = {R(0, 1), W(2, 5), ifBit(0, 0, k31Long), L(58)};
constexpr SwapStep kClass32[] = {L(0, 7), R(8, 9), L(10)};

constexpr SwapStep k33Kind1[] = {R(6, 7), L(8, 15)};
constexpr SwapStep k33Kind2[] = {W(4, 7), L(8)};
constexpr SwapStep k33Kind4[] = {W(4, 7), L(8, 23)};
constexpr SwapStep k33Kind4Short[] = {W(4, 7), L(8, 19)};
// Kinds 2, 3, 5 and 6 share one list, and 4 and 7 another.
constexpr SwapCase k33Kinds[] = {{1, k33Kind1}, {2, k33Kind2}, {3, k33Kind2}, {5, k33Kind2},
                                 {6, k33Kind2}, {4, k33Kind4}, {7, k33Kind4}};
// Differs only for kinds 4 and 7, whose last range ends at 19 instead of 23. The record is 28
// bytes long in both versions.
constexpr SwapCase k33KindsShort[] = {{1, k33Kind1}, {2, k33Kind2},      {3, k33Kind2},     {5, k33Kind2},
                                      {6, k33Kind2}, {4, k33Kind4Short}, {7, k33Kind4Short}};
constexpr SwapStep kClass33[] = {W(0), byByte(3, k33Kinds), L(24)};
constexpr SwapStep kClass33Of6[] = {W(0), byByte(3, k33KindsShort), L(24)};

constexpr SwapStep kClass37[] = {W(298, 557), L(558)};
// The fields stand at odd offsets, so the record is packed without padding. Its last range ends at
// byte 30 of 31.
constexpr SwapStep kClass44[] = {W(1), L(3), L(23, 30)};

// Bit 7 of byte 5 in the source (bit 0 once reversed) marks the optional fields.
constexpr SwapStep k45Optional[] = {W(208, 217), W(362), R(428, 429), W(514)};
// The first step has to come before the flag test, which looks for the bit in its reversed place:
// a source byte of 0x80 becomes 0x01 and selects the optional fields. The test's 0x81 reads the
// same in both directions.
constexpr SwapStep kClass45Of7[] = {R(0, 5), flags45(4), W(6, 15), L(516), ifBit(5, 0, k45Optional)};
// Lacks the step at 516 that version 6.5 has, although the record size is 524 in both.
constexpr SwapStep kClass45Of6[] = {R(0, 5), flags45(4), W(6, 15), ifBit(5, 0, k45Optional)};

// From byte 36 on this repeats the steps of class 5, each 36 bytes further: 444 becomes 480, 468
// becomes 504, and the size of 472 becomes 508. The version-6 form follows its own class 5 in the
// same way, so a correction to one class probably belongs in the other too.
constexpr SwapStep kClass47Of7J[] = {W(32, 35),  R(36, 37),   W(38, 43), L(44, 51),
                                     W(52, 475), L(480, 499), L(504)};
constexpr SwapStep kClass47Of6[] = {W(32, 35),  R(36, 37),   W(38, 43), L(44, 51),
                                    W(52, 479), L(480, 499), L(504)};
constexpr SwapStep kClass48[] = {R(52, 53), W(54, 59), L(60)};
constexpr SwapStep k49Extra[] = {W(36, 41)};
constexpr SwapCase k49Values[] = {{27, k49Extra}};
// As in class 21, the word is converted before it is used to choose. Only the value 27 adds the
// fields from 36 to 41; the field at 42 is converted in either case.
constexpr SwapStep kClass49[] = {R(32, 33), W(34), byWord(34, k49Values), L(42)};
// This list and the two after it are named by both Japanese layouts under different class numbers:
// 50 to 52 in version 6.5, 49 to 51 in version 6.
constexpr SwapStep kClass50[] = {W(0, 5), W(46, 49), R(50), B(51, {1, 7}), W(52, 61)};
constexpr SwapStep kClass51[] = {W(64, 71)};
constexpr SwapStep kClass52[] = {W(0, 3), W(10, 17), L(20, 31), W(32)};
// A byte stream whose first two words are swapped once per call; record size
// 0 marks a plan that runs once over the buffer.
constexpr SwapStep kClass41[] = {W(0, 3)};

// Each entry gives a class number, its record size in bytes and its steps, in rising order of
// class. The size must agree with the list: the steps of class 25 end at byte 257 of 258.
constexpr SwapClassPlan kClasses7J[] = {
    {5, 472, kClass5Of7J},    {6, 22, kClass6},        {7, 52, kClass7},        {9, 16, kClass9},
    {11, 92, kClass11Of7J},   {12, 164, kClass12},     {16, 332, kClass16},     {17, 4, kClass17},
    {18, 294, kClass18Of7J},  {19, 94, kClass19},      {20, 354, kClass20Of7J}, {21, 210, kClass21Of7J},
    {24, 2474, kClass24Of7J}, {25, 258, kClass25Of7J}, {26, 40, kClass26Of7J},  {27, 24, kClass27},
    {28, 38, kClass28Of7J},   {30, 294, kClass30},     {31, 62, kClass31},      {32, 14, kClass32},
    {33, 28, kClass33},       {37, 562, kClass37},     {40, 26, kClass40},      {41, 0, kClass41},
    {44, 31, kClass44},       {45, 524, kClass45Of7},  {47, 508, kClass47Of7J}, {48, 64, kClass48},
    {49, 46, kClass49},       {50, 64, kClass50},      {51, 72, kClass51},      {52, 34, kClass52},
};

// Shares the Japanese 6.5 lists for classes such as 5, 21 and 47, but has its own for 18, 24, 25
// and 26.
constexpr SwapClassPlan kClasses7E[] = {
    {5, 472, kClass5Of7J},     {6, 22, kClass6},        {7, 52, kClass7},           {9, 16, kClass9},
    {11, 80, kClass11English}, {12, 164, kClass12},     {16, 332, kClass16},        {17, 4, kClass17},
    {18, 294, kClass18Of7E},   {19, 94, kClass19},      {20, 334, kClass20English}, {21, 210, kClass21Of7J},
    {24, 2450, kClass24Of7E},  {25, 258, kClass25Of7E}, {26, 36, kClass26Of7E},     {27, 24, kClass27},
    {28, 30, kClass28English}, {30, 294, kClass30},     {31, 62, kClass31},         {32, 14, kClass32},
    {33, 28, kClass33},        {37, 562, kClass37},     {40, 26, kClass40},         {41, 0, kClass41},
    {44, 31, kClass44},        {45, 524, kClass45Of7},  {47, 508, kClass47Of7J},    {48, 64, kClass48},
    {49, 46, kClass49},
};

constexpr SwapClassPlan kClasses6E[] = {
    {5, 472, kClass5Of6},      {6, 22, kClass6},        {7, 52, kClass7},           {9, 16, kClass9},
    {11, 80, kClass11English}, {12, 164, kClass12},     {16, 332, kClass16},        {17, 4, kClass17},
    {18, 172, kClass18Of6E},   {19, 94, kClass19},      {20, 334, kClass20English}, {21, 210, kClass21Of6},
    {24, 2408, kClass24Of6E},  {25, 136, kClass25Of6E}, {26, 36, kClass26Of6E},     {27, 24, kClass27},
    {28, 30, kClass28English}, {30, 294, kClass30},     {31, 62, kClass31},         {32, 14, kClass32},
    {33, 28, kClass33Of6},     {37, 562, kClass37},     {40, 26, kClass40},         {41, 0, kClass41},
    {44, 31, kClass44},        {45, 524, kClass45Of6},  {47, 508, kClass47Of6},     {48, 64, kClass48},
};

// Its classes 49 to 51 are the canonical layout's 50 to 52.
constexpr SwapClassPlan kClasses6J[] = {
    {5, 472, kClass5Of6},     {6, 22, kClass6},        {7, 52, kClass7},        {9, 16, kClass9},
    {11, 92, kClass11Of7J},   {12, 164, kClass12},     {16, 332, kClass16},     {17, 4, kClass17},
    {18, 172, kClass18Of6J},  {19, 94, kClass19},      {20, 354, kClass20Of7J}, {21, 210, kClass21Of6},
    {24, 2432, kClass24Of6J}, {25, 136, kClass25Of6J}, {26, 40, kClass26Of6J},  {27, 24, kClass27},
    {28, 38, kClass28Of7J},   {30, 294, kClass30},     {31, 62, kClass31},      {32, 14, kClass32},
    {33, 28, kClass33Of6},    {37, 562, kClass37},     {40, 26, kClass40},      {41, 0, kClass41},
    {44, 31, kClass44},       {45, 524, kClass45Of6},  {47, 508, kClass47Of6},  {48, 64, kClass48},
    {49, 64, kClass50},       {50, 72, kClass51},      {51, 34, kClass52},
};

}  // namespace

// The first number is the highest class in the table it stands beside, so a class added at the end
// of a table means raising it here too. The declarations in the header give these constants
// external linkage; without that include they would be private to this file, as const objects at
// namespace scope are by default.
const SwapLayoutPlans kSwapPlans6E{48, kClasses6E};
const SwapLayoutPlans kSwapPlans6J{51, kClasses6J};
const SwapLayoutPlans kSwapPlans7E{49, kClasses7E};
const SwapLayoutPlans kSwapPlans7J{52, kClasses7J};
