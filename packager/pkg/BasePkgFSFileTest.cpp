/*
 * Tests the stream-backed package file on real files, opened through BasePkgFileSystem. The mode
 * table is checked on its own, followed by reads, seeks and refusals, and then a temporary file.
 * The last test runs one file through a chain of changes and compares the length it reports with
 * the one on disk after each, so its steps depend on their order.
 */
#include "BasePkgFSFile.h"

#include "pkg/BasePkgFileSystem.h"
#include "pkg/PackageException.h"
#include "support/TempDir.h"
#include "testing/PackageTesting.h"

#include <gtest/gtest.h>

#include <functional>

namespace pkg {
namespace {

using pkg_testing::CodeOf;
using pkg_testing::utf8;

TEST(BasePkgFSFile, OpenModesMapToCStreamModes) {
    // A null text marks a combination that is refused. The rows with kOpenAte and kOpenBinary show
    // that these flags do not alter the text.
    struct Case {
        int mode;
        const char* expected;
    };
    const Case cases[] = {
        {kOpenIn, "rb"},
        {kOpenOut, "wb"},
        {kOpenOut | kOpenTrunc, "wb"},
        {kOpenIn | kOpenOut, "r+b"},
        {kOpenIn | kOpenOut | kOpenTrunc, "w+b"},
        {kOpenIn | kOpenOut | kOpenAte | kOpenTrunc, "w+b"},
        {kOpenIn | kOpenOut | kOpenTrunc | kOpenBinary, "w+b"},
        {kOpenIn | kOpenBinary, "rb"},
        {kOpenApp, nullptr},
        {kOpenIn | kOpenTrunc, nullptr},
        {0, nullptr},
        {kOpenOut | kOpenApp, nullptr},
    };
    for (const Case& c : cases) {
        const char* mode = BasePkgFSFile::ModeString(c.mode);
        if (!c.expected) {
            EXPECT_EQ(mode, nullptr) << c.mode;
        } else {
            ASSERT_NE(mode, nullptr) << c.mode;
            EXPECT_STREQ(mode, c.expected) << c.mode;
        }
    }
}

TEST(BasePkgFSFile, ReadsSeeksAndRefusesBadModesAndPaths) {
    testing_support::TempDir dir(L"pkgfs");
    BasePkgFileSystem fileSystem;
    // The characters outside ASCII make the test cover the conversion from UTF-8 to the wide path
    // that the system call takes.
    const auto name = fileSystem.MakeFileName(utf8(dir / L"h\u00e9llo \u6587.bin"));
    {
        auto file = fileSystem.OpenFile(name, kOpenOut | kOpenTrunc);
        std::string hundred(100, 'x');
        file->Write(hundred.data(), hundred.size());
        EXPECT_TRUE(file->IsSeekable());
        EXPECT_EQ(file->GetCapabilities(), kCanRead | kCanWrite | kCanSeek | kCanTruncate | kCanFlush);
        EXPECT_EQ(file->GetOpenMode(), kOpenOut | kOpenTrunc);
        EXPECT_EQ(file->GetFileName(), nullptr);
        file->Close();
        // A second close does nothing, because the first one cleared the open flag.
        file->Close();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / L"h\u00e9llo \u6587.bin"));
    auto file = fileSystem.OpenFile(name, kOpenIn);
    char buffer[100];
    file->Seek(90, kSeekSet);
    // Only 10 of the 100 bytes lie beyond offset 90, and the read after that returns 0 without
    // throwing.
    EXPECT_EQ(file->Read(buffer, 100), 10u);
    EXPECT_EQ(file->Read(buffer, 100), 0u);
    // A file opened for reading does not know its length yet, so the C library resolves this seek:
    // 100 - 22 = 78.
    file->Seek(-22, kSeekEnd);
    EXPECT_EQ(file->Tell(), 78);
    EXPECT_EQ(CodeOf([&] { file->Seek(-5, kSeekSet); }), PackageError::Unknown);
    EXPECT_EQ(CodeOf([&] { fileSystem.OpenFile(name, kOpenApp); }), PackageError::UnsupportedOperation);
    EXPECT_EQ(CodeOf([&] { fileSystem.OpenFile(name, kOpenIn | kOpenTrunc); }),
              PackageError::UnsupportedOperation);
    // MakeFileName accepts the malformed bytes; the path conversion in OpenFile is what throws.
    EXPECT_EQ(CodeOf([&] { fileSystem.OpenFile(fileSystem.MakeFileName("bad\xff\xfe"), kOpenIn); }),
              PackageError::BadArgument);
    EXPECT_EQ(
        CodeOf([&] { fileSystem.OpenFile(fileSystem.MakeFileName(utf8(dir / L"missing.bin")), kOpenIn); }),
        PackageError::Unknown);
}

TEST(BasePkgFSFile, TemporaryFileReadsBackAndTruncates) {
    BasePkgFileSystem fileSystem;
    auto file = fileSystem.CreateTempFile();
    EXPECT_EQ(file->GetOpenMode(), 19);
    file->Write("abcdef", 6);
    // The six bytes may still be in the stream's buffer, so this also relies on Truncate flushing
    // first.
    file->Truncate(3);
    file->Seek(0, kSeekEnd);
    EXPECT_EQ(file->Tell(), 3);
    file->Seek(0, kSeekSet);
    char buffer[8] = {};
    EXPECT_EQ(file->Read(buffer, 8), 3u);
    EXPECT_STREQ(buffer, "abc");
}

// The file keeps its length itself once it knows it; every way of changing the length must keep
// that length the one the system reports.
TEST(BasePkgFSFile, TheEndFollowsWritesSeeksAndTruncation) {
    testing_support::TempDir dir(L"pkgfs");
    BasePkgFileSystem fileSystem;
    const auto path = dir / L"ends.bin";
    const auto name = fileSystem.MakeFileName(utf8(path));
    // Leaves the file positioned at its end, where several of the writes below continue. The flush
    // is needed before the size on disk can be compared.
    const auto endIs = [&](IPkgFSFile& file, int64_t expected) {
        file.Seek(0, kSeekEnd);
        EXPECT_EQ(file.Tell(), expected);
        file.Flush();
        EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(path)), expected);
    };
    {
        auto file = fileSystem.OpenFile(name, kOpenIn | kOpenOut | kOpenTrunc);
        endIs(*file, 0);
        file->Write("0123456789", 10);
        endIs(*file, 10);
        // Overwriting bytes 4 and 5 stays inside the file, so the length must remain 10; the four
        // bytes written at 8 then extend it to 12.
        file->Seek(4, kSeekSet);
        file->Write("ab", 2);
        endIs(*file, 10);
        file->Seek(8, kSeekSet);
        file->Write("wxyz", 4);
        endIs(*file, 12);
        // Writing past the end leaves a gap: one byte at offset 20 makes the length 21.
        file->Seek(20, kSeekSet);
        file->Write("!", 1);
        endIs(*file, 21);
        file->Seek(-3, kSeekEnd);
        EXPECT_EQ(file->Tell(), 18);
        file->Truncate(6);
        endIs(*file, 6);
        // A relative seek leaves the position unknown, so the write discards the kept length and
        // the next check measures it again: 6 + 2 + 3 = 11.
        file->Seek(2, kSeekCur);
        file->Write("end", 3);
        endIs(*file, 11);
        file->Close();
    }
    // A file opened as it is learns its length from the system first.
    auto file = fileSystem.OpenFile(name, kOpenIn | kOpenOut);
    char buffer[4] = {};
    EXPECT_EQ(file->Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    endIs(*file, 11);
    // Follows a read on the same stream and appends at the end that endIs sought: 11 + 4 = 15.
    file->Write("more", 4);
    endIs(*file, 15);
    file->Seek(0, kSeekSet);
    char all[15] = {};
    EXPECT_EQ(file->Read(all, 15), 15u);
    // The two zero bytes are the gap left by the relative seek from 6 to 8. The explicit length of
    // 11 keeps the string from ending at the first of them.
    EXPECT_EQ(std::string(all, 15), std::string("0123ab\0\0end", 11) + "more");
}

}  // namespace
}  // namespace pkg
