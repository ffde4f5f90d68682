/*
 * Tests the compound-file procedures on real files, first by calling them directly, then through
 * the file manager, and last through the loaded reader library. A test typically writes a document
 * into a temporary folder, builds a specification for its path and passes that to the procedures,
 * which keep the open storage and stream inside it. Results are judged by the returned codes, by
 * the slots in the specification, and by reading the finished file back with a separate helper.
 */
#include "CompoundSpec.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "testing/CompoundTestFiles.h"
#include "tscompound/CompoundError.h"
#include "tscompound/CompoundFile.h"

#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using compound_testing::compoundSpec;
using compound_testing::ComScope;
using compound_testing::Entries;
using compound_testing::oleEntries;
using compound_testing::writeCompoundFile;
using testing_support::readFileBytes;
using testing_support::TempDir;
using testing_support::writeFileBytes;
using tscompound::CompoundError;
using tscompound::toCode;

// Members are built in the order declared and destroyed in reverse, so the COM scope is there
// before the folder and outlasts it. documentWith writes a file with a second stream beside the
// main one and returns a specification that is not opened yet.
class CompoundProcs : public ::testing::Test {
protected:
    ComScope com;
    TempDir dir{L"compound"};

    _FILESPEC documentWith(const std::string& mainStream) {
        writeCompoundFile(dir / L"doc.tsd", {{"Tessarine", mainStream}, {"Other", "other"}});
        return compoundSpec(dir / L"doc.tsd");
    }
};

TEST_F(CompoundProcs, OpenRefusesASecondOpenAndUnknownModes) {
    _FILESPEC spec = documentWith("main");
    struct Case {
        uint16_t mode;
        CompoundError expected;
    };
    // The file itself is sound, so only the mode can cause these refusals.
    for (const Case& c : {Case{2, CompoundError::BadMode}, Case{300, CompoundError::BadMode}}) {
        EXPECT_EQ(mvCDOpen(&spec, c.mode), toCode(c.expected)) << c.mode;
        EXPECT_EQ(tscompound::mainStreamOf(&spec), nullptr) << "a refused mode leaves the file closed";
    }
    ASSERT_EQ(mvCDOpen(&spec, FM_MODE_READ), toCode(CompoundError::None));
    // The second open must stop before it touches the slots: overwriting them would lose the only
    // pointers through which mvCDClose releases the first storage and stream.
    IStream* opened = tscompound::mainStreamOf(&spec);
    EXPECT_EQ(mvCDOpen(&spec, FM_MODE_READ), toCode(CompoundError::Other));
    EXPECT_EQ(tscompound::mainStreamOf(&spec), opened) << "the open file is kept";
    mvCDClose(&spec);
    EXPECT_EQ(tscompound::rootOf(&spec), nullptr);
    EXPECT_EQ(tscompound::mainStreamOf(&spec), nullptr);
}

TEST_F(CompoundProcs, ReadsWritesAndSizesOfTheMainStream) {
    _FILESPEC spec = documentWith("0123456789");
    EXPECT_EQ(mvCDGetEOF(&spec), 0u) << "a closed file has no size";
    char buffer[8] = {};
    EXPECT_EQ(mvCDRead(&spec, 0, 4, buffer), toCode(CompoundError::Other)) << "not open";

    ASSERT_EQ(mvCDOpen(&spec, FM_MODE_READ_WRITE), toCode(CompoundError::None));
    EXPECT_EQ(mvCDGetEOF(&spec), 10u);
    // Offset 6 plus 4 bytes ends exactly at the size of 10, the last range that still succeeds.
    EXPECT_EQ(mvCDRead(&spec, 6, 4, buffer), toCode(CompoundError::None));
    EXPECT_EQ(std::string(buffer, 4), "6789");
    // The stream itself reports success with 2 of 4 bytes; mvCDRead turns the short count into an
    // error.
    EXPECT_EQ(mvCDRead(&spec, 8, 4, buffer), toCode(CompoundError::SeekFailed)) << "two bytes short";
    EXPECT_EQ(mvCDRead(&spec, 40, 1, buffer), toCode(CompoundError::SeekFailed)) << "wholly past the end";
    // mvCDOpen accepts the read-write mode but opens the stream for reading, so the failure shows
    // up only here and in the size change below.
    EXPECT_EQ(mvCDWrite(&spec, 0, 2, "ab"), toCode(CompoundError::Other)) << "the stream is read-only";
    EXPECT_EQ(mvCDSetEOF(&spec, 4), toCode(CompoundError::Other));
    EXPECT_EQ(mvCDFlush(&spec), 0);
    mvCDClose(&spec);
}

