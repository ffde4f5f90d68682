/*
 * Checks the read streams over a memory buffer and over a file, along with the file references
 * that open them. The streams are read through one helper that starts at the current position, so
 * a seek before it decides what text comes back. File tests share a fixture with a ten-byte file,
 * which makes a position equal to the digit found there. Failures show as a null stream from the
 * creator or as -1 from Seek.
 */
#include "marvosa/MVStream.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Reads from the current position until a read answers 0. The four-byte buffer makes longer texts
// take several reads, so the stream has to advance by itself between them.
std::string readAll(MVStream& stream) {
    std::string text;
    char buffer[4];
    while (const uint32_t read = stream.Read(buffer, sizeof buffer)) text.append(buffer, read);
    return text;
}

TEST(MemoryStream, ReadsTheBufferWithAPositionOfItsOwn) {
    MVMemXferBytes bytes;
    bytes.Write("hello world", 11);
    std::unique_ptr<MVStream> stream(MVStreamUtilRef::CreateMemoryStreamRead(&bytes));
    EXPECT_EQ(readAll(*stream), "hello world");
    // The buffer's own position stays where the write left it, although the stream has read to its
    // end.
    EXPECT_EQ(bytes.Tell(), 11u);
    // 11 - 5 = 6, the index of the 'w'.
    EXPECT_EQ(stream->Seek(-5, MVSeekFromEnd), 0);
    EXPECT_EQ(readAll(*stream), "world");
    // An unknown origin is refused and leaves the position at 11.
    EXPECT_EQ(stream->Seek(3, 3), -1);
    EXPECT_EQ(stream->Tell(), 11u);
    EXPECT_EQ(dynamic_cast<MVFileStreamReadRef*>(stream.get()), nullptr);
}

// The members depend on their order: the folder exists before the path is built from it, and the
// path before the reference. The constructor body runs after all three.
struct FileOnDisk : testing::Test {
    FileOnDisk() { testing_support::writeFileBytes(file, std::string("0123456789")); }
    testing_support::TempDir dir{L"marvosa"};
    std::filesystem::path file = dir / L"doc.q65";
    MVSysFileRef ref{file.string().c_str()};
};

TEST_F(FileOnDisk, ReadsAndSeeksAFile) {
    std::unique_ptr<MVFileStreamReadRef> stream(
        MVStreamUtilRef::CreateFileStreamRead(ref, 0x3F3F3F3F, 0x3F3F3F3F));
    ASSERT_NE(stream, nullptr);
    EXPECT_STREQ(stream->GetSysFile().GrabCString(), file.string().c_str());
    EXPECT_EQ(stream->Seek(0, MVSeekFromEnd), 0);
    EXPECT_EQ(stream->Tell(), 10u);
    // 10 - 4 = 6, so four digits remain.
    EXPECT_EQ(stream->Seek(-4, MVSeekFromCurrent), 0);
    EXPECT_EQ(readAll(*stream), "6789");
    EXPECT_EQ(stream->Seek(-1, MVSeekFromStart), -1);
    EXPECT_EQ(stream->Tell(), 10u);
}

TEST_F(FileOnDisk, NeverBlocksOtherOpenersOfTheFile) {
    std::unique_ptr<MVStream> stream(MVStreamUtilRef::CreateFileStreamRead(ref, 0, 0));
    ASSERT_NE(stream, nullptr);
    // Windows grants write access only if the handles already open on the file share writing, and
    // the deletion below needs them to share deletion too.
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE) << GetLastError();
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_TRUE(DeleteFileW(file.c_str())) << GetLastError();
}

TEST_F(FileOnDisk, AUnicodeReferenceShowsNoAnsiPathButOpens) {
    const MVSysFileRef unicode = mvhost::MakeUnicodeFileRef(file.wstring().c_str());
    EXPECT_TRUE(unicode.IsUnicode());
    EXPECT_STREQ(unicode.GrabCString(), "");
    EXPECT_EQ(unicode.Length(), 0u);
    MVFileStreamReadRef stream(unicode);
    EXPECT_TRUE(stream.GetSysFile().IsUnicode());
    EXPECT_EQ(readAll(stream), "0123456789");
}

TEST_F(FileOnDisk, FileExistsForFilesOnly) {
    EXPECT_TRUE(WMVFileUtility::FileExists(file.string().c_str()));
    EXPECT_FALSE(WMVFileUtility::FileExists(dir.path().string().c_str()));
    EXPECT_FALSE(WMVFileUtility::FileExists((dir / L"missing").string().c_str()));
    EXPECT_FALSE(WMVFileUtility::FileExists(nullptr));
}

TEST(FileStream, MissingOrEmptyReferencesOpenNothing) {
    EXPECT_EQ(MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef(), 0, 0), nullptr);
    EXPECT_EQ(MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef("Z:\\no\\such\\file"), 0, 0), nullptr);
    MVSysFileRef empty;
    EXPECT_STREQ(empty.GrabCString(), "");
    EXPECT_FALSE(empty.IsUnicode());
}

TEST(FileStream, ReleaseStreamOnlyCountsTheCalls) {
    MVMemXferBytes bytes;
    bytes.Write("ab", 2);
    MVMemStreamRead stream(&bytes);
    // Reading still works after both calls, so a release must not free or close anything.
    stream.ReleaseStream();
    stream.ReleaseStream();
    EXPECT_EQ(mvhost::ReleaseStreamCalls(&stream), 2u);
    EXPECT_EQ(readAll(stream), "ab");
}

}  // namespace
