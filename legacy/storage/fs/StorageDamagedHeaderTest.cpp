// Storage files whose header or extent list points outside the file: every one
// is refused before anything is read from there or written, and stays as it was.
#include "ExtentEntry.h"
#include "TSFileHeader.h"
#include "brkfs/FSApi.h"
#include "brkfs/FSError.h"
#include "brkvm/BRKVM32CJK.h"
#include "testing/StorageFileBuilder.h"
#include "testing/StorageFileTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace brkfs {
namespace {

using test_files::plainSpec;
using test_files::readFile;
using test_files::StorageFileBuilder;
using test_files::writeFile;

// Views the front of the file image as a header, so assignments patch the image itself. The
// reference holds only until the vector reallocates.
TSFileHeader& headerOf(std::vector<uint8_t>& bytes) { return *reinterpret_cast<TSFileHeader*>(bytes.data()); }

using StorageDamagedHeader = test_files::StorageFileTest;

// Each case damages one field of an otherwise sound image, and asking for file information and
// opening must both give the same code.
TEST_F(StorageDamagedHeader, OffsetsAndLengthsOutsideTheFileAreRefusedAndTheFileStaysAsItWas) {
    using Patch = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* name;
        Patch damage;
        uint16_t code;
    };
    // Finds the first extent through the header's own extentOffset, so it may be used only while
    // that field is still sound.
    const auto extent = [](std::vector<uint8_t>& bytes) -> ExtentEntry& {
        return *reinterpret_cast<ExtentEntry*>(bytes.data() + headerOf(bytes).extentOffset);
    };
    const uint16_t refused = toCode(FSError::NotStorageFile);
    // The undamaged case comes first and must open, which shows that the refusals come from the
    // damage and not from the built image.
    const Case cases[] = {
        {"good", [](std::vector<uint8_t>&) {}, 0},
        {"extent list at 0xFFFFFFFF", [](std::vector<uint8_t>& b) { headerOf(b).extentOffset = 0xFFFFFFFF; },
         refused},
        {"extent list across the end", [](std::vector<uint8_t>& b) { headerOf(b).extentOffset = 4096 - 4; },
         refused},
        {"extent list far past the end",
         [](std::vector<uint8_t>& b) { headerOf(b).extentOffset = 0x10000000; }, refused},
        {"more extents than a list holds", [](std::vector<uint8_t>& b) { headerOf(b).extentCount = 6145; },
         refused},
        {"extent whose offset plus length wraps",
         [&](std::vector<uint8_t>& b) {
             // In 32 bits 0xFFFFF000 + 0x2000 wraps to 0x1000, which is 4096 and not past the end,
             // so a check of the plain sum would let this extent through.
             extent(b).offset = 0xFFFFF000;
             extent(b).length = 0x2000;
         },
         refused},
        {"extent far past the end", [&](std::vector<uint8_t>& b) { extent(b).offset = 0x10000000; }, refused},
        {"extent across the end", [&](std::vector<uint8_t>& b) { extent(b).offset = 4096 - 64; }, refused},
        {"free extent of 4 GiB",
         [&](std::vector<uint8_t>& b) {
             // Here 64 + 0xFFFFFF00 is 0xFFFFFF40 and does not wrap, so the length has to be
             // caught by comparison with the end of the file.
             extent(b).offset = 64;
             extent(b).length = 0xFFFFFF00;
         },
         refused},
        {"class table at 0xFFFFFFF0",
         [](std::vector<uint8_t>& b) { headerOf(b).classTableOffset = 0xFFFFFFF0; }, refused},
        {"class table across the end",
         [](std::vector<uint8_t>& b) { headerOf(b).classTableOffset = 4096 - 20; }, refused},
        {"end of space far past the end",
         [](std::vector<uint8_t>& b) { headerOf(b).endOfSpace = 0xFFFFF000; }, refused},
    };
    // Both copy modes are tried, since a refusal must leave neither a changed document nor a
    // working copy behind, however the file would have been opened.
    for (const uint32_t copyMode : {kFSCopyWhenReadOnly, kFSCopyAlways}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            StorageFileBuilder builder;
            // One free run from 2048 to 3072, well inside the file, gives the extent cases an
            // entry to damage.
            builder.extents.push_back(ExtentEntry{0, 2048, 1024});
            // The image is built anew for each case, so damage never carries over to the next.
            std::vector<uint8_t> bytes = builder.bytes();
            test.damage(bytes);
            writeFile(document(L"damaged.tsf"), bytes);
            _FILESPEC spec = plainSpec(document(L"damaged.tsf"));

            EXPECT_EQ(FSFileInfo(&spec, &app, nullptr, nullptr, nullptr, nullptr), test.code);
            FSContext* context = nullptr;
            uint16_t root = 0;
            EXPECT_EQ(FSFileOpen(&spec, kFSOpenSaved, copyMode, &app, &context, &root), test.code);
            // Noted before the close, after which the context must no longer be used.
            const bool opened = context != nullptr;
            // Whatever opened is closed without keeping, so no working copy stays for the next case.
            if (opened) {
                EXPECT_EQ(FSFileClose(context, 0), 0);
            }
            // Holds for refused files and for the one opened and closed again.
            EXPECT_EQ(leftInTemp(), 0u);
            if (test.code == 0) {
                EXPECT_TRUE(opened);
                continue;
            }
            EXPECT_FALSE(opened);
            // Compared with the damaged image as it was written, so even a repair of the bad field
            // would fail here.
            EXPECT_EQ(readFile(document(L"damaged.tsf")), bytes);
        }
    }
}

