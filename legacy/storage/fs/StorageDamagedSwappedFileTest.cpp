// A file of the other byte order is converted in place when it is opened
// writable. When the conversion fails part-way (a chunk outside the file, a
// chunk too large, a byte-order procedure that fails) the open is refused and
// the file stays byte for byte as it was, not half converted.
#include "brkfs/ClassDescriptor.h"
#include "brkfs/FSApi.h"
#include "brkfs/FSError.h"
#include "brkvm/BRKVM32CJK.h"
#include "testing/BigEndianStorageFile.h"
#include "testing/StorageFileBuilder.h"
#include "testing/StorageFileTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace brkfs {
namespace {

using test_files::bigEndianFile;
using test_files::plainSpec;
using test_files::putBig16;
using test_files::putBig32;
using test_files::readFile;
using test_files::writeFile;

uint16_t FSAPI swapValues(uint32_t, void* records, uint32_t count, uint32_t) {
    auto* values = static_cast<uint32_t*>(records);
    for (uint32_t i = 0; i < count; ++i) values[i] = __builtin_bswap32(values[i]);
    return 0;
}

constexpr uint16_t kProcedureFailure = 0x4321;

uint16_t FSAPI failToSwap(uint32_t, void*, uint32_t, uint32_t) { return kProcedureFailure; }

using StorageDamagedSwappedFile = test_files::StorageFileTest;

TEST_F(StorageDamagedSwappedFile, FailedConversionLeavesTheFileAsItWas) {
    const struct {
        const char* name;
        void (*damage)(std::vector<uint8_t>&);
        FSByteOrderProc procedure;
        uint16_t code;
    } cases[] = {
        {"sound", [](std::vector<uint8_t>&) {}, swapValues, 0},
        {"table chunk far past the end", [](std::vector<uint8_t>& b) { putBig32(b, 1024 + 4, 0x00100000); },
         swapValues, toCode(brkvm::VMError::SeekPastEnd)},
        {"table chunk too large", [](std::vector<uint8_t>& b) { putBig16(b, 1024 + 2, 0x7000); }, swapValues,
         toCode(FSError::ChunkTooLarge)},
        {"byte-order procedure fails", [](std::vector<uint8_t>&) {}, failToSwap, kProcedureFailure},
        // The procedure would swap three 4-byte records in a buffer of three
        // 2-byte ones.
        {"application class of another record size",
         [](std::vector<uint8_t>& b) { putBig16(b, 192 + 14 * 4 + 4, 2); }, swapValues,
         toCode(FSError::NotStorageFile)},
    };
    // The application's own class, the one table of the file.
    const ClassDescriptor own[] = {{0x0B, 5, 8, 4, 100, 25, 0}};
    app.classCount = 1;
    app.descriptors = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(own));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint8_t> bytes = bigEndianFile();
        test.damage(bytes);
        writeFile(document(L"bigendian.tsf"), bytes);
        _FILESPEC spec = plainSpec(document(L"bigendian.tsf"));
        app.byteOrder = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(test.procedure));
        FSContext* context = nullptr;
        uint16_t root = 0;
        EXPECT_EQ(FSFileOpen(&spec, kFSOpenAsClosed, kFSCopyWhenReadOnly, &app, &context, &root), test.code);
        if (context) {
            EXPECT_EQ(FSFileClose(context, 1), 0);
        }
        EXPECT_EQ(leftInTemp(), 0u);
        if (test.code == 0) {
            EXPECT_NE(readFile(document(L"bigendian.tsf")), bytes);  // converted in place
            continue;
        }
        EXPECT_EQ(context, nullptr);
        EXPECT_EQ(readFile(document(L"bigendian.tsf")), bytes);
    }
}

}  // namespace
}  // namespace brkfs
