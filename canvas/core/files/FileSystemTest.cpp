/*
 * Runs the path, stream and text file code against real files in temporary folders. Each disk test
 * makes its own TempDir, turns it into a DirectoryPath where needed, and checks the outcome
 * through the library as well as by raw bytes or directory listings. The failure cases look at the
 * exception's type and path, and at what is left on disk afterwards.
 */
#include "canvas_core/files/ByteStream.h"
#include "canvas_core/files/DirectoryPath.h"
#include "canvas_core/files/FileExceptions.h"
#include "canvas_core/files/FileHelpers.h"
#include "canvas_core/files/FilePath.h"
#include "canvas_core/files/PlatformByteStream.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

namespace zelcore::filesupport {
namespace {

using testing_support::readFileBytes;
using testing_support::TempDir;
using testing_support::writeFileBytes;

DirectoryPath folderOf(const TempDir& temp) { return DirectoryPath::FromString(temp.path().wstring()); }

// Create adds only the last level, so the tree has to be built from the top; both a missing parent
// and a parent that is a file end in dir_exception.
TEST(PathsOnDisk, FoldersExistAndAreCreatedOneLevelAtATime) {
    TempDir temp(L"paths");
    const auto root = folderOf(temp);
    EXPECT_TRUE(root.Exists());
    // A bare drive name has to be tested as the root of the drive.
    EXPECT_TRUE(DirectoryPath::FromString(L"C:").Exists());

    const auto child = DirectoryPath::MakeChild(root, L"child");
    EXPECT_FALSE(child.Exists());
    child.Create();
    EXPECT_TRUE(child.Exists());
    // Creating a folder that is already there is not an error.
    EXPECT_NO_THROW(child.Create());

    const auto orphan = DirectoryPath::MakeChild(DirectoryPath::MakeChild(root, L"missing"), L"orphan");
    try {
        orphan.Create();
        FAIL() << "a folder under a missing one was created";
    } catch (const dir_exception& error) {
        EXPECT_EQ(error.GetPath().GetPath(), orphan.GetPath());
        // The message is the raw text with its '@0' still in place; the path travels separately in
        // the exception.
        EXPECT_STREQ(error.what(), "$$$/zelcore/filesupport/Dir/error=Error with Directory: '@0'.");
    }

    // A file is not a folder, though FilePath::Exists says yes to both.
    writeFileBytes(temp / L"plain.txt", "x");
    const auto fileAsFolder = DirectoryPath::MakeChild(root, L"plain.txt");
    EXPECT_FALSE(fileAsFolder.Exists());
    EXPECT_TRUE(FilePath::InDirectory(root, L"plain.txt").Exists());
    EXPECT_TRUE(FilePath(child).Exists());
    EXPECT_FALSE(FilePath::InDirectory(root, L"nothing").Exists());
    EXPECT_THROW(DirectoryPath::MakeChild(fileAsFolder, L"below").Create(), dir_exception);
}

TEST(PathsOnDisk, ModuleAndUserDataFolders) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring programPath(program);
    const auto module = DirectoryPath::ModuleFolder();
    // The expected value is worked out separately from the program's own path, cut before the last
    // backslash.
    EXPECT_EQ(module.GetPath(), programPath.substr(0, programPath.find_last_of(L'\\')));
    // The second call uses the folder text kept from the first and must give the same path.
    EXPECT_EQ(DirectoryPath::ModuleFolder().GetPath(), module.GetPath());
    EXPECT_TRUE(module.Exists());

