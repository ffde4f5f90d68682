/*
 * Runs the FM calls on plain files in scratch folders. Each test builds a record from a path,
 * opens or creates the file through it and checks the returned code together with the record's
 * flags, handle and position. That state lives on from call to call, so the order of steps within
 * a test matters: a failed seek, a size query or a close changes or keeps what the next call sees.
 * Several results are also checked past the library, with host tools, the Windows API or
 * std::filesystem.
 */
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/VmTestFiles.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

using brkvm::toCode;
using brkvm::VMError;

using testing_support::TempDir;
using vm_testing::readAll;
using vm_testing::specFor;

// Asks the host for the size, so the answer does not depend on the library under test. A failed
// stat gives 0xFFFFFFFF, which matches none of the small sizes the tests expect.
uint32_t sizeOnDisk(const std::filesystem::path& path) {
    const auto result = testing_support::runHostTool("stat -c %s " + testing_support::hostPath(path));
    return result.exitCode == 0 ? static_cast<uint32_t>(std::stoul(result.output)) : 0xFFFFFFFF;
}

TEST(FileManager, RecordsAreInitialisedFromPaths) {
    TempDir dir(L"vm-init");
    struct Case {
        const char* path;
        const char* stored;
        uint8_t flags;
        uint16_t result;
    };
    const std::string full = (dir.path() / "name.dat").string();
    // The 280-letter name alone exceeds MAX_PATH, whatever the length of the scratch folder.
    const std::string tooLong = dir.path().string() + "\\" + std::string(280, 'n');
    for (const Case& c : {Case{"", "", FS_FLAG_NO_NAME, toCode(VMError::None)},
                          Case{nullptr, "", FS_FLAG_NO_NAME, toCode(VMError::None)},
                          Case{"D:", "D:", FS_FLAG_NO_NAME, toCode(VMError::None)},
                          Case{full.c_str(), full.c_str(), 0, toCode(VMError::None)},
                          Case{tooLong.c_str(), "", 0, toCode(VMError::Other)}}) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        _FILESPEC spec;
        // The filler makes a field that the call leaves unset visible; even the too long path must
        // give a cleared handle and type.
        memset(&spec, 0xCC, sizeof(spec));
        EXPECT_EQ(FMWInitFS(&spec, c.path, 0x31434241), c.result);
        EXPECT_STREQ(spec.path, c.stored);
        EXPECT_EQ(spec.flags, c.flags);
        // The code is stored low byte first: 0x31434241 becomes 41 42 43 31, which reads "ABC1".
        EXPECT_EQ(memcmp(spec.typeCode, "ABC1", 4), 0);
        EXPECT_EQ(spec.handle, 0u);
        EXPECT_EQ(spec.type, 0);
    }
}

// Follows the position through writes, seeks, a size query and reads on one record, then reopens
// the file for reading.
TEST(FileManager, PlainFileWriteSeekAndRead) {
    TempDir dir(L"vm-plain");
    _FILESPEC spec = specFor(dir / L"data.bin");
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    EXPECT_TRUE(spec.flags & FS_FLAG_OPEN);
    EXPECT_TRUE(spec.flags & FS_FLAG_WRITE);
    EXPECT_EQ(FMWrite(&spec, 0, 10, "0123456789"), toCode(VMError::None));
    EXPECT_EQ(FMTell(&spec), 10u);
    uint16_t moved = 0;
    // Sequential calls start at the current position, here 10, so the file grows to 13 bytes.
    EXPECT_EQ(FMSeqWrite(&spec, 3, "abc", &moved), toCode(VMError::None));
    EXPECT_EQ(moved, 3);

    EXPECT_EQ(FMSeek(&spec, 2), toCode(VMError::None));
    EXPECT_EQ(FMGetEOF(&spec), 13u);
    EXPECT_EQ(FMTell(&spec), 13u) << "the size query moves to the end";
    EXPECT_EQ(FMSeek(&spec, 13), toCode(VMError::None)) << "seeking to the end itself is allowed";
    // A refused seek must leave the position where it was.
    EXPECT_EQ(FMSeek(&spec, 14), toCode(VMError::SeekPastEnd));
    EXPECT_EQ(FMTell(&spec), 13u);

    char buffer[16] = {};
    // A value other than zero proves that the call sets the count even when it fails.
    moved = 99;
    EXPECT_EQ(FMSeqRead(&spec, 4, buffer, &moved), toCode(VMError::EndOfFile));
    EXPECT_EQ(moved, 0);
    ASSERT_EQ(FMSeek(&spec, 8), toCode(VMError::None));
    // From 8 there are 5 bytes left of the 16 asked for. A sequential read that gets some bytes
    // succeeds and reports how many; one that gets none returns EndOfFile.
    EXPECT_EQ(FMSeqRead(&spec, 16, buffer, &moved), toCode(VMError::None));
    EXPECT_EQ(moved, 5);
    EXPECT_EQ(std::string(buffer, 5), "89abc");
    // Here 10 + 4 passes the end at 13, and FMRead has no count to report a short read, so it
    // returns an error.
    EXPECT_EQ(FMRead(&spec, 10, 4, buffer), toCode(VMError::SeekPastEnd)) << "a read past the end is short";
    EXPECT_EQ(FMFlush(&spec), toCode(VMError::None));
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));
    EXPECT_FALSE(spec.flags & (FS_FLAG_OPEN | FS_FLAG_OPEN_AUX));
    EXPECT_EQ(spec.handle, 0u);

    // The closed record can be opened again as it stands; the write flag must not survive from the
    // earlier opening.
    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), toCode(VMError::None));
    EXPECT_FALSE(spec.flags & FS_FLAG_WRITE);
    EXPECT_EQ(readAll(spec), "0123456789abc");
    EXPECT_NE(FMWrite(&spec, 0, 1, "x"), toCode(VMError::None)) << "a read-only file refuses writes";
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));
    EXPECT_EQ(sizeOnDisk(dir / L"data.bin"), 13u);
}

