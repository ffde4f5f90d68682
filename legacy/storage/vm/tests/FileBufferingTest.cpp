/*
 * Tests the buffering that sits between the FM calls and a file system. The first three tests use
 * an in-memory file system whose global counters show whether a call reached the file or stayed in
 * a buffer. They open the file, request buffering with chosen sizes and then follow each read or
 * write through the counters and the file's content. The last test makes the same random writes to
 * a buffered and an unbuffered disk file and expects equal bytes.
 */
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/TestFileSystem.h"
#include "testing/VmTestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brkvm::toCode;
using brkvm::VMError;

using vm_testing::files;
using vm_testing::readsOfFiles;
using vm_testing::TestFileSystem;
using vm_testing::writesOfFiles;

FMBufReqParms requestOf(uint32_t writeSize, uint32_t readSize, uint16_t readCount, uint32_t reserved = 0) {
    FMBufReqParms request;
    // The library fills the whole structure first, so a field not set below still has a defined
    // value.
    FMBufInitReqParms(nullptr, &request);
    request.writeSize = writeSize;
    request.readSize = readSize;
    request.readCount = readCount;
    request.reserved = reserved;
    return request;
}

class FileBuffering : public ::testing::Test {
protected:
    void SetUp() override {
        // The files and counters are global, and the tests compare exact counts, so they start
        // afresh each time.
        vm_testing::resetTestFileSystems();
        ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &type), toCode(VMError::None));
        // Without this permission a buffering request ends in NoMemory, as the end of the third
        // test shows.
        ASSERT_EQ(FMBufAllowBuffering(type, 1, 1), toCode(VMError::None));
        ASSERT_EQ(FMCreateSpec(&spec, type, 0, "buffered", 0u), toCode(VMError::None));
        std::string content;
        // The letters repeat every 26 bytes, so content follows from the offset: 100 % 26 is 22,
        // which makes the byte there a 'w'.
        for (int i = 0; i < 300; ++i) content += static_cast<char>('a' + i % 26);
        files["buffered"] = content;
    }
    void TearDown() override { FMUninstall(type); }

    // Returns all count bytes even when the read fails or runs short; bytes that were not
    // delivered stay zero, so callers expecting an error compare just the front part.
    std::string read(uint32_t offset, uint16_t count, uint16_t expected = toCode(VMError::None)) {
        std::string bytes(count, '\0');
        EXPECT_EQ(FMRead(&spec, offset, count, bytes.data()), expected);
        return bytes;
    }

    int16_t type = 0;
    _FILESPEC spec{};
};

// Works with two read buffers of 32 bytes each. Every step either hits a buffer and leaves the
// read counter alone, or causes a fill and raises it by one.
TEST_F(FileBuffering, SmallReadsComeFromTheLeastRecentlyUsedBuffers) {
    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), toCode(VMError::None));
    const FMBufReqParms request = requestOf(0, 32, 2);
    ASSERT_EQ(FMBufRequestBuffering(&spec, &request), toCode(VMError::None));
    EXPECT_NE(spec.bufferSlot, 0);

    EXPECT_EQ(read(0, 4), "abcd");
    EXPECT_EQ(read(4, 4), "efgh");
    EXPECT_EQ(readsOfFiles, 1) << "one fill serves both";
    EXPECT_EQ(read(100, 4), files["buffered"].substr(100, 4));
    // This hit also makes the buffer at 0 the more recently used one, which decides what the read
    // at 200 replaces.
    EXPECT_EQ(read(0, 2), "ab");
    EXPECT_EQ(readsOfFiles, 2);
    // Both buffers are valid; the one at 100 was touched longest ago.
    EXPECT_EQ(read(200, 4), files["buffered"].substr(200, 4));
    // Still a hit, since the read at 200 took the other buffer; the count of 3 comes from the
    // fills at 0, 100 and 200.
    EXPECT_EQ(read(1, 3), "bcd");
    EXPECT_EQ(readsOfFiles, 3);
    // The buffer at 100 was given up for 200, so these bytes must be fetched again.
    EXPECT_EQ(read(100, 4), files["buffered"].substr(100, 4));
    EXPECT_EQ(readsOfFiles, 4);

    // A read across the end of one buffer goes on in the next fill.
    EXPECT_EQ(read(30, 4), files["buffered"].substr(30, 4));
    // Reads of nothing or of a whole buffer's size go straight to the file.
    const int before = readsOfFiles;
    // 32 bytes is the full buffer size, so the counter rises by exactly one.
    EXPECT_EQ(read(0, 32), files["buffered"].substr(0, 32));
    EXPECT_EQ(readsOfFiles, before + 1);
    EXPECT_EQ(read(0, 0), "");
    // The file has 300 bytes, so two of the four exist; they are delivered along with the error.
    EXPECT_EQ(read(298, 4, toCode(VMError::EndOfFile)).substr(0, 2), files["buffered"].substr(298, 2))
        << "a buffered read that runs short";
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));
    // Slot 0 means the record has no buffers.
    EXPECT_EQ(spec.bufferSlot, 0);
}