// A file of the other byte order is judged in its own order, before anything of it is converted.
TEST_F(StorageDamagedHeader, HeaderOfTheOtherByteOrderIsCheckedInItsOwnOrder) {
    // Puts the highest byte first, so 0x10000000 is stored as 10 00 00 00. Assigning through
    // headerOf would store the value in the machine's own order instead.
    const auto putBig32 = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    // Places are byte offsets in the image, and the extent list starts at 1024. The value
    // 0x10000000 read in the wrong order is only 16, which lies inside the file, so a check made
    // without regard to the byte order would miss it.
    const struct {
        const char* name;
        size_t at;  // 0: no damage
        uint32_t value;
        uint16_t code;
    } cases[] = {
        {"good", 0, 0, 0},
        {"extent list far past the end", offsetof(TSFileHeader, extentOffset), 0x10000000,
         toCode(FSError::NotStorageFile)},
        {"extent far past the end", 1024 + offsetof(ExtentEntry, offset), 0x10000000,
         toCode(FSError::NotStorageFile)},
        {"end of space far past the end", offsetof(TSFileHeader, endOfSpace), 0xFFFFF000,
         toCode(FSError::NotStorageFile)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        StorageFileBuilder builder;
        builder.otherByteOrder = true;
        builder.extents.push_back(ExtentEntry{0, 2048, 1024});
        std::vector<uint8_t> bytes = builder.bytes();
        // Offset 0 stands for no damage, so the very first field of the header cannot be a target
        // in this table.
        if (test.at != 0) putBig32(bytes, test.at, test.value);
        writeFile(document(L"swapped.tsf"), bytes);
        _FILESPEC spec = plainSpec(document(L"swapped.tsf"));
        uint32_t swapped = 0;
        EXPECT_EQ(FSFileInfo(&spec, &app, &swapped, nullptr, nullptr, nullptr), test.code);
        // Without a byte-order procedure a sound file of the other order opens no further.
        FSContext* context = nullptr;
        uint16_t root = 0;
        // The sound file passes the header checks and is then stopped for want of a procedure,
        // while a damaged one must already fail with its own code. No case opens, so the checks
        // below apply to all of them.
        EXPECT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyAlways, &app, &context, &root),
                  test.code ? test.code : toCode(FSError::NoByteOrderProc));
        EXPECT_EQ(context, nullptr);
        EXPECT_EQ(leftInTemp(), 0u);
        // The sound file is compared too, which shows that nothing was converted before the open
        // was refused.
        EXPECT_EQ(readFile(document(L"swapped.tsf")), bytes);
    }
}

}  // namespace
}  // namespace brkfs
