/*
 * Drives the records of a table as one stream of bytes through the FM file calls. A single spec is
 * created, written, cut, extended, closed, reopened and deleted, and each step builds on the
 * length the step before it left behind.
 */
#include "brkvm/BRKVM32CJK.h"
#include "testing/TableFileTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brkfs {
namespace {

using TableFileSystemTest = test_files::TableFileTest;

TEST_F(TableFileSystemTest, BytesRoundTripThroughATable) {
    create();
    const uint16_t root = makeTable(kPlainClass);
    int16_t type = 0;
    ASSERT_EQ(FSInstallSFM(&type), 0);
    EXPECT_EQ(type, FS_TYPE_TABLES);
    EXPECT_EQ(FSInstallSFM(&type), 0);
    // Two installs are matched by two uninstalls, this one and the one at the end, so the file
    // calls between them run with one install still standing.
    EXPECT_EQ(FSUninstallSFM(), 0);

    _FILESPEC spec{};
    ASSERT_EQ(FMCreateSpec(&spec, FS_TYPE_TABLES, 0x54455354, "stream", context, 0xFFFF, kByteClass), 0);
    ASSERT_EQ(FMOpenCreate(&spec), 0);
    const std::string text = "bytes kept in the records of a table";
    ASSERT_EQ(FMWrite(&spec, 0, static_cast<uint16_t>(text.size()), text.data()), 0);
    // Writing past the end grows the table with zeroed records first.
    ASSERT_EQ(FMWrite(&spec, 9000, 4, "tail"), 0);
    EXPECT_EQ(FMGetEOF(&spec), 9004u);
    std::vector<char> back(9004);
    ASSERT_EQ(FMRead(&spec, 0, 9004, back.data()), 0);
    EXPECT_EQ(std::string(back.data(), text.size()), text);
    EXPECT_EQ(back[5000], 0);
    EXPECT_EQ(std::string(back.data() + 9000, 4), "tail");
    // The stream ends at 9004, so five bytes from 9000 would reach one byte too far, and the read
    // must fail rather than come back short.
    EXPECT_NE(FMRead(&spec, 9000, 5, back.data()), 0);

    ASSERT_EQ(FMSetEOF(&spec, 10), 0);
    EXPECT_EQ(FMGetEOF(&spec), 10u);
    // Growing again after the cut must show zeros in bytes 10 to 19, not the old text that lay
    // there.
    ASSERT_EQ(FMSetEOF(&spec, 20), 0);
    ASSERT_EQ(FMRead(&spec, 0, 20, back.data()), 0);
    EXPECT_EQ(std::string(back.data(), 10), text.substr(0, 10));
    EXPECT_EQ(std::string(back.data() + 10, 10), std::string(10, '\0'));
    ASSERT_EQ(FMFlush(&spec), 0);
    EXPECT_EQ(FMGetEOF(&spec), 20u);
    ASSERT_EQ(FMClose(&spec), 0);

    EXPECT_EQ(FMOpen(&spec, 2), toCode(brkvm::VMError::CloseFailed));
    ASSERT_EQ(FMOpen(&spec, 0), 0);
    EXPECT_EQ(FMGetEOF(&spec), 20u);
    EXPECT_NE(FMWrite(&spec, 0, 1, "x"), 0);
    ASSERT_EQ(FMClose(&spec), 0);
    // The two tables are the plain one made first and the one behind the stream, which the last
    // check expects at root + 1.
    EXPECT_EQ(FSTableCount(context), 2);
    ASSERT_EQ(FMDelete(&spec), 0);
    uint8_t tableClass = 0;
    EXPECT_EQ(FSTableClass(context, root + 1, &tableClass), toCode(FSError::NoSuchTable));
    EXPECT_EQ(FSUninstallSFM(), 0);
}

}  // namespace
}  // namespace brkfs
