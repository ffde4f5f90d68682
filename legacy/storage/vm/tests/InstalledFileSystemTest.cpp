/*
 * Runs the FM calls on file systems that are installed as tables of procedures: in-memory test
 * tables, the library's memory files and its clipboard files. An install assigns a type,
 * FMCreateSpec puts that type into a record, and later calls on the record are routed by it. The
 * slots behind the types are shared by the whole process and numbered from 1. Each test therefore
 * has to uninstall what it installed, or the exact numbers expected by another test would be off.
 */
#include "support/TempDir.h"
#include "testing/TestFileSystem.h"
#include "testing/VmTestFiles.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <string.h>

#include <map>
#include <string>

namespace {

using brkvm::toCode;
using brkvm::VMError;

using vm_testing::callsOfTable;
using vm_testing::createSpecArgument;
using vm_testing::files;
using vm_testing::TestFileSystem;

class InstalledFileSystem : public ::testing::Test {
protected:
    // Resets the files and counters of the test tables; installed types are left to the tests.
    void SetUp() override { vm_testing::resetTestFileSystems(); }
};

// Takes one record through its whole life on a test table: create, write, read, delete and rename,
// then use after its type is gone.
TEST_F(InstalledFileSystem, FilesWorkThroughTheFileManager) {
    int16_t type = 77;  // any proposal is replaced by the slot's number
    ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &type), toCode(VMError::None));
    ASSERT_GE(type, 1);

    _FILESPEC spec;
    memset(&spec, 0xCC, sizeof(spec));
    // The trailing argument is passed on to the table's own procedure, which records it.
    ASSERT_EQ(FMCreateSpec(&spec, type, 0x4D454D31, "short name", uint32_t{0xBEEF}), toCode(VMError::None));
    EXPECT_EQ(createSpecArgument, 0xBEEFu);
    EXPECT_EQ(spec.type, static_cast<uint16_t>(type));
    EXPECT_STREQ(spec.path, "short name");
    EXPECT_EQ(spec.flags, 0);
    EXPECT_EQ(FMCreateSpec(&spec, type, 0, std::string(40, 'n').c_str(), 0u), toCode(VMError::Other))
        << "a name beyond 31 characters does not fit";
    // Builds a good record again after the refused name.
    ASSERT_EQ(FMCreateSpec(&spec, type, 0, "short name", 0u), toCode(VMError::None));

    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    EXPECT_TRUE(spec.flags & FS_FLAG_OPEN);
    EXPECT_TRUE(spec.flags & FS_FLAG_WRITE);
    // The file is empty, so it first grows to 4 zero bytes and then takes the 5 written ones, 9 in
    // all.
    EXPECT_EQ(FMWrite(&spec, 4, 5, "grown"), toCode(VMError::None))
        << "the file is extended before the write";
    // The length is given because the string would otherwise end at its first zero byte.
    EXPECT_EQ(files["short name"], std::string("\0\0\0\0grown", 9));
    EXPECT_EQ(FMTell(&spec), 9u);
    EXPECT_EQ(FMSeek(&spec, 9), toCode(VMError::None));
    EXPECT_EQ(FMSeek(&spec, 10), toCode(VMError::SeekPastEnd));
    char buffer[8] = {};
    uint16_t moved = 7;
    EXPECT_EQ(FMSeqRead(&spec, 8, buffer, &moved), toCode(VMError::EndOfFile));
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None)) << "the Close procedure's result is ignored";
    EXPECT_FALSE(spec.flags & FS_FLAG_OPEN);

    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), toCode(VMError::None));
    EXPECT_FALSE(spec.flags & FS_FLAG_WRITE);
    EXPECT_EQ(vm_testing::readAll(spec), std::string("\0\0\0\0grown", 9));
    // The record is still open for reading; the delete succeeds without a close before it.
    EXPECT_EQ(FMDelete(&spec), toCode(VMError::None));
    EXPECT_EQ(files.count("short name"), 0u);

    _FILESPEC renamed = spec;
    strcpy(renamed.path, "a name that is much longer than thirty-one characters");
    EXPECT_EQ(FMRename(&spec, &renamed), toCode(VMError::None));
    // A rename cuts a long name to 31 characters, while FMCreateSpec refuses one.
    EXPECT_STREQ(spec.path, "a name that is much longer than");

    uint32_t time = 5;
    // The time is set to 0 with a success code, so 0 here means that no time is known.
    EXPECT_EQ(FMTime(&spec, &time), toCode(VMError::None));
    EXPECT_EQ(time, 0u);
    EXPECT_EQ(FMUninstall(type), toCode(VMError::None));
    EXPECT_EQ(FMOpen(&spec, 0), toCode(VMError::TypeOutOfRange)) << "the array shrank behind the last type";
}