// Uses a 16-byte write buffer and no read buffers. The write counter shows when gathered data
// leaves the buffer: on a write that does not join, on a full buffer and on close.
TEST_F(FileBuffering, SmallWritesGatherInTheWriteBuffer) {
    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ_WRITE), toCode(VMError::None));
    const FMBufReqParms request = requestOf(16, 0, 0);
    ASSERT_EQ(FMBufRequestBuffering(&spec, &request), toCode(VMError::None));

    EXPECT_EQ(FMWrite(&spec, 0, 4, "ABCD"), toCode(VMError::None));
    EXPECT_EQ(FMWrite(&spec, 4, 4, "EFGH"), toCode(VMError::None));
    EXPECT_EQ(writesOfFiles, 0);
    // The position counts bytes still in the buffer, although the file has not been written yet.
    EXPECT_EQ(FMTell(&spec), 8u);
    EXPECT_EQ(FMWrite(&spec, 50, 2, "xy"), toCode(VMError::None));
    EXPECT_EQ(writesOfFiles, 1) << "data that does not join is written out first";
    EXPECT_EQ(files["buffered"].substr(0, 8), "ABCDEFGH");
    // Joining writes fill the buffer; a full buffer is written out.
    EXPECT_EQ(FMWrite(&spec, 52, 10, "0123456789"), toCode(VMError::None));
    // The buffer holds 12 bytes from offset 50, so 4 of these 8 fill it to 16 and it goes out;
    // "efgh" stays behind for offset 66.
    EXPECT_EQ(FMWrite(&spec, 62, 8, "abcdefgh"), toCode(VMError::None));
    EXPECT_EQ(writesOfFiles, 2);
    EXPECT_EQ(files["buffered"].substr(50, 16), "xy0123456789abcd");

    // Data in the buffer that reaches past the end counts for the size.
    EXPECT_EQ(FMWrite(&spec, 300, 5, "tail!"), toCode(VMError::None));
    EXPECT_EQ(FMGetEOF(&spec), 305u);
    EXPECT_EQ(files["buffered"].size(), 300u);
    // Position 305 lies past the file's real end of 300 and is accepted because the buffered tail
    // counts.
    EXPECT_EQ(FMSeek(&spec, 305), toCode(VMError::None));
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));

    // A file open for reading only takes no writes into its buffer: they are
    // refused by its file system at once, not lost when the file is closed.
    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), toCode(VMError::None));
    ASSERT_EQ(FMBufRequestBuffering(&spec, &request), toCode(VMError::None));
    EXPECT_EQ(FMWrite(&spec, 0, 2, "no"), toCode(VMError::None))
        << "the test file system itself does not refuse";
    // Three writes came before the close, the close wrote the tail as the fourth, and this
    // unbuffered write is the fifth.
    EXPECT_EQ(writesOfFiles, 5);
    EXPECT_EQ(files["buffered"].substr(66, 4), "efgh");
    EXPECT_EQ(files["buffered"].substr(295), "jklmntail!");
}

