#include "TS7AppIDGen.h"

#include "brkfs/Address32.h"
#include "brkfs/ClassDescriptor.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

#include <cstring>

namespace {

using brkfs::ClassDescriptor;

struct Shape {
    uint16_t flags;
    uint16_t recordSize;
    uint16_t maxRecords;
    uint16_t fillThreshold;
};

struct ClassRow {
    uint8_t tableClass;
    Shape english;
    Shape japanese;
};

// The classes that differ from the default shape (flags 0x0A, byte stream,
// 8000 records a chunk, threshold 2000). English record sizes are those the
// version-6.5 English layout stores, Japanese ones the canonical layout's.
//
// Class 22 holds 278-byte records in the English layout, like the English
// paragraph-format (80) and character-format (30) runs it embeds; the record
// converter widens them to the 298 bytes of the Japanese layout. A 298-byte
// descriptor would be written over the file's own and make every record of the
// class read across its neighbour.
constexpr ClassRow kRows[] = {
    {4, {0x0B, 104, 76, 19}, {0x0B, 104, 76, 19}},
    {5, {0x0B, 472, 10, 3}, {0x0B, 472, 10, 3}},
    {6, {0x0B, 22, 363, 90}, {0x0B, 22, 363, 90}},
    {7, {0x0B, 52, 153, 38}, {0x0B, 52, 153, 38}},
    {8, {0x02, 1, 8000, 2000}, {0x02, 1, 8000, 2000}},
    {9, {0x0A, 16, 500, 125}, {0x0A, 16, 500, 125}},
    {11, {0x0A, 80, 100, 25}, {0x0A, 92, 86, 21}},
    {12, {0x0A, 164, 48, 12}, {0x0A, 164, 48, 12}},
    {14, {0x06, 1, 49152, 1}, {0x06, 1, 49152, 1}},
    {15, {0x06, 1, 16384, 1}, {0x06, 1, 16384, 1}},
    {16, {0x0B, 332, 24, 6}, {0x0B, 332, 24, 6}},
    {17, {0x0A, 4, 2000, 500}, {0x0A, 4, 2000, 500}},
    {18, {0x0A, 294, 27, 6}, {0x0A, 294, 27, 6}},
    {19, {0x0A, 94, 85, 21}, {0x0A, 94, 85, 21}},
    {20, {0x0B, 334, 23, 5}, {0x0B, 354, 22, 5}},
    {21, {0x0A, 210, 38, 9}, {0x0A, 210, 38, 9}},
    {22, {0x03, 278, 26, 6}, {0x03, 298, 26, 6}},
    {23, {0x02, 38, 210, 52}, {0x02, 38, 210, 52}},
    {24, {0x0A, 2450, 3, 0}, {0x0A, 2474, 3, 0}},
    {25, {0x0B, 258, 31, 7}, {0x0B, 258, 31, 7}},
    {26, {0x0B, 36, 222, 55}, {0x0B, 40, 200, 50}},
    {27, {0x0B, 24, 333, 83}, {0x0B, 24, 333, 83}},
    {28, {0x0A, 30, 266, 66}, {0x0A, 38, 210, 52}},
    {29, {0x02, 1, 16384, 1}, {0x02, 1, 16384, 1}},
    {30, {0x0A, 294, 27, 6}, {0x0A, 294, 27, 6}},
    {31, {0x0B, 62, 129, 32}, {0x0B, 62, 129, 32}},
    {32, {0x0B, 14, 571, 142}, {0x0B, 14, 571, 142}},
    {33, {0x0B, 28, 285, 71}, {0x0B, 28, 285, 71}},
    {34, {0x02, 26, 307, 76}, {0x02, 26, 307, 76}},
    {35, {0x02, 20, 400, 100}, {0x02, 20, 400, 100}},
    {36, {0x02, 1, 61440, 1}, {0x02, 1, 61440, 1}},
    {37, {0x0B, 562, 14, 3}, {0x0B, 562, 14, 3}},
    {38, {0x02, 310, 25, 6}, {0x02, 310, 25, 6}},
    {39, {0x0A, 22, 363, 90}, {0x0A, 22, 363, 90}},
    {40, {0x0B, 26, 307, 76}, {0x0B, 26, 307, 76}},
    {41, {0x0A, 1, 61440, 1}, {0x0A, 1, 61440, 1}},
    {42, {0x0B, 162, 49, 12}, {0x0B, 162, 49, 12}},
    {43, {0x02, 1, 8000, 2000}, {0x02, 1, 8000, 2000}},
    {44, {0x0B, 31, 258, 64}, {0x0B, 31, 258, 64}},
    {45, {0x0A, 524, 15, 3}, {0x0A, 524, 15, 3}},
    {46, {0x06, 1, 16384, 1}, {0x06, 1, 16384, 1}},
    {47, {0x0B, 508, 10, 3}, {0x0B, 508, 10, 3}},
    {48, {0x0B, 64, 125, 31}, {0x0B, 64, 125, 31}},
    {49, {0x0B, 46, 173, 43}, {0x0B, 46, 173, 43}},
    {50, {0x02, 1, 8000, 2000}, {0x0A, 64, 125, 31}},
    {51, {0x0A, 1, 8000, 2000}, {0x0A, 72, 111, 27}},  // Japanese edition only
    {52, {0x0A, 1, 8000, 2000}, {0x0A, 34, 235, 58}},  // Japanese edition only
};

constexpr unsigned kFirstClass = 4;
constexpr Shape kDefaultShape{0x0A, 1, 8000, 2000};

ClassDescriptor descriptorOf(const Shape& shape) {
    return ClassDescriptor{shape.flags, 5, 8, shape.recordSize, shape.maxRecords, shape.fillThreshold, 0};
}

}  // namespace

TS7AppIDGen::TS7AppIDGen(uint32_t japanese, FSPoolCopyProc poolCopy, FSByteOrderProc byteOrder,
                         FSUpgradeProc upgrade) {
    build(japanese, poolCopy, byteOrder, upgrade, 0x0632, "Q65", &TS7AppIDGen::describe);
}

void TS7AppIDGen::GetAppID(TSAppIDHolder*& holder) { share(holder); }

void TS7AppIDGen::describe(TSAppID& block, uint32_t japanese) {
    const uint8_t count = japanese == 1 ? kJapaneseClasses : kEnglishClasses;
    auto* array = static_cast<ClassDescriptor*>(
        MMGlobalFixAlloc(static_cast<uint16_t>(count * sizeof(ClassDescriptor))));
    // Without the array the file's own descriptors are used as they are.
    if (!array) return;
    std::memset(static_cast<void*>(array), 0, count * sizeof(ClassDescriptor));
    block.classCount = count;
    block.descriptors = brkfs::addressOf(array);
    for (unsigned i = 0; i < count; ++i) array[i] = descriptorOf(kDefaultShape);
    for (const ClassRow& row : kRows) {
        const unsigned index = row.tableClass - kFirstClass;
        if (index < count) array[index] = descriptorOf(japanese == 1 ? row.japanese : row.english);
    }
}