TEST_F(CompoundProcs, OpenCreateRefusesOtherTypesAndPathsBeyondTheField) {
    _FILESPEC plain = compoundSpec(dir / L"plain.tsd");
    plain.type = FS_TYPE_PLAIN;
    EXPECT_EQ(mvCDOpenCreate(&plain), toCode(CompoundError::NotCompound));

    _FILESPEC unterminated = compoundSpec(dir / L"long.tsd");
    // Fills the whole field so that no terminator is left in it.
    memset(unterminated.path, 'a', sizeof(unterminated.path));
    // These bytes hold the slots. A stream address left there would make mvCDOpen answer that the
    // file is already open, before it looks at the path.
    memset(unterminated.reserved, 0, sizeof(unterminated.reserved));
    EXPECT_EQ(mvCDOpenCreate(&unterminated), toCode(CompoundError::CreateFailed));
    EXPECT_EQ(mvCDOpen(&unterminated, FM_MODE_READ), toCode(CompoundError::OpenFailed));
    EXPECT_EQ(tscompound::rootOf(&unterminated), nullptr);
}

TEST_F(CompoundProcs, OpenCreateWithoutANameMakesATemporaryFile) {
    _FILESPEC spec = compoundSpec(dir / L"unused.tsd");
    // With this flag mvCDOpenCreate writes a generated name over the path, so the checks below use
    // spec.path and not the name given above.
    spec.flags |= FS_FLAG_NO_NAME;
    ASSERT_EQ(mvCDOpenCreate(&spec), toCode(CompoundError::None));
    EXPECT_NE(std::string(spec.path).find("QC2"), std::string::npos) << spec.path;
    EXPECT_EQ(mvCDWrite(&spec, 0, 3, "abc"), toCode(CompoundError::None));
    mvCDClose(&spec);
    EXPECT_EQ(oleEntries(spec.path), (Entries{{"Tessarine", "abc"}}));
    // The file lies in the system's temporary folder rather than the fixture's, so the test
    // removes it itself.
    EXPECT_EQ(mvCDDelete(&spec), 0);
}

TEST_F(CompoundProcs, RefusesFilesThatAreNotUsableCompoundFiles) {
    writeFileBytes(dir / L"plain.tsd", std::string(4096, 'x'));
    writeCompoundFile(dir / L"nomain.tsd", {{"Other", "other"}});
    writeCompoundFile(dir / L"whole.tsd", {{"Tessarine", std::string(9000, 'm')}});
    const std::string whole = readFileBytes(dir / L"whole.tsd");
    // 700 bytes keep the 512-byte header and only 188 bytes of what follows it.
    writeFileBytes(dir / L"cut.tsd", whole.substr(0, 700));
    std::string scrambled = whole;
    // Leaves the signature and sector shift as they were and overwrites the rest of the header
    // from the first directory sector on, so the file still begins like a compound file.
    for (size_t i = 0x30; i < 0x200; ++i) scrambled[i] = static_cast<char>(0xEE);
    writeFileBytes(dir / L"scrambled.tsd", scrambled);

    // The file without a main stream gets furthest: its root storage is already open when the
    // stream is not found, and mvCDOpen has to release it again.
    for (const wchar_t* name : {L"absent.tsd", L"plain.tsd", L"nomain.tsd", L"cut.tsd", L"scrambled.tsd"}) {
        _FILESPEC spec = compoundSpec(dir / name);
        EXPECT_EQ(mvCDOpen(&spec, FM_MODE_READ), toCode(CompoundError::OpenFailed)) << spec.path;
        EXPECT_EQ(tscompound::rootOf(&spec), nullptr) << "nothing stays open: " << spec.path;
    }
}

TEST_F(CompoundProcs, SameFileComparesPathsIgnoringCase) {
    writeFileBytes(dir / L"Same.tsd", "x");
    _FILESPEC lower = compoundSpec(dir / L"same.tsd");
    _FILESPEC upper = compoundSpec(dir / L"SAME.TSD");
    _FILESPEC other = compoundSpec(dir / L"other.tsd");
    // The result is a truth value, not an error code: 1 means the same file, 0 a different one.
    EXPECT_EQ(mvCDSameFile(&lower, &upper), 1);
    EXPECT_EQ(mvCDSameFile(&lower, &other), 0);
    EXPECT_EQ(lower.type, static_cast<uint16_t>(FS_TYPE_COMPOUND)) << "the caller's records are not changed";
}