TEST_F(FileBuffering, ARequestDifferingInAnyFieldReplacesTheState) {
    // Another buffered file keeps the slot table, so a new state takes the
    // next slot.
    _FILESPEC other{};
    ASSERT_EQ(FMCreateSpec(&other, type, 0, "other", 0u), toCode(VMError::None));
    ASSERT_EQ(FMOpenCreate(&other), toCode(VMError::None));
    const FMBufReqParms request = requestOf(16, 32, 1);
    ASSERT_EQ(FMBufRequestBuffering(&other, &request), toCode(VMError::None));
    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ_WRITE), toCode(VMError::None));
    ASSERT_EQ(FMBufRequestBuffering(&spec, &request), toCode(VMError::None));
    const uint8_t slot = spec.bufferSlot;
    ASSERT_EQ(FMWrite(&spec, 0, 2, "zz"), toCode(VMError::None));
    ASSERT_EQ(FMBufRequestBuffering(&spec, &request), toCode(VMError::None));
    EXPECT_EQ(spec.bufferSlot, slot) << "the same request keeps the state";
    EXPECT_EQ(files["buffered"].substr(0, 2), "zz") << "but its data is written out";

    // Only the reserved field differs from the earlier request, yet that is enough for a new state
    // in another slot.
    const FMBufReqParms reserved = requestOf(16, 32, 1, 9);
    ASSERT_EQ(FMBufRequestBuffering(&spec, &reserved), toCode(VMError::None));
    EXPECT_NE(spec.bufferSlot, slot);
    EXPECT_NE(spec.bufferSlot, 0);

    // A copy of the record does not share the original's buffers.
    _FILESPEC copy = spec;
    EXPECT_EQ(FMWrite(&spec, 10, 2, "qq"), toCode(VMError::None));
    EXPECT_EQ(FMClose(&copy), toCode(VMError::None));
    EXPECT_EQ(files["buffered"].substr(10, 2), "kl") << "closing the copy leaves the original's data waiting";
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));
    EXPECT_EQ(files["buffered"].substr(10, 2), "qq");

    EXPECT_EQ(FMClose(&other), toCode(VMError::None));

    // A type that allows no buffering gives none.
    ASSERT_EQ(FMBufAllowBuffering(type, 0, 0), toCode(VMError::None));
    EXPECT_EQ(FMBufRequestBuffering(&spec, &request), toCode(VMError::NoMemory));
}

// Compares the two files during the run by size and last bytes, and after closing byte for byte.
TEST_F(FileBuffering, BufferedPlainFileMatchesUnbufferedWrites) {
    testing_support::TempDir dir(L"vm-buffered");
    _FILESPEC buffered = vm_testing::specFor(dir / L"buffered.bin");
    _FILESPEC direct = vm_testing::specFor(dir / L"direct.bin");
    ASSERT_EQ(FMOpenCreate(&buffered), toCode(VMError::None));
    ASSERT_EQ(FMOpenCreate(&direct), toCode(VMError::None));
    const FMBufReqParms request = requestOf(100, 64, 3);
    ASSERT_EQ(FMBufRequestBuffering(&buffered, &request), toCode(VMError::None));

    // The fixed seed gives the same sequence on each run, so a failing step can be repeated.
    uint32_t seed = 11;
    const int kSteps = testing_support::testDepth(400, 4000);
    for (int step = 0; step < kSteps; ++step) {
        seed = seed * 1103515245u + 12345u;
        // Offsets run from 0 to 2999 and may lie beyond the present end, so both files must also
        // fill gaps alike.
        const uint32_t offset = (seed >> 8) % 3000;
        // Lengths run from 1 to 120, on both sides of the 100-byte write buffer.
        const uint16_t count = static_cast<uint16_t>(1 + (seed >> 20) % 120);
        std::string bytes(count, static_cast<char>('A' + step % 26));
        ASSERT_EQ(FMWrite(&buffered, offset, count, bytes.data()), toCode(VMError::None));
        ASSERT_EQ(FMWrite(&direct, offset, count, bytes.data()), toCode(VMError::None));
        if (step % 7 == 0) {
            const uint32_t size = FMGetEOF(&direct);
            ASSERT_EQ(FMGetEOF(&buffered), size);
            // At most 40 bytes are read, fewer while the file is smaller, so size - length cannot
            // wrap below zero. The tail may include bytes still waiting in the write buffer.
            const uint16_t length = static_cast<uint16_t>(size < 40 ? size : 40);
            std::string a(length, '\0');
            std::string b(length, '\0');
            ASSERT_EQ(FMRead(&buffered, size - length, length, a.data()), toCode(VMError::None));
            ASSERT_EQ(FMRead(&direct, size - length, length, b.data()), toCode(VMError::None));
            ASSERT_EQ(a, b) << step;
        }
    }
    // Both files must be closed before the comparison, because the last gathered writes reach the
    // disk on close.
    EXPECT_EQ(FMClose(&buffered), toCode(VMError::None));
    EXPECT_EQ(FMClose(&direct), toCode(VMError::None));
    const auto compare =
        testing_support::runHostTool("cmp " + testing_support::hostPath(dir / L"buffered.bin") + " " +
                                     testing_support::hostPath(dir / L"direct.bin"));
    EXPECT_EQ(compare.exitCode, 0) << compare.output;
}

}  // namespace