// Each change of size moves the position to the new end, and setting the present size again
// succeeds. The final size is taken from the disk, so a cut that merely changed the library's own
// idea of the size would fail.
TEST(FileManager, SetEOFGrowsAndReallyShrinks) {
    TempDir dir(L"vm-eof");
    _FILESPEC spec = specFor(dir / L"sized.bin");
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    ASSERT_EQ(FMWrite(&spec, 0, 6, "abcdef"), toCode(VMError::None));
    EXPECT_EQ(FMSetEOF(&spec, 100), toCode(VMError::None));
    EXPECT_EQ(FMTell(&spec), 100u);
    EXPECT_EQ(FMGetEOF(&spec), 100u);
    EXPECT_EQ(FMSetEOF(&spec, 3), toCode(VMError::None));
    EXPECT_EQ(FMTell(&spec), 3u);
    EXPECT_EQ(FMGetEOF(&spec), 3u);
    EXPECT_EQ(FMSetEOF(&spec, 3), toCode(VMError::None));
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));
    EXPECT_EQ(sizeOnDisk(dir / L"sized.bin"), 3u);
}

// Covers null records, paths that cannot be opened or created, and types with no file system
// behind them.
TEST(FileManager, BadRecordsAndMissingFilesGiveTheirCodes) {
    TempDir dir(L"vm-bad");
    char buffer[4];
    EXPECT_EQ(FMOpen(nullptr, 0), toCode(VMError::NullSpec));
    EXPECT_EQ(FMOpenCreate(nullptr), toCode(VMError::NullSpec));
    EXPECT_EQ(FMClose(nullptr), toCode(VMError::NullSpec));
    EXPECT_EQ(FMRead(nullptr, 0, 4, buffer), toCode(VMError::NullSpec));
    EXPECT_EQ(FMWrite(nullptr, 0, 4, buffer), toCode(VMError::NullSpec));
    EXPECT_EQ(FMSeek(nullptr, 0), toCode(VMError::NullSpec));
    EXPECT_EQ(FMSetEOF(nullptr, 0), toCode(VMError::NullSpec));
    EXPECT_EQ(FMCheckAccess(nullptr), toCode(VMError::NullSpec));
    // This call returns a size and not a code, so failure shows as 0.
    EXPECT_EQ(FMGetEOF(nullptr), 0u);

    _FILESPEC missing = specFor(dir / L"missing.bin");
    EXPECT_EQ(FMOpen(&missing, FM_MODE_READ), toCode(VMError::OpenFailed));
    EXPECT_FALSE(missing.flags & FS_FLAG_OPEN);
    // Creating a file does not create its folder.
    _FILESPEC noFolder = specFor(dir / L"no-such-folder" / L"x.bin");
    EXPECT_EQ(FMOpenCreate(&noFolder), toCode(VMError::CreateFailed));

    // A record whose type is garbage is refused by every operation.
    _FILESPEC corrupt = specFor(dir / L"corrupt.bin");
    // Read as signed 16-bit numbers, these are 4660, -32768, -1 and -100, so both positive and
    // negative values outside the known types are covered.
    for (uint16_t type : {uint16_t{0x1234}, uint16_t{0x8000}, uint16_t{0xFFFF}, uint16_t{0xFF9C}}) {
        SCOPED_TRACE(type);
        corrupt.type = type;
        EXPECT_EQ(FMOpen(&corrupt, 0), toCode(VMError::TypeOutOfRange));
        EXPECT_EQ(FMRead(&corrupt, 0, 1, buffer), toCode(VMError::TypeOutOfRange));
        EXPECT_EQ(FMWrite(&corrupt, 0, 1, buffer), toCode(VMError::TypeOutOfRange));
        EXPECT_EQ(FMSeek(&corrupt, 0), toCode(VMError::TypeOutOfRange));
        EXPECT_EQ(FMGetEOF(&corrupt), 0u);
    }
    // A fixed type is in range even while nothing is installed for it, hence the different code.
    // This holds only if tests that install this type also uninstall it.
    corrupt.type = static_cast<uint16_t>(FS_TYPE_COMPOUND);
    EXPECT_EQ(FMOpen(&corrupt, 0), toCode(VMError::NotInstalled));
    EXPECT_EQ(FMCreateSpec(&corrupt, FS_TYPE_TABLES, 0, "x"), toCode(VMError::NotInstalled));
}

