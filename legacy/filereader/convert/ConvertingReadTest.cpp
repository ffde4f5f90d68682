// The converters inside a converting reader, over a base reader of the test's
// own that serves one table of any class and record size: a table a converter
// cannot convert is never read, and long ranges of widened records come out
// whole through the scratch area.
#include "CTSConvertingReader.h"
#include "convert/LayoutConverters.h"
#include "testing/ExpectedRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace convert_testing;

// One table, TID 0, of `count` patterned records of the class and size given.
class OneTableReader : public ITSReader {
public:
    static inline uint8_t tableClass = 0;
    static inline uint32_t recordSize = 0;
    static inline uint32_t count = 0;

    ReaderStatus GetRootTable(TID& root) override { return root = 0, kReaderOK; }
    ReaderStatus GetTableCount(uint32_t& tables) override { return tables = 1, kReaderOK; }
    ReaderStatus GetTableInfo(TID tid, TableInfo& info) override {
        if (tid != 0) return kReaderRefused;
        info = {tableClass, recordSize, count};
        return kReaderOK;
    }
    ReaderStatus RIDToRIX(TID, RID rid, RIX& rix) override { return rix = rid, kReaderOK; }
    ReaderStatus RIXToRID(TID, RIX rix, RID& rid) override { return rid = rix, kReaderOK; }
    ReaderStatus ReadRecordByRID(TID tid, RID rid, void* buffer) override {
        return ReadRange(tid, rid, 1, buffer);
    }
    ReaderStatus ReadRecordByRIX(TID tid, RIX rix, void* buffer) override {
        return ReadRange(tid, rix, 1, buffer);
    }
    ReaderStatus ReadRange(TID tid, RIX first, uint32_t records, void* buffer) override {
        if (tid != 0 || first + records > count) return kReaderRefused;
        const Bytes bytes = contents();
        std::memcpy(buffer, bytes.data() + size_t{first} * recordSize, size_t{records} * recordSize);
        return kReaderOK;
    }
    ReaderStatus GetFormatVersion(uint16_t& version) override { return version = 0, kReaderOK; }
    ReaderStatus Close() override { return kReaderOK; }
    IStorage* GetObjectPool() override { return nullptr; }
    const std::string& GetFileName() override { return name_; }

    // Every record patterned from its own index.
    static Bytes contents() {
        Bytes bytes;
        for (uint32_t i = 0; i < count; ++i) {
            const Bytes record = patterned(recordSize, i);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        return bytes;
    }

private:
    std::string name_;
};

template <typename Converter>
using Reader = CTSConvertingReader<OneTableReader, Converter>;

template <typename Converter>
void expectNeverRead(uint8_t tableClass, uint32_t recordSize) {
    SCOPED_TRACE(testing::Message() << "class " << int(tableClass) << " size " << recordSize);
    OneTableReader::tableClass = tableClass;
    OneTableReader::recordSize = recordSize;
    OneTableReader::count = 2;
    Reader<Converter> reader(nullptr);
    TableInfo info;
    ASSERT_EQ(reader.GetTableInfo(0, info), kReaderOK);
    EXPECT_EQ(info.tableClass, kUnconvertibleClass);
    EXPECT_EQ(info.recordSize, 0u);
    Bytes buffer(8192, 0xCC);
    const Bytes untouched = buffer;
    EXPECT_EQ(reader.ReadRecordByRIX(0, 0, buffer.data()), kReaderRefused);
    EXPECT_EQ(reader.ReadRecordByRID(0, 1, buffer.data()), kReaderRefused);
    EXPECT_EQ(reader.ReadRange(0, 0, 2, buffer.data()), kReaderRefused);
    EXPECT_EQ(buffer, untouched);
}

// Classes above each converter's last, and the last one itself where the
// layout has no such table.
TEST(ConvertingReads, ClassesAConverterCannotConvertAreNeverRead) {
    for (uint32_t size : {1u, 46u, 64u}) {
        expectNeverRead<TS6ETo7JConverter>(49, size);
        expectNeverRead<TS6ETo7JConverter>(50, size);
        expectNeverRead<TS6JTo7JConverter>(52, size);
        expectNeverRead<TS7ETo7JConverter>(50, size);
        expectNeverRead<TS7ETo7JConverter>(51, size);
        for (uint8_t above : {53, 255}) {
            expectNeverRead<TS6ETo7JConverter>(above, size);
            expectNeverRead<TS6JTo7JConverter>(above, size);
            expectNeverRead<TS7ETo7JConverter>(above, size);
        }
    }
}

// 2,000 stories of 36 bytes are more than the scratch area holds; the range is
// read and widened in pieces, each record where its index puts it.
TEST(ConvertingReads, LongRangesOfWidenedRecordsComeOutWhole) {
    OneTableReader::tableClass = 26;
    OneTableReader::recordSize = 36;
    OneTableReader::count = 2000;
    Reader<TS7ETo7JConverter> reader(nullptr);
    Bytes stories(2000 * 40 + 40, 0xCC);
    ASSERT_EQ(reader.ReadRange(0, 0, 2000, stories.data()), kReaderOK);
    for (uint32_t i = 0; i < 2000; i += 97) {
        EXPECT_EQ(Bytes(stories.begin() + 40 * i, stories.begin() + 40 * (i + 1)),
                  expectedStory(patterned(36, i)))
            << i;
    }
    EXPECT_EQ(Bytes(stories.end() - 40, stories.end()), Bytes(40, 0xCC)) << "written past the range";
}

}  // namespace