// A document made, written and read back entirely through the file manager.
TEST_F(CompoundProcs, FileManagerWritesAndReadsACompoundFile) {
    _FILESPEC spec = compoundSpec(dir / L"made.tsd");
    ASSERT_EQ(FMOpenCreate(&spec), 0);
    std::string content;
    // As 7 is odd, the low bytes run through all 256 values before they repeat, zero included, so
    // handling the data as text would show.
    for (int i = 0; i < 3000; ++i) content.push_back(static_cast<char>(i * 7));
    ASSERT_EQ(FMWrite(&spec, 0, static_cast<uint16_t>(content.size()), content.data()), 0);
    // This leaves a gap from 3000 to 4999. The comparisons at the end cover only the written
    // parts, not the gap.
    ASSERT_EQ(FMWrite(&spec, 5000, 3, "end"), 0) << "a write past the end grows the stream";
    EXPECT_EQ(FMGetEOF(&spec), 5003u);
    ASSERT_EQ(FMClose(&spec), 0);

    ASSERT_EQ(FMOpen(&spec, FM_MODE_READ), 0);
    std::string back(content.size(), '\0');
    ASSERT_EQ(FMRead(&spec, 0, static_cast<uint16_t>(back.size()), back.data()), 0);
    EXPECT_EQ(back, content);
    char tail[4] = {};
    // Only the bytes at 5001 and 5002 are left, two of the four asked for.
    EXPECT_NE(FMRead(&spec, 5001, 4, tail), 0) << "a read past the end fails";
    ASSERT_EQ(FMClose(&spec), 0);

    const Entries entries = oleEntries(dir / L"made.tsd");
    ASSERT_EQ(entries.size(), 1u) << entries.begin()->second;
    const std::string& stream = entries.at("Tessarine");
    ASSERT_EQ(stream.size(), 5003u);
    EXPECT_EQ(stream.substr(0, content.size()), content);
    EXPECT_EQ(stream.substr(5000), "end");
}

// The installation is a flag and not a counter: the second call reports success without
// registering again, so a single removal is enough, and installing afterwards works anew.
TEST(CompoundInstall, InstallingTwiceMakesOneInstallation) {
    CoInitialize(nullptr);
    testing_support::TempDir dir(L"install");
    ASSERT_EQ(install_cd_file_system(), 0);
    ASSERT_EQ(install_cd_file_system(), 0);
    _FILESPEC spec = compoundSpec(dir / L"after.tsd");
    uninstall_cd_file_system();
    EXPECT_NE(FMOpenCreate(&spec), 0) << "one uninstallation removes the only installation";
    uninstall_cd_file_system();  // nothing left to remove
    ASSERT_EQ(install_cd_file_system(), 0);
    EXPECT_EQ(FMOpenCreate(&spec), 0);
    FMClose(&spec);
    uninstall_cd_file_system();
    CoUninitialize();
}

// The reader library installs the procedures for as long as it is loaded and
// exports them by name.
TEST(CompoundReaderLibrary, InstallsWhileLoaded) {
    testing_support::TempDir dir(L"library");
    HMODULE library = LoadLibraryW(L"TSFileReader.dll");
    ASSERT_NE(library, nullptr);
    // GetProcAddress needs the exact exported name; extern "C" keeps C++ name mangling out of it.
    for (const char* name :
         {"mvCDCreateSpec", "mvCDOpenCreate", "mvCDOpen", "mvCDDelete", "mvCDClose", "mvCDRead", "mvCDWrite",
          "mvCDFlush", "mvCDSetEOF", "mvCDGetEOF", "mvCDSameFile"})
        EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
    _FILESPEC spec = compoundSpec(dir / L"loaded.tsd");
    EXPECT_EQ(FMOpenCreate(&spec), 0);
    EXPECT_EQ(FMClose(&spec), 0);
    FreeLibrary(library);
    // The file was created above and still exists, so a missing file is not what makes this open
    // fail. A table left behind would point into unloaded code.
    EXPECT_NE(FMOpen(&spec, FM_MODE_READ), 0) << "unloading removes the procedures";
}

}  // namespace