// With the close-after-access flag the record keeps no handle between calls but remembers the
// file's time. A later access compares the two and refuses a file that has changed meanwhile.
TEST(FileManager, FileChangedWhileKeptClosedIsRefused) {
    TempDir dir(L"vm-closed");
    const auto path = dir / L"shared.bin";
    _FILESPEC spec = specFor(path);
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    spec.flags |= FS_FLAG_CLOSE_AFTER_ACCESS;
    ASSERT_EQ(FMWrite(&spec, 0, 4, "ours"), toCode(VMError::None));
    EXPECT_EQ(spec.handle, 0u) << "the handle goes after each access";
    EXPECT_NE(spec.time, 0u);
    char buffer[4];
    ASSERT_EQ(FMRead(&spec, 0, 4, buffer), toCode(VMError::None));
    EXPECT_EQ(spec.handle, 0u);

    // Someone else writes the file a minute later.
    HANDLE other = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    FILETIME written;
    GetFileTime(other, nullptr, nullptr, &written);
    ULARGE_INTEGER later{{written.dwLowDateTime, written.dwHighDateTime}};
    // File times count steps of 100 nanoseconds, 10,000,000 to the second, so this adds 60
    // seconds.
    later.QuadPart += 60ull * 10000000ull;
    written = FILETIME{later.LowPart, later.HighPart};
    SetFileTime(other, nullptr, nullptr, &written);
    // This handle shares with nobody, so it has to go before the record can open the file again.
    CloseHandle(other);

    EXPECT_EQ(FMRead(&spec, 0, 4, buffer), toCode(VMError::ChangedBetween));
    // The refusal also ends the opening, so the record needs no close.
    EXPECT_FALSE(spec.flags & FS_FLAG_OPEN);
}

// Opens one file through two records at once. Two shared writers get along, a plain writer keeps
// even a reader out, and two readers get along.
TEST(FileManager, OpenModesShareAsTheyShould) {
    TempDir dir(L"vm-share");
    _FILESPEC writer = specFor(dir / L"shared.bin");
    ASSERT_EQ(FMOpenCreate(&writer), toCode(VMError::None));
    ASSERT_EQ(FMWrite(&writer, 0, 3, "abc"), toCode(VMError::None));
    ASSERT_EQ(FMClose(&writer), toCode(VMError::None));

    struct Case {
        uint16_t first;
        uint16_t second;
        uint16_t secondResult;
        uint8_t firstFlags;
    };
    for (const Case& c : {Case{FM_MODE_SHARED_WRITE, FM_MODE_SHARED_WRITE, toCode(VMError::None),
                               FS_FLAG_WRITE | FS_FLAG_SHARED_WRITE},
                          Case{FM_MODE_READ_WRITE, FM_MODE_READ, toCode(VMError::OpenFailed), FS_FLAG_WRITE},
                          Case{FM_MODE_READ, FM_MODE_READ, toCode(VMError::None), 0},
                          Case{7, FM_MODE_READ, toCode(VMError::None), 0}}) {
        SCOPED_TRACE(c.first);
        _FILESPEC first = specFor(dir / L"shared.bin");
        // The copy is taken before the first record is opened, so it holds no handle or open flag.
        _FILESPEC second = first;
        ASSERT_EQ(FMOpen(&first, c.first), toCode(VMError::None));
        EXPECT_EQ(first.flags & (FS_FLAG_WRITE | FS_FLAG_SHARED_WRITE), c.firstFlags);
        EXPECT_EQ(FMOpen(&second, c.second), c.secondResult);
        EXPECT_EQ(FMCheckAccess(&first), toCode(VMError::None));
        EXPECT_EQ(vm_testing::readAll(first), "abc") << "the access check keeps the file usable";
        FMClose(&second);
        FMClose(&first);
    }
}

