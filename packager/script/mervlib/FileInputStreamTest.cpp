/*
 * Walks one stream through a ten-byte file, so each expected position depends on the calls before
 * it.
 */
#include "FileInputStream.h"

#include "support/TempDir.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace mervlib {
namespace {

TEST(FileInputStream, ReadsSeeksAndTellsLikeTheFile) {
    testing_support::TempDir dir(L"file-input");
    std::ofstream(dir / L"data.bin", std::ios::binary) << "0123456789";
    EXPECT_EQ(FileInputStream::Open((dir / L"missing.bin").wstring().c_str()), nullptr);

    // Passing false adopts the reference Open already counted; adding another would keep the
    // stream, and its open file, alive after the pointer goes.
    const boost::intrusive_ptr<FileInputStream> stream(
        FileInputStream::Open((dir / L"data.bin").wstring().c_str()), false);
    ASSERT_TRUE(stream);
    char buffer[16] = {};
    EXPECT_EQ(stream->Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(stream->Tell(), 4);
    EXPECT_TRUE(stream->Seek(2, InputStream::kFromCurrent));
    // The position is 4 + 2 = 6, so only four of the 16 bytes asked for remain.
    EXPECT_EQ(stream->Read(buffer, 16), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(stream->Read(buffer, 16), 0u);
    EXPECT_FALSE(stream->HasReadError());
    // Three back from the end of ten bytes is 7.
    EXPECT_TRUE(stream->Seek(-3, InputStream::kFromEnd));
    EXPECT_EQ(stream->Tell(), 7);
    stream->Rewind();
    EXPECT_EQ(stream->Tell(), 0);
    EXPECT_FALSE(stream->Seek(-1, InputStream::kFromStart));
}

}  // namespace
}  // namespace mervlib