    const auto userData = DirectoryPath::UserDataFolder();
    EXPECT_FALSE(userData.GetPath().empty());
    // Names are joined to this path with a backslash, so it must not end in one.
    EXPECT_NE(userData.GetPath().back(), L'\\');
    EXPECT_TRUE(userData.Exists());
}

// The paths need not exist, since narrowing only converts text. A character swapped for a similar
// one would name a different file, so both names must be refused.
TEST(PathsOnDisk, NarrowPathRefusesCharactersTheCodePageLacks) {
    const auto folder = DirectoryPath::FromString(L"C:\\data");
    EXPECT_EQ(FilePath::InDirectory(folder, L"plain.txt").GetNarrowPath(), "C:\\data\\plain.txt");
    // U+4E00 has no form in a Western code page; U+0141 only a best-fit look-alike.
    for (const std::wstring name : {L"\u4e00.txt", L"\u0141odz.txt"}) {
        const auto path = FilePath::InDirectory(folder, name);
        try {
            path.GetNarrowPath();
            FAIL() << "a path the code page cannot hold was narrowed";
        } catch (const file_exception& error) {
            EXPECT_EQ(error.GetPath().GetPath(), path.GetPath());
            // Only the start of the message is checked.
            EXPECT_EQ(std::string(error.what()).rfind("$$$/zelcore/filesupport/", 0), 0u);
        }
    }
}

TEST(ByteStreams, ReadSeekTellAndSize) {
    TempDir temp(L"stream");
    // The length is given explicitly, so the bytes are taken by count and not as a C string.
    writeFileBytes(temp / L"three.bin", std::string("\x01\x02\x03", 3));
    IPlatformByteStream stream(FilePath::InDirectory(folderOf(temp), L"three.bin"));
    EXPECT_EQ(stream.Size(), 3u);
    unsigned char buffer[3] = {};
    stream.Read(buffer, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), std::string("\x01\x02\x03", 3));
    EXPECT_EQ(stream.Tell(), 3u);
    stream.Seek(1);
    // Offset 1 holds the second byte, 2, and reading it moves the position on to 2.
    EXPECT_EQ(stream.ReadByte(), 2);
    EXPECT_EQ(stream.Tell(), 2u);
}

// Asking for 4 bytes of a 3 byte file must throw instead of returning a partial result.
TEST(ByteStreams, ShortReadsAtTheEndRaiseEofError) {
    TempDir temp(L"stream");
    writeFileBytes(temp / L"three.bin", "abc");
    IPlatformByteStream stream(FilePath::InDirectory(folderOf(temp), L"three.bin"));
    unsigned char buffer[4];
    std::memset(buffer, 0x55, sizeof buffer);
    EXPECT_THROW(stream.Read(buffer, 4), eof_error);
    // Moving to the end is allowed; only the read that follows fails.
    stream.Seek(3);
    EXPECT_THROW(stream.ReadByte(), eof_error);
    // Positioned again so the check does not depend on where the failed read left the stream. Zero
    // bytes can be read even at the end.
    stream.Seek(3);
    EXPECT_NO_THROW(stream.Read(buffer, 0));
}

TEST(ByteStreams, OpeningFailures) {
    TempDir temp(L"stream");
    const auto root = folderOf(temp);
    const auto missingFile = FilePath::InDirectory(root, L"absent.bin");
    try {
        IPlatformByteStream stream(missingFile);
        FAIL() << "a missing file opened";
    } catch (const file_not_found_exception& error) {
        EXPECT_EQ(error.GetPath().GetPath(), missingFile.GetPath());
        EXPECT_STREQ(error.what(), "$$$/zelcore/filesupport/FileNotFound=The file '@0' could not be found.");
    }
    const auto inMissingFolder = FilePath::InDirectory(DirectoryPath::MakeChild(root, L"gone"), L"f.bin");
    // A missing folder on the way is reported with the same exception type as a missing file.
    EXPECT_THROW(IPlatformByteStream{inMissingFolder}, file_not_found_exception);
    // A folder opens as nothing a byte stream can read.
    EXPECT_THROW(IPlatformByteStream{FilePath(root)}, io_error);
}

// Reads through ReadByte only, as a stream without a Read of its own does.
class CountingStream : public IByteStream {
public:
    // The byte depends on the position alone: 0 gives 'a', 1 gives 'b', so three reads from the
    // start give "abc".
    unsigned char ReadByte() override { return static_cast<unsigned char>('a' + position_++); }
    void Seek(std::uint64_t position) override { position_ = position; }
    std::uint64_t Tell() override { return position_; }

private:
    std::uint64_t position_ = 0;
};

TEST(ByteStreams, DefaultReadAndDestructionListeners) {
    // Declared outside the inner block because the listeners write to it while the stream is being
    // destroyed.
    std::string told;
    {
        CountingStream stream;
        stream.AddDestructionListener(
            [](int code, ByteStream_base*, void* datum) {
                *static_cast<std::string*>(datum) += char('0' + code);
            },
            &told);
        stream.AddDestructionListener(
            [](int, ByteStream_base*, void* datum) { *static_cast<std::string*>(datum) += 'x'; }, &told);
        char buffer[3];
        stream.Read(buffer, 3);
        EXPECT_EQ(std::string(buffer, 3), "abc");
        // CountingStream defines no size, so it reports the base's 0 although it can be read.
        EXPECT_EQ(stream.Size(), 0u);
    }
    // The first listener adds the digit of its code, 0, and the second adds 'x', which shows both
    // the code and the order of the calls.
    EXPECT_EQ(told, "0x");
}

