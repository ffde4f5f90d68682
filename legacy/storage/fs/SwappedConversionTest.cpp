/*
 * Opens big-endian storage files through the public API and checks what the conversion leaves
 * behind. The fixture writes the given bytes to a document and opens it with swapLongs as the
 * application's byte-order procedure; the tests then query the context or read the converted bytes
 * back through its spec.
 */
#include "FSContext.h"
#include "TableDirEntry.h"
#include "brkfs/FSApi.h"
#include "brkvm/BRKVM32CJK.h"
#include "testing/BigEndianStorageFile.h"
#include "testing/StorageFileTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace brkfs::test_files {
namespace {

// Treats each record as one 32-bit value whatever its class, so it suits 4-byte records.
uint16_t FSAPI swapLongs(uint32_t, void* records, uint32_t count, uint32_t) {
    auto* values = static_cast<uint32_t*>(records);
    for (uint32_t i = 0; i < count; ++i) values[i] = __builtin_bswap32(values[i]);
    return 0;
}

class SwappedConversion : public StorageFileTest {
protected:
    FSContext* open(const std::vector<uint8_t>& bytes) {
        const auto path = document(L"swapped.tsf");
        writeFile(path, bytes);
        _FILESPEC spec = plainSpec(path);
        // The field holds a 32-bit address, so the function has to lie in the low 4 GB.
        app.byteOrder = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&swapLongs));
        FSContext* context = nullptr;
        uint16_t root = 0;
        EXPECT_EQ(FSFileOpen(&spec, kFSOpenAsClosed, kFSCopyAlways, &app, &context, &root), 0);
        return context;
    }
};

TEST_F(SwappedConversion, OnlyTheSavedVersionIsKept) {
    FSContext* context = open(bigEndianFile());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(FSSaved(context), 1);
    EXPECT_EQ(FSCommitted(context), 0);
    EXPECT_EQ(FSFileClose(context, 0), 0);
    EXPECT_EQ(leftInTemp(), 0u);
}

// The other order allocates the entry's flag bits from the top: bit 7 in use,
// bit 6 root is an index, bits 0 to 5 the rest.
TEST_F(SwappedConversion, DirectoryEntryFlagsComeOverBitForBit) {
    const struct {
        uint8_t other;
        bool inUse;
        uint8_t native;
    } kCases[] = {
        {0x80, true, TableDirEntry::InUse},
        {0x81, true, TableDirEntry::InUse | 0x04},
        {0xA0, true, TableDirEntry::InUse | 0x80},
        {0x00, false, 0},
        {0x3F, false, 0xFC},
    };
    for (const auto& [other, inUse, native] : kCases) {
        SCOPED_TRACE(int(other));
        std::vector<uint8_t> bytes = bigEndianFile();
        // The first directory entry sits at 1024 and its flags at byte 10. For 0x3F, the six low
        // bits move up two places to give 0xFC, with the in-use bit clear.
        bytes[1024 + 10] = other;
        FSContext* context = open(bytes);
        ASSERT_NE(context, nullptr);
        uint8_t tableClass = 0;
        EXPECT_EQ(FSTableClass(context, 0, &tableClass) == 0, inUse);
        std::vector<uint8_t> entry(sizeof(TableDirEntry));
        // Reads the raw entry from the file the context works on, which shows the result was
        // written and not just held in memory.
        ASSERT_EQ(FMRead(context->spec, 1024, static_cast<uint16_t>(entry.size()), entry.data()), 0);
        EXPECT_EQ(entry[10], native);
        EXPECT_EQ(FSFileClose(context, 0), 0);
    }
}

}  // namespace
}  // namespace brkfs::test_files