// A fixed type keeps its number however often it is installed, but each install takes a slot of
// its own, here 1 and 2. Calls go to the newest one.
TEST_F(InstalledFileSystem, FixedTypeUsesItsLastInstallation) {
    int16_t first = FS_TYPE_COMPOUND;
    int16_t second = FS_TYPE_COMPOUND;
    ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &first), toCode(VMError::None));
    ASSERT_EQ(FMInstall(&TestFileSystem<1>::procs, &second), toCode(VMError::None));
    EXPECT_EQ(first, FS_TYPE_COMPOUND);
    EXPECT_EQ(second, FS_TYPE_COMPOUND);

    _FILESPEC spec;
    ASSERT_EQ(FMCreateSpec(&spec, FS_TYPE_COMPOUND, 0, "C:\\compound.bin", 0u), toCode(VMError::None));
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    EXPECT_EQ(callsOfTable[0], 0);
    // Creating the record and creating the file make one call each to the second table.
    EXPECT_EQ(callsOfTable[1], 2);

    // Uninstalling -98 frees the second slot only; the first stays taken, so
    // a new type lands in the second slot again.
    EXPECT_EQ(FMUninstall(FS_TYPE_COMPOUND), toCode(VMError::None));
    EXPECT_EQ(FMOpen(&spec, 0), toCode(VMError::NotInstalled));
    int16_t numbered = 0;
    ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &numbered), toCode(VMError::None));
    EXPECT_EQ(numbered, 2);
    EXPECT_EQ(FMUninstall(numbered), toCode(VMError::None));
    // The first installation was made under the fixed type, but its slot can also be freed by its
    // number.
    EXPECT_EQ(FMUninstall(1), toCode(VMError::None));
    EXPECT_NE(FMUninstall(1), toCode(VMError::None)) << "nothing is left to uninstall";
}

// Checks that times of this type are set and read on a real compound file, not through the
// installed test table.
TEST_F(InstalledFileSystem, CompoundFileTimesGoThroughStructuredStorage) {
    testing_support::TempDir dir(L"vm-compound");
    const std::wstring path = (dir / L"doc.pub").wstring();
    IStorage* storage = nullptr;
    ASSERT_EQ(
        StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage),
        S_OK);
    // The storage was opened for exclusive use and has to be released before others can reach the
    // file.
    storage->Release();

    int16_t type = FS_TYPE_COMPOUND;
    ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &type), toCode(VMError::None));
    _FILESPEC spec;
    ASSERT_EQ(FMCreateSpec(&spec, FS_TYPE_COMPOUND, 0, (dir / L"doc.pub").string().c_str(), 0u),
              toCode(VMError::None));
    // The time is packed in DOS form with seconds in twos, so the 6 means 12 seconds and comes
    // back without rounding.
    const uint32_t stamp = (((2001 - 1980) << 9 | 2 << 5 | 3) << 16) | (4 << 11 | 5 << 5 | 6);
    EXPECT_EQ(FMISetTime(&spec, stamp), toCode(VMError::None));
    uint32_t time = 0;
    EXPECT_EQ(FMTime(&spec, &time), toCode(VMError::None));
    EXPECT_EQ(time, stamp);

    _FILESPEC missing;
    ASSERT_EQ(FMCreateSpec(&missing, FS_TYPE_COMPOUND, 0, (dir / L"missing.pub").string().c_str(), 0u),
              toCode(VMError::None));
    EXPECT_EQ(FMISetTime(&missing, stamp), toCode(VMError::Other));
    // Reading the time returns the system's own error number, whereas setting it gives the general
    // code.
    EXPECT_EQ(FMTime(&missing, &time), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FMUninstall(FS_TYPE_COMPOUND), toCode(VMError::None));
}