TEST(TextFiles, WriteReplacesWithCrLfAndHelpersWork) {
    TempDir temp(L"text");
    const std::wstring path = (temp / L"out.txt").wstring();
    EXPECT_FALSE(path_exists(path));
    create_empty_file(path);
    EXPECT_TRUE(path_exists(path));
    EXPECT_EQ(readFileBytes(temp / L"out.txt"), "");

    // Each line feed gains a carriage return on disk.
    EXPECT_TRUE(write_text_file(path, "one\ntwo\n"));
    EXPECT_EQ(readFileBytes(temp / L"out.txt"), "one\r\ntwo\r\n");
    // A shorter text must leave nothing of the longer one behind.
    EXPECT_TRUE(write_text_file(path, "x"));
    EXPECT_EQ(readFileBytes(temp / L"out.txt"), "x");

    remove_file(path);
    EXPECT_FALSE(path_exists(path));
    // Removing a file that is already gone passes quietly.
    remove_file(path);
    // Only the file is left: no temporary file stays behind.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

// Three ways to fail: a target that is held open, a folder that does not exist, and a target that
// is itself a folder. In each case the call returns false and no temporary file remains.
TEST(TextFiles, AFailedWriteKeepsTheOldFile) {
    TempDir temp(L"text");
    const std::wstring path = (temp / L"keep.txt").wstring();
    ASSERT_TRUE(write_text_file(path, "old\n"));

    // Held open without sharing, the old file cannot be replaced.
    const HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(write_text_file(path, "new\n"));
    // Must be closed before the check below, as the handle shares the file with no other reader.
    CloseHandle(holder);
    EXPECT_EQ(readFileBytes(temp / L"keep.txt"), "old\r\n");
    // One entry means keep.txt alone, so the temporary file was removed after the failed move.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);

    // Here the temporary file cannot even be created, because it would lie in the same missing
    // folder.
    EXPECT_FALSE(write_text_file((temp / L"no-folder" / L"f.txt").wstring(), "text"));
    // A folder cannot be replaced by a file.
    std::filesystem::create_directory(temp / L"folder");
    EXPECT_FALSE(write_text_file((temp / L"folder").wstring(), "text"));
    EXPECT_TRUE(std::filesystem::is_directory(temp / L"folder"));
    // The two entries are keep.txt and the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
}

// Goes past the usual MAX_PATH limit of 260 characters with folders, a write and a read, then lets
// a host tool confirm the file from outside.
TEST(LongPaths, DeepTreeIsMadeWrittenAndReadAndLinuxSeesIt) {
    TempDir temp(L"long");
    const std::wstring level(40, L'd');
    auto folder = folderOf(temp);
    std::string relative;
    // Each round adds a backslash and 40 letters. The folder is created within the loop because
    // Create makes just one level.
    while (folder.GetPath().size() < 300) {
        folder = DirectoryPath::MakeChild(folder, level);
        folder.Create();
        ASSERT_TRUE(folder.Exists());
        // Builds the same path with forward slashes for the host tool; the plain letter 'd'
        // survives the narrowing by iterator.
        relative += "/" + std::string(level.begin(), level.end());
    }
    const auto file = FilePath::InDirectory(folder, L"deep.txt");
    ASSERT_GT(file.GetPath().size(), 300u);
    const std::wstring helperPath = file.GetPath();
    ASSERT_TRUE(write_text_file(helperPath, "deep\nfile\n"));
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(path_exists(helperPath));

    IPlatformByteStream stream(file);
    // "deep\nfile\n" has 10 characters, and its two line feeds become pairs, giving 12 bytes.
    ASSERT_EQ(stream.Size(), 12u);
    char buffer[12];
    stream.Read(buffer, 12);
    EXPECT_EQ(std::string(buffer, 12), "deep\r\nfile\r\n");

    const auto root = testing_support::hostPath(temp.path());
    // The host's own view of the size must agree, which shows the file really lies at that path
    // under its full name.
    const auto seen = testing_support::runHostTool("stat -c %s " + root + "'" + relative + "/deep.txt'");
    EXPECT_EQ(seen.exitCode, 0) << seen.output;
    EXPECT_EQ(seen.output, "12\n");
    // Removes the tree from its top level down, again through the host tool.
    testing_support::runHostTool("rm -rf " + root + "'/" + std::string(level.begin(), level.end()) + "'");
}

}  // namespace
}  // namespace zelcore::filesupport
