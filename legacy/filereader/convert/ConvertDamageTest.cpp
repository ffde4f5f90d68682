// Records as a damaged document may hold them: any bytes of any class convert
// without reading before or after the source records or writing outside the
// canonical ones.
#include "convert/LayoutConverters.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A stray write is noticed up to this many bytes away from the data on either side.
constexpr size_t kGuardSize = 256;
// A stray write of this same value would leave no trace, which is one reason to run many rounds of
// random records.
constexpr uint8_t kGuard = 0xA5;

// A buffer with guard bytes before and after its `size` bytes.
struct Guarded {
    // In the initialisers `size` means the parameter, so the vector gets its full length although
    // the member is set after it. A size of 0 leaves 512 guard bytes and nothing between them.
    explicit Guarded(size_t size) : bytes(size + 2 * kGuardSize, kGuard), size(size) {}
    uint8_t* data() { return bytes.data() + kGuardSize; }
    bool guardsIntact() const {
        for (size_t i = 0; i < kGuardSize; ++i)
            if (bytes[i] != kGuard || bytes[kGuardSize + size + i] != kGuard) return false;
        return true;
    }
    // Looks at the data area too, so it holds only while nothing at all has been written to the
    // buffer.
    bool untouched() const {
        for (uint8_t byte : bytes)
            if (byte != kGuard) return false;
        return true;
    }
    Bytes bytes;
    size_t size;
};

// Finds for each class number a record size that the converter accepts, then converts one record
// and three records of random bytes between guards.
template <typename Converter>
void convertsEveryClassWithinItsRecords(std::mt19937& random) {
    const Converter converter;
    for (unsigned tableClass = 0; tableClass < 256; ++tableClass) {
        SCOPED_TRACE(tableClass);
        // The size the layout stores for the class, found by asking the map.
        uint32_t sourceSize = 0, canonicalSize = 0;
        for (uint32_t size :
             {1u,   4u,   14u,  16u,  20u,  22u,  24u,  26u,  28u,  30u,  31u,  34u,   36u,   38u,   40u,
              46u,  52u,  62u,  64u,  72u,  80u,  92u,  94u,  104u, 136u, 162u, 164u,  172u,  210u,  258u,
              278u, 294u, 298u, 310u, 332u, 334u, 354u, 472u, 508u, 524u, 562u, 2408u, 2432u, 2450u, 2474u}) {
            // Built anew for each candidate because the call writes its answer into it. A record
            // size other than 0 afterwards counts as acceptance, and the first size accepted is
            // used: for class 25 of the 6E layout that is 136, answered with 258.
            TableInfo info{static_cast<uint8_t>(tableClass), size, 1};
            converter.ConvertTableInfo(info.tableClass, size, info, info.recordSize);
            if (info.recordSize) {
                sourceSize = size;
                canonicalSize = info.recordSize;
                break;
            }
        }
        // Three records in a row also test the step from one record to the next: a step that is
        // too long runs into the guard behind the third.
        for (uint32_t count : {1u, 3u}) {
            // A class for which no size was accepted still gets 64 random bytes per record, while
            // its destination has no room at all, so any write lands on a guard.
            Guarded source(count * (sourceSize ? sourceSize : 64));
            for (size_t i = 0; i < source.size; ++i) source.data()[i] = static_cast<uint8_t>(random());
            Guarded destination(count * canonicalSize);
            converter.ConvertRecords(static_cast<uint8_t>(tableClass), source.data(), count,
                                     destination.data());
            EXPECT_TRUE(destination.guardsIntact()) << "written outside the records";
            if (!sourceSize) {
                EXPECT_TRUE(destination.untouched()) << "a class that never converts";
            }
        }
    }
}

TEST(DamagedRecords, RandomRecordsOfEveryClassStayInsideTheirBuffers) {
    // One generator with a fixed seed runs through all rounds and converters: each conversion sees
    // new bytes, yet a failure comes back on the next run.
    std::mt19937 random(18);
    const int kRounds = testing_support::testDepth(8, 80);
    for (int round = 0; round < kRounds; ++round) {
        convertsEveryClassWithinItsRecords<TS6ETo7JConverter>(random);
        convertsEveryClassWithinItsRecords<TS6JTo7JConverter>(random);
        convertsEveryClassWithinItsRecords<TS7ETo7JConverter>(random);
    }
}

// Every kind byte, alone (class 25) and embedded in a TSRK record (class 18),
// with the rest of the record random.
TEST(DamagedRecords, DrawingObjectsOfEveryKindStayInsideTheirBuffers) {
    std::mt19937 random(25);
    for (unsigned kind = 0; kind < 256; ++kind) {
        SCOPED_TRACE(kind);
        // Each row gives the class, its source size, its canonical size and the offset of the kind
        // byte. Both classes grow by the same 122 bytes, 136 to 258 and 172 to 294, since the
        // growth of class 18 is that of the object inside it.
        for (const auto& [tableClass, sourceSize, canonicalSize, kindAt] :
             std::vector<std::tuple<uint8_t, size_t, size_t, size_t>>{{25, 136, 258, 0}, {18, 172, 294, 4}}) {
            Guarded source(sourceSize);
            for (size_t i = 0; i < sourceSize; ++i) source.data()[i] = static_cast<uint8_t>(random());
            // Set after the random fill, which would otherwise overwrite the kind under test.
            source.data()[kindAt] = static_cast<uint8_t>(kind);
            Guarded english(canonicalSize), japanese(canonicalSize);
            TS6ETo7JConverter().ConvertRecords(tableClass, source.data(), 1, english.data());
            TS6JTo7JConverter().ConvertRecords(tableClass, source.data(), 1, japanese.data());
            EXPECT_TRUE(english.guardsIntact());
            EXPECT_TRUE(japanese.guardsIntact());
            EXPECT_TRUE(source.guardsIntact());
        }
    }
}

// Byte streams of any length, up to a whole scratch area of bytes.
TEST(DamagedRecords, ByteStreamsOfAnyLengthStayInsideTheirBuffers) {
    std::mt19937 random(43);
    // The last count, 65536, no longer fits 16 bits, so a converter that kept it in such a field
    // would copy nothing and fail the comparison. With 0 the buffers are guards only.
    for (uint32_t count : {0u, 1u, 7u, 10240u, 65536u}) {
        Guarded source(count), destination(count);
        for (size_t i = 0; i < count; ++i) source.data()[i] = static_cast<uint8_t>(random());
        // Class 42 is a byte stream in this layout, with records of size 1, so the record count is
        // the number of bytes and the content must come through unchanged.
        TS6ETo7JConverter().ConvertRecords(42, source.data(), count, destination.data());
        EXPECT_TRUE(destination.guardsIntact());
        EXPECT_TRUE(std::equal(source.data(), source.data() + count, destination.data()));
    }
}

}  // namespace