// A progress callback: a nonzero result lets the copy go on and 0 stops it. The call at the start
// has done == 0 and passes; the next one, after the first chunk, cancels. The user value is a
// pointer to the counter, which fits 32 bits in this 32-bit process.
uint16_t cancelAfterFirstChunk(uint32_t userValue, uint32_t total, uint32_t done) {
    auto* calls = reinterpret_cast<int*>(static_cast<uintptr_t>(userValue));
    ++*calls;
    return done == 0 ? 1 : 0;
}

uint16_t countCalls(uint32_t userValue, uint32_t, uint32_t) {
    ++*reinterpret_cast<int*>(static_cast<uintptr_t>(userValue));
    return 1;
}

// Covers a full copy, a copy stopped by its callback, a copy onto itself and one without a source.
TEST(FileManager, CopyCarriesBytesAndTimeAndACancelledCopyLeavesNothing) {
    TempDir dir(L"vm-copy");
    const std::string content(150000, 'q');
    testing_support::writeFileBytes(dir / L"source.bin", content);
    _FILESPEC source = specFor(dir / L"source.bin");
    // The packed DOS format has the date in the high word, with years from 1980, and the time in
    // the low word. Seconds count in twos, so the 10 here stands for 20 seconds.
    const uint32_t stamp = (((2019 - 1980) << 9 | 7 << 5 | 4) << 16) | (12 << 11 | 30 << 5 | 10);
    // With a stamp from the past, a copy that simply got the current time would not match.
    ASSERT_EQ(FMISetTime(&source, stamp), toCode(VMError::None));

    _FILESPEC copy = specFor(dir / L"copy.bin");
    int calls = 0;
    EXPECT_EQ(
        FMCopyEx(&source, &copy, countCalls, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&calls))),
        toCode(VMError::None));
    EXPECT_GE(calls, 4) << "start, each chunk and the end";
    uint32_t copied = 0;
    EXPECT_EQ(FMTime(&copy, &copied), toCode(VMError::None));
    EXPECT_EQ(copied, stamp);
    const auto compare =
        testing_support::runHostTool("cmp " + testing_support::hostPath(dir / L"source.bin") + " " +
                                     testing_support::hostPath(dir / L"copy.bin"));
    EXPECT_EQ(compare.exitCode, 0) << compare.output;

    _FILESPEC cancelled = specFor(dir / L"cancelled.bin");
    calls = 0;
    EXPECT_EQ(FMCopyEx(&source, &cancelled, cancelAfterFirstChunk,
                       static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&calls))),
              toCode(VMError::Other));
    // One call at the start and one after the first chunk; nothing is reported after the cancel.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / L"cancelled.bin"));

    EXPECT_EQ(FMCopy(&source, &source), toCode(VMError::SameFile));
    _FILESPEC missing = specFor(dir / L"missing.bin");
    // The source is checked before the target is made, so a missing source leaves no empty file
    // behind.
    EXPECT_EQ(FMCopy(&missing, &cancelled), toCode(VMError::NoSource));
    EXPECT_FALSE(std::filesystem::exists(dir / L"cancelled.bin"));
}

