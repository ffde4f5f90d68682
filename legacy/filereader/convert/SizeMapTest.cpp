// Each converter's size map against the table of classes and sizes, written
// out here a second time.
#include "convert/LayoutConverters.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The canonical size of classes 4 to 52.
const std::map<unsigned, uint32_t> kCanonical = {
    {4, 104},  {5, 472}, {6, 22},    {7, 52},   {8, 1},   {9, 16},   {10, 1},   {11, 92},  {12, 164},
    {13, 1},   {14, 1},  {15, 1},    {16, 332}, {17, 4},  {18, 294}, {19, 94},  {20, 354}, {21, 210},
    {22, 298}, {23, 38}, {24, 2474}, {25, 258}, {26, 40}, {27, 24},  {28, 38},  {29, 1},   {30, 294},
    {31, 62},  {32, 14}, {33, 28},   {34, 26},  {35, 20}, {36, 1},   {37, 562}, {38, 310}, {39, 22},
    {40, 26},  {41, 1},  {42, 162},  {43, 1},   {44, 31}, {45, 524}, {46, 1},   {47, 508}, {48, 64},
    {49, 46},  {50, 64}, {51, 72},   {52, 34}};

// The answer expected from ConvertTableInfo for one source class stored at its proper size.
struct Row {
    unsigned sourceClass;
    uint32_t sourceSize;
    unsigned reportedClass;  // 53: never converted
    uint32_t reportedSize;
};

// Every class of the layout from 4 to `last`, the canonical rows but for `changed`.
std::vector<Row> rowsOf(unsigned last, const std::vector<Row>& changed) {
    // Keyed by class, so a changed row replaces the canonical one instead of adding a second, and
    // the result comes out in ascending class order.
    std::map<unsigned, Row> rows;
    // `at` throws for a class missing from the canonical table, so `last` may not exceed 52.
    for (unsigned c = 4; c <= last; ++c) rows[c] = {c, kCanonical.at(c), c, kCanonical.at(c)};
    for (const Row& row : changed) rows[row.sourceClass] = row;
    std::vector<Row> all;
    for (const auto& [c, row] : rows) all.push_back(row);
    return all;
}

// Checks a converter in three sweeps: the listed rows with their right and a wrong size, classes
// outside the layout, and a stored size of 0 for each class in range.
template <typename Converter>
void expectRows(const std::vector<Row>& rows, unsigned last) {
    const Converter converter;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "class " << row.sourceClass << " size " << row.sourceSize);
        // The 7 is a record count that the conversion must leave untouched.
        TableInfo info{static_cast<uint8_t>(row.sourceClass), row.sourceSize, 7};
        // The same object serves as input and output. This works because class and size are passed
        // by value, so they are copied before the results overwrite the fields.
        converter.ConvertTableInfo(info.tableClass, info.recordSize, info, info.recordSize);
        EXPECT_EQ(info.tableClass, row.reportedClass);
        EXPECT_EQ(info.recordSize, row.reportedSize);
        EXPECT_EQ(info.count, 7u);
        // Any other size of the class is refused.
        info = {static_cast<uint8_t>(row.sourceClass), row.sourceSize + 2, 7};
        // The info had to be rebuilt first, since the previous call replaced its class and size.
        // Class 26 of the 6.5 English layout, for example, is accepted at 36 bytes and refused at
        // 38.
        converter.ConvertTableInfo(info.tableClass, info.recordSize, info, info.recordSize);
        EXPECT_EQ(info.tableClass, kUnconvertibleClass);
        EXPECT_EQ(info.recordSize, 0u);
    }
    // Classes outside the layout.
    for (unsigned c : {0u, 3u, last + 1, 53u, 200u, 255u}) {
        SCOPED_TRACE(testing::Message() << "class " << c);
        TableInfo info{static_cast<uint8_t>(c), 1, 1};
        converter.ConvertTableInfo(info.tableClass, info.recordSize, info, info.recordSize);
        EXPECT_EQ(info.tableClass, kUnconvertibleClass);
        EXPECT_EQ(info.recordSize, 0u);
    }
    // A stored size of 0 never matches, not even the row that holds 0.
    for (unsigned c = 4; c <= last; ++c) {
        TableInfo info{static_cast<uint8_t>(c), 0, 1};
        // The size is a literal 0. Without the converter's separate test for a row size of 0, a
        // row marked as never converting would match this value and be reported as convertible.
        converter.ConvertTableInfo(info.tableClass, 0, info, info.recordSize);
        EXPECT_EQ(info.tableClass, kUnconvertibleClass) << c;
    }
}

// Class 42 is listed because it is a byte stream of size 1 here, against 162 bytes in the
// canonical table. Class 49 has the canonical size of 46 and is still refused.
TEST(ConverterSizeMaps, English6) {
    expectRows<TS6ETo7JConverter>(rowsOf(49, {{11, 80, 11, 92},
                                              {18, 172, 18, 294},
                                              {20, 334, 20, 354},
                                              {22, 278, 22, 298},
                                              {24, 2408, 24, 2474},
                                              {25, 136, 25, 258},
                                              {26, 36, 26, 40},
                                              {28, 30, 28, 38},
                                              {42, 1, 42, 1},
                                              {49, 46, 53, 0}}),
                                  49);
}

// The sizes show the shift by one: 64, 72 and 34 belong to canonical classes 50, 51 and 52. No
// class of this layout is reported as 49, the canonical class of 46-byte records.
TEST(ConverterSizeMaps, Japanese6RenumbersItsLastThreeClasses) {
    expectRows<TS6JTo7JConverter>(rowsOf(51, {{18, 172, 18, 294},
                                              {24, 2432, 24, 2474},
                                              {25, 136, 25, 258},
                                              {42, 1, 42, 1},
                                              {49, 64, 50, 64},
                                              {50, 72, 51, 72},
                                              {51, 34, 52, 34}}),
                                  51);
}

// Classes 18, 25 and 42 are absent from the changes, so they are expected at their canonical 294,
// 258 and 162 bytes, unlike in the version-6 layouts.
TEST(ConverterSizeMaps, English65) {
    expectRows<TS7ETo7JConverter>(rowsOf(50, {{11, 80, 11, 92},
                                              {20, 334, 20, 354},
                                              {22, 278, 22, 298},
                                              {24, 2450, 24, 2474},
                                              {26, 36, 26, 40},
                                              {28, 30, 28, 38},
                                              {50, 64, 53, 0}}),
                                  50);
}

// Class 50 of the 6.5 English layout, whatever its size, and class 11 in any
// size but 80 cannot be converted.
TEST(ConverterSizeMaps, English65RefusesClass50AndOtherParagraphFormatSizes) {
    const TS7ETo7JConverter converter;
    // Size 92 for class 11 is the canonical size and is refused all the same, because the stored
    // size is compared with the source size of 80. The sizes given for class 50 include its
    // canonical 64.
    for (const auto& [c, size] :
         std::vector<std::pair<uint8_t, uint32_t>>{{50, 0}, {50, 1}, {50, 64}, {11, 92}, {11, 79}, {11, 0}}) {
        TableInfo info{c, size, 3};
        converter.ConvertTableInfo(c, size, info, info.recordSize);
        EXPECT_EQ(info.tableClass, kUnconvertibleClass) << int(c) << " " << size;
        EXPECT_EQ(info.recordSize, 0u);
    }
}

}  // namespace