TEST_F(InstalledFileSystem, UninstalledMiddleSlotIsReusedAndTrailingSlotsGo) {
    int16_t types[4] = {};
    for (int16_t& type : types) ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &type), toCode(VMError::None));
    EXPECT_EQ(types[0], 1);
    EXPECT_EQ(types[3], 4);

    // Slots 3 and 4 are still in use, so slot 2 stays as a gap and the next install fills it
    // instead of taking 5.
    EXPECT_EQ(FMUninstall(2), toCode(VMError::None));
    int16_t reused = 0;
    ASSERT_EQ(FMInstall(&TestFileSystem<1>::procs, &reused), toCode(VMError::None));
    EXPECT_EQ(reused, 2);

    _FILESPEC spec;
    EXPECT_EQ(FMCreateSpec(&spec, 2, 0, "x", 0u), toCode(VMError::None));
    // The count proves that type 2 now leads to the second table and not to the one removed.
    EXPECT_EQ(callsOfTable[1], 1);
    EXPECT_EQ(FMCreateSpec(&spec, 5, 0, "x", 0u), toCode(VMError::TypeOutOfRange));
    // Type 0 belongs to plain files, and FMCreateSpec does not take it.
    EXPECT_EQ(FMCreateSpec(&spec, 0, 0, "x", 0u), toCode(VMError::TypeOutOfRange));

    // With 3 free, uninstalling 4 drops both; type 3 is then out of range.
    EXPECT_EQ(FMUninstall(3), toCode(VMError::None));
    // A freed slot below the last used one is still in range, so the code differs from the one
    // after the array has shrunk.
    EXPECT_EQ(FMCreateSpec(&spec, 3, 0, "x", 0u), toCode(VMError::NotInstalled));
    EXPECT_EQ(FMUninstall(4), toCode(VMError::None));
    EXPECT_EQ(FMCreateSpec(&spec, 3, 0, "x", 0u), toCode(VMError::TypeOutOfRange));
    int16_t next = 0;
    ASSERT_EQ(FMInstall(&TestFileSystem<0>::procs, &next), toCode(VMError::None));
    EXPECT_EQ(next, 3);
    for (int16_t type : {int16_t{1}, int16_t{2}, int16_t{3}})
        EXPECT_EQ(FMUninstall(type), toCode(VMError::None));
}