TEST(FileManager, RenameSameFileTimesAndTemporaryNames) {
    TempDir dir(L"vm-rename");
    _FILESPEC spec = specFor(dir / L"before.txt");
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    ASSERT_EQ(FMWrite(&spec, 0, 5, "hello"), toCode(VMError::None));
    _FILESPEC target = specFor(dir / L"after.txt");
    // The file is still open here. The rename must move it on disk, put the new path into the
    // record and keep the record usable.
    EXPECT_EQ(FMRename(&spec, &target), toCode(VMError::None));
    EXPECT_STREQ(spec.path, target.path);
    EXPECT_TRUE(spec.flags & FS_FLAG_OPEN);
    EXPECT_EQ(readAll(spec), "hello") << "the renamed file stays usable";
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));
    EXPECT_FALSE(std::filesystem::exists(dir / L"before.txt"));
    EXPECT_EQ(FMSameFile(&spec, &target), 1);
    // Names are compared without regard to case, as Windows does.
    _FILESPEC shouted = specFor(dir / L"AFTER.TXT");
    EXPECT_EQ(FMSameFile(&spec, &shouted), 1);
    _FILESPEC other = specFor(dir / L"other.txt");
    EXPECT_EQ(FMSameFile(&spec, &other), 0);

    uint16_t error = 0;
    EXPECT_EQ(FMFileExists(&spec, &error), 1);
    EXPECT_EQ(FMFileExists(&other, &error), 0);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    _FILESPEC empty = specFor("");
    uint32_t time = 1;
    EXPECT_EQ(FMTime(&empty, &time), toCode(VMError::EmptyPath));
    EXPECT_EQ(FMISetTime(&spec, 0), toCode(VMError::None));
    uint32_t now = 0;
    EXPECT_EQ(FMSysTime(&now), toCode(VMError::None));
    // The year offset from 1980 fills the top 7 bits of the stamp, from bit 25 up.
    EXPECT_GE(now >> 25, 2020u - 1980u);

    // A record without a name gets a temporary one when it is created.
    _FILESPEC unnamed = specFor("");
    ASSERT_EQ(FMOpenCreate(&unnamed), toCode(VMError::None));
    EXPECT_TRUE(unnamed.flags & FS_FLAG_NO_NAME);
    // The name starts with the first three letters of the type code, which specFor sets to "TEST"
    // by default.
    EXPECT_EQ(std::string(FMLocateName(unnamed.path)).substr(0, 3), "TES");
    // Closing does not remove a temporary file; it takes the explicit delete below.
    FMClose(&unnamed);
    EXPECT_TRUE(std::filesystem::exists(unnamed.path));
    FMDelete(&unnamed);
    EXPECT_FALSE(std::filesystem::exists(unnamed.path));

    // FMCreateTempName uses the folder already stored.
    _FILESPEC inFolder = specFor((dir / L"x").string().c_str());
    EXPECT_EQ(FMCreateTempName(&inFolder), toCode(VMError::Other)) << "a record that has a name keeps it";
    // With the flag set by hand the "x" no longer counts as a name. The call replaces it, keeps
    // the folder and creates the file on disk.
    inFolder.flags |= FS_FLAG_NO_NAME;
    EXPECT_EQ(FMCreateTempName(&inFolder), toCode(VMError::None));
    EXPECT_EQ(std::filesystem::path(inFolder.path).parent_path(), dir.path());
    EXPECT_TRUE(std::filesystem::exists(inFolder.path));
}

// A file of one byte takes a whole cluster: with 8 sectors of 512 bytes that would be 4096. An
// empty file takes none, and a missing file gives 0 as well, so the result alone cannot tell those
// two apart.
TEST(FileManager, PhysicalSizeIsWholeClusters) {
    TempDir dir(L"vm-phys");
    testing_support::writeFileBytes(dir / L"one.bin", "x");
    testing_support::writeFileBytes(dir / L"empty.bin", "");
    uint32_t sectors = 0;
    uint32_t bytes = 0;
    // The last two results are not wanted here and may be null.
    ASSERT_EQ(FMGetDiskFreeSpace(dir.path().string().c_str(), &sectors, &bytes, nullptr, nullptr), 1);
    const uint32_t cluster = sectors * bytes;
    ASSERT_GT(cluster, 0u);
    _FILESPEC one = specFor(dir / L"one.bin");
    EXPECT_EQ(FMGetPhysSize(&one), cluster);
    _FILESPEC empty = specFor(dir / L"empty.bin");
    EXPECT_EQ(FMGetPhysSize(&empty), 0u);
    _FILESPEC missing = specFor(dir / L"missing.bin");
    EXPECT_EQ(FMGetPhysSize(&missing), 0u);
    EXPECT_EQ(FMGetDiskFreeSpace(nullptr, &sectors, &bytes, nullptr, nullptr), 1);
}

}  // namespace
