/*
 * Checks the memory buffer's seeking, reading, writing and cutting, all of which share one
 * position. The fixture starts each test with ten bytes and the position at 4, so results follow
 * from simple sums. Seeking may go past the end without changing the size; only a write or
 * SetEndOfStream there makes the buffer grow.
 */
#include "marvosa/MVXferBytes.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A buffer holding "0123456789", positioned at 4.
struct TenBytes : testing::Test {
    // Writing leaves the position at 10, so it is moved back to 4.
    TenBytes() {
        bytes.Write("0123456789", 10);
        bytes.Seek(4, MVSeekFromStart);
    }
    std::string readAll() {
        char buffer[32] = {};
        // The answered count sets the length of the string, so zero bytes in the data are kept.
        const uint32_t read = bytes.Read(buffer, sizeof buffer);
        return std::string(buffer, read);
    }
    MVMemXferBytes bytes;
};

TEST_F(TenBytes, SeeksFromEachOrigin) {
    struct Case {
        int32_t offset;
        int32_t origin;
        uint32_t position;
    };
    for (const Case& c :
         {Case{3, MVSeekFromStart, 3}, Case{2, MVSeekFromCurrent, 6}, Case{-1, MVSeekFromCurrent, 3},
          Case{-3, MVSeekFromEnd, 7}, Case{0, MVSeekFromEnd, 10}, Case{5, MVSeekFromEnd, 15}}) {
        // Every case starts from 4 again. From the current position 4 + 2 = 6, from the end 10 - 3
        // = 7, and 10 + 5 = 15 is allowed.
        bytes.Seek(4, MVSeekFromStart);
        EXPECT_EQ(bytes.Seek(c.offset, c.origin), 0) << c.offset << " from " << c.origin;
        EXPECT_EQ(bytes.Tell(), c.position) << c.offset << " from " << c.origin;
    }
}

TEST_F(TenBytes, RefusesOtherOriginsAndPositionsBeforeTheStartWithoutMoving) {
    mvhost::ResetImportState();
    for (int32_t origin : {0, 3, 5, 8, -1}) {
        EXPECT_EQ(bytes.Seek(1, origin), -1) << origin;
        EXPECT_EQ(bytes.Tell(), 4u);
    }
    // 10 - 11 = -1 lies before the start.
    EXPECT_EQ(bytes.Seek(-11, MVSeekFromEnd), -1);
    EXPECT_EQ(bytes.Tell(), 4u);
    // Only the unknown origins are a reader's mistake worth a note.
    EXPECT_EQ(mvhost::ContractNoteCount(), 5u);
    EXPECT_STREQ(mvhost::ContractNoteAt(0), "seek with origin 0");
}

TEST_F(TenBytes, ReadsAnswerWhatIsThere) {
    EXPECT_EQ(readAll(), "456789");
    EXPECT_EQ(readAll(), "");
    bytes.Seek(20, MVSeekFromStart);
    EXPECT_EQ(readAll(), "");
    EXPECT_EQ(mvhost::XferSize(&bytes), 10u);
}

TEST_F(TenBytes, SetEndOfStreamEndsTheBufferAtTheSeekPosition) {
    // 10 - 4 = 6 becomes the new size.
    bytes.Seek(-4, MVSeekFromEnd);
    bytes.SetEndOfStream();
    EXPECT_EQ(mvhost::XferSize(&bytes), 6u);
    bytes.Seek(0, MVSeekFromStart);
    EXPECT_EQ(readAll(), "012345");
    bytes.Seek(0, MVSeekFromEnd);
    EXPECT_EQ(bytes.Tell(), 6u);
}

TEST_F(TenBytes, WritingOrEndingPastTheEndFillsTheGapWithZeros) {
    bytes.Seek(12, MVSeekFromStart);
    EXPECT_EQ(bytes.Write("AB", 2), 2u);
    bytes.Seek(0, MVSeekFromStart);
    // Bytes 10 and 11 were skipped by the seek to 12 and read as zeros. The length 14 is given
    // because the text contains them.
    EXPECT_EQ(readAll(), std::string("0123456789\0\0AB", 14));

    // The size grows from 14 to 16 without a write, so byte 15 is filling too.
    bytes.Seek(16, MVSeekFromStart);
    bytes.SetEndOfStream();
    EXPECT_EQ(mvhost::XferSize(&bytes), 16u);
    EXPECT_EQ(mvhost::XferData(&bytes)[15], 0);
}

TEST_F(TenBytes, OverwritesInPlace) {
    bytes.Write("xy", 2);
    EXPECT_EQ(bytes.Tell(), 6u);
    bytes.Seek(0, MVSeekFromStart);
    EXPECT_EQ(readAll(), "0123xy6789");
}

}  // namespace