// Follows a memory file through its write buffer, which it has without any request, and checks the
// global memory block behind it.
TEST_F(InstalledFileSystem, MemoryFileWrittenGrownAndReadBack) {
    int16_t type = FS_TYPE_NONE;
    ASSERT_EQ(MFInstallSFM(&type), toCode(VMError::None));
    int16_t again = FS_TYPE_NONE;
    ASSERT_EQ(MFInstallSFM(&again), toCode(VMError::None));
    EXPECT_EQ(again, type) << "a second install only counts";

    _FILESPEC spec;
    ASSERT_EQ(FMCreateSpec(&spec, type, 0, "memory", nullptr), toCode(VMError::None));
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
    // The text has 1690 bytes, more than the buffer holds, so it goes to memory at once; the 4
    // bytes after it wait.
    ASSERT_EQ(FMWrite(&spec, 0, static_cast<uint16_t>(text.size()), text.data()), toCode(VMError::None));
    ASSERT_EQ(FMWrite(&spec, static_cast<uint32_t>(text.size()), 4, "tail"), toCode(VMError::None));
    EXPECT_EQ(FMGetEOF(&spec), text.size() + 4) << "the size counts what the write buffer holds";
    HGLOBAL memory = MFHandle(&spec);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), text.size()) << "small writes wait in the 512-byte write buffer";
    EXPECT_EQ(FMFlush(&spec), toCode(VMError::None));
    // The handle is asked for again because growing the block may replace it.
    memory = MFHandle(&spec);
    EXPECT_EQ(GlobalSize(memory), text.size() + 4);
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));

    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), toCode(VMError::None));
    EXPECT_EQ(vm_testing::readAll(spec), text + "tail");
    char byte;
    EXPECT_EQ(FMRead(&spec, static_cast<uint32_t>(text.size() + 4), 1, &byte), toCode(VMError::EndOfFile));
    EXPECT_EQ(FMWrite(&spec, 0, 1, "x"), toCode(VMError::ReadOnly));
    EXPECT_EQ(FMSetEOF(&spec, 2), toCode(VMError::ReadOnly));
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));

    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ_WRITE), toCode(VMError::None));
    // Cutting to 4 bytes leaves the first word of the text.
    EXPECT_EQ(FMSetEOF(&spec, 4), toCode(VMError::None));
    EXPECT_EQ(vm_testing::readAll(spec), "line");
    _FILESPEC other = spec;
    EXPECT_EQ(FMSameFile(&spec, &other), 1);
    EXPECT_EQ(FMDelete(&spec), toCode(VMError::None));
    // The delete frees the memory, so the record no longer leads to a handle.
    EXPECT_EQ(MFHandle(&spec), nullptr);

    _FILESPEC plain = vm_testing::specFor("C:\\x");
    EXPECT_EQ(MFHandle(&plain), nullptr);
    // Two installs need two uninstalls; the third finds nothing, and the type has gone with the
    // second.
    EXPECT_EQ(MFUninstallSFM(), toCode(VMError::None));
    EXPECT_EQ(MFUninstallSFM(), toCode(VMError::None));
    EXPECT_NE(MFUninstallSFM(), toCode(VMError::None));
    EXPECT_EQ(FMOpen(&spec, 0), toCode(VMError::TypeOutOfRange));
}

// Writes a clipboard file under a format registered for the test and reads it back through a new
// opening.
TEST_F(InstalledFileSystem, ClipboardFileRoundTrip) {
    int16_t type = FS_TYPE_NONE;
    ASSERT_EQ(CFInstallSFM(&type), toCode(VMError::None));
    const uint16_t format = static_cast<uint16_t>(RegisterClipboardFormatA("BrivaneTestFormat"));
    ASSERT_NE(format, 0);

    _FILESPEC spec;
    // The two trailing arguments are the format and the window. They pass through a variable
    // argument list, which converts nothing to the expected type, so each is spelled with its
    // exact type.
    ASSERT_EQ(FMCreateSpec(&spec, type, 0, "clip", unsigned{format}, HWND{nullptr}), toCode(VMError::None));
    EXPECT_EQ(CFFormat(&spec), format);
    ASSERT_EQ(FMOpenCreate(&spec), toCode(VMError::None));
    ASSERT_EQ(FMWrite(&spec, 0, 9, "clipboard"), toCode(VMError::None));
    // Closing ends the writing phase; from here on the file can be opened for reading only.
    ASSERT_EQ(FMClose(&spec), toCode(VMError::None));

    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ_WRITE), toCode(VMError::OpenFailed))
        << "clipboard files are read-only once written";
    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), toCode(VMError::None));
    EXPECT_EQ(vm_testing::readAll(spec), "clipboard");
    EXPECT_EQ(FMClose(&spec), toCode(VMError::None));

    _FILESPEC empty;
    // A record with format 0 can be made; the refusal comes when the file is created.
    ASSERT_EQ(FMCreateSpec(&empty, type, 0, "none", 0u, HWND{nullptr}), toCode(VMError::None));
    EXPECT_EQ(FMOpenCreate(&empty), toCode(VMError::CreateFailed)) << "a clipboard file needs a format";
    EXPECT_EQ(CFUninstallSFM(), toCode(VMError::None));
    // Without the installed type the record has no format to report, so the answer is 0.
    EXPECT_EQ(CFFormat(&spec), 0);
}

}  // namespace
