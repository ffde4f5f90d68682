// Streams over files, memory and resources, and the host's file services.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/FileUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using harness::HostSession;

// The length is passed along because the text is counted in UTF-16 units; a null Data() is
// replaced by an empty literal.
std::wstring pathOf(const BVFile& file) {
    const auto text = file.GetPathText();
    return std::wstring(text.Data() ? text.Data() : L"", text.UnitLength());
}

BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

// One of each transfer, in a fixed order, so one function writes and reads.
struct Values {
    // The defaults differ from what someValues sets, so a field that a read skips shows up in the
    // comparison.
    std::int32_t number = 0;
    bool16 flag = kFalse;
    double real = 0;
    std::array<std::uint8_t, 5> bytes{};
    TSString text;
    // Never filled, so that a string of length zero is transferred between two other values.
    TSString empty;
    UID reference;

    // The stream decides the direction: a writing stream reads these fields and a reading one
    // overwrites them. The order is the stored layout, so a change here applies to both sides at
    // once.
    void xfer(ITSStream& stream) {
        stream.XferInt32(number);
        stream.XferBool16(flag);
        stream.XferReal64(real);
        stream.XferBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        stream.XferString(text);
        stream.XferString(empty);
        stream.XferReference(reference);
    }
};

// Picks values that damage easily: a negative number, a fraction with no exact binary form, bytes
// on both sides of the sign bit, and a character that takes two UTF-16 units.
Values someValues() {
    Values values;
    values.number = -123456789;
    values.flag = kTrue;
    values.real = 0.1;
    values.bytes = {0, 1, 0x7F, 0x80, 0xFF};
    values.text = TSString(L"Stra\u00DFe \U0001F600");
    values.reference = UID(0xABCDEF);
    return values;
}

void expectSame(const Values& read, const Values& written) {
    EXPECT_EQ(read.number, written.number);
    EXPECT_EQ(read.flag, written.flag);
    // Compared exactly, since a stream has to carry the bits of the double and not a rounded text.
    EXPECT_EQ(read.real, written.real);
    EXPECT_EQ(read.bytes, written.bytes);
    EXPECT_TRUE(read.text == written.text) << ToUTF8(read.text);
    EXPECT_EQ(read.empty.UnitLength(), 0);
    EXPECT_EQ(read.reference, written.reference);
}

// Stops the session in the destructor body, when the test's own streams and files are already gone
// but the temporary folder, a member, still exists. Each test therefore also checks that the
// session ends without complaint.
class Streams : public ::testing::Test {
protected:
    ~Streams() override { EXPECT_EQ(session_.Stop(), ""); }
    HostSession session_{{HostSession::plugin(L"ServicesSample.dll")}};
    testing_support::TempDir folder_;
};

TEST_F(Streams, TransfersRoundTripThroughEveryKindOfStream) {
    const BVFile file = fileAt(folder_ / L"values.bin");
    // The functions take a callback instead of returning a stream, because the stack streams live
    // only inside the function that creates them.
    struct Kind {
        const char* name;
        std::function<void(const std::function<void(ITSStream&)>&)> write, read;
    };
    CVirtualXferBytes memory;
    // Holds a stream from StreamUtil for the length of the use and checks that it ends in the good
    // state.
    const auto counted = [](ITSStream* stream, const std::function<void(ITSStream&)>& use) {
        InterfacePtr<ITSStream> held(stream);
        ASSERT_TRUE(held);
        use(*held.get());
        EXPECT_EQ(held->GetState(), kStreamGood);
    };
    const Kind kinds[] = {
        {"memory", [&](auto use) { counted(StreamUtil::CreateMemoryStreamWrite(&memory), use); },
         [&](auto use) { counted(StreamUtil::CreateMemoryStreamRead(&memory), use); }},
        {"file", [&](auto use) { counted(StreamUtil::CreateFileStreamWrite(file), use); },
         [&](auto use) { counted(StreamUtil::CreateFileStreamRead(file), use); }},
        {"stack over file bytes",
         [&](auto use) {
             // The stream points at the bytes object, so the bytes are declared first and
             // destroyed last.
             FileXferBytes bytes(file, kFileXferWrite);
             CStreamWrite stream(&bytes);
             use(stream);
         },
         [&](auto use) {
             FileXferBytes bytes(file, kFileXferRead);
             CStreamRead stream(&bytes);
             use(stream);
             EXPECT_EQ(stream.GetState(), kStreamGood);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A named copy is needed because xfer takes its fields by reference, even for writing.
        Values written = someValues();
        kind.write([&](ITSStream& stream) {
            EXPECT_EQ(stream.IsWriting(), kTrue);
            written.xfer(stream);
        });
        Values read;
        kind.read([&](ITSStream& stream) {
            EXPECT_EQ(stream.IsReading(), kTrue);
            read.xfer(stream);
        });
        expectSame(read, written);
    }
}

// Pins the stored bytes themselves; a round trip alone would also pass if writer and reader shared
// the same mistake.
TEST_F(Streams, ValuesAreLittleEndianAndStringsAreCountedUtf16) {
    CVirtualXferBytes memory;
    {
        // The stream ends with this block, before the memory is examined.
        CStreamWrite stream(&memory);
        std::int32_t number = 0x01020304;
        bool16 flag = kTrue;
        TSString text(L"A\u00E9");
        UID reference(7);
        stream.XferInt32(number);
        stream.XferBool16(flag);
        stream.XferString(text);
        stream.XferReference(reference);
    }
    // In order: 0x01020304 with its lowest byte first, the flag in two bytes, the string's count
    // of 2 in four bytes, its two units (A, then 0x00E9), and the reference 7 in four bytes. That
    // makes 18 bytes.
    const std::vector<std::uint8_t> expected = {4, 3, 2, 1, 1, 0, 2, 0, 0, 0, 'A', 0, 0xE9, 0, 7, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(memory.Data(), memory.Data() + memory.Size()), expected);
}

TEST_F(Streams, AReadPastTheEndSetsTheBadStateAndYieldsZeros) {
    CVirtualXferBytes memory;
    // Two bytes for a four-byte number: the result has to be 0, not a value pieced together from
    // the half that was there.
    const std::uint8_t two[] = {0xAA, 0xBB};
    memory.Write(two, 2);
    InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamRead(&memory));
    std::int32_t number = -1;
    stream->XferInt32(number);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(stream->GetState(), kStreamBad);
    // Starts at 1.5 so that the zero must come from the stream, which stays bad and keeps yielding
    // zeros.
    double real = 1.5;
    stream->XferReal64(real);
    EXPECT_EQ(real, 0.0);

    // A damaged string length asks for far more than is there: an empty string, no huge allocation.
    CVirtualXferBytes damaged;
    // Read with the lowest byte first, the count is 0x7FFFFFFF, or 2147483647 units, while a
    // single unit follows.
    const std::uint8_t length[] = {0xFF, 0xFF, 0xFF, 0x7F, 'x', 0};
    damaged.Write(length, sizeof length);
    InterfacePtr<ITSStream> strings(StreamUtil::CreateMemoryStreamRead(&damaged));
    // Holds text beforehand, so the test sees that a failed read empties the string.
    TSString text(L"before");
    strings->XferString(text);
    EXPECT_EQ(text.UnitLength(), 0);
    EXPECT_EQ(strings->GetState(), kStreamBad);
}

TEST_F(Streams, AFileStreamAnswersItsFileAndAMemoryStreamHasNone) {
    const BVFile file = fileAt(folder_ / L"answer.bin");
    InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(file));
    ASSERT_TRUE(stream);
    // Asks the same stream object for its file interface; the memory stream below has none and
    // gives a null pointer.
    InterfacePtr<IFileStream> fileStream(stream, UseDefaultIID());
    ASSERT_TRUE(fileStream);
    EXPECT_TRUE(fileStream->GetFile() == file);

    CVirtualXferBytes memory;
    InterfacePtr<ITSStream> inMemory(StreamUtil::CreateMemoryStreamWrite(&memory));
    EXPECT_FALSE(InterfacePtr<IFileStream>(inMemory, UseDefaultIID()));

    // A missing file gives no stream at all, rather than one in the bad state.
    EXPECT_FALSE(StreamUtil::CreateFileStreamRead(fileAt(folder_ / L"missing.bin")));
}

// Reads two numbers from a resource of the sample plug-in, found by plug-in ID, resource type and
// resource ID.
TEST_F(Streams, AResourceStreamReadsThePlugInsOwnResource) {
    InterfacePtr<ITSStream> stream(StreamUtil::CreateResourceStreamRead(services_sample::kServicesPlugin, 504,
                                                                        services_sample::kGermanTableID));
    ASSERT_TRUE(stream);
    std::int32_t language = 0, second = 0;
    stream->XferInt32(language);
    stream->XferInt32(second);
    EXPECT_EQ(language, 7);
    EXPECT_EQ(second, 312);
    EXPECT_EQ(stream->GetState(), kStreamGood);

    // An unknown resource ID and an unknown plug-in ID both give null.
    EXPECT_FALSE(StreamUtil::CreateResourceStreamRead(services_sample::kServicesPlugin, 504, 4242));
    EXPECT_FALSE(StreamUtil::CreateResourceStreamRead(PluginID(0xFE0999), 504, 1001));
}

TEST_F(Streams, FoldersAreTheSessionsAndEditorOpensAreRecordedNotLaunched) {
    // Compared as paths and not as strings, so the kind of slash used doesn't matter.
    EXPECT_EQ(std::filesystem::path(pathOf(FileUtils::GetRoamingFolder())), session_.roamingFolder());
    EXPECT_EQ(std::filesystem::path(pathOf(FileUtils::GetPresetsFolder())), session_.presetsFolder());
    EXPECT_EQ(std::filesystem::path(pathOf(FileUtils::GetApplicationFolder())),
              HostSession::pluginFolder().parent_path());

    const auto page = folder_ / L"page.html";
    testing_support::writeFileBytes(page, "<p>");
    EXPECT_EQ(FileUtils::OpenFileInEditor(fileAt(page)), kTrue);
    // A missing file is refused and not recorded, which is why a single open is expected below.
    EXPECT_EQ(FileUtils::OpenFileInEditor(fileAt(folder_ / L"none.html")), kFalse);
    const auto opens = harness::Recorder::EditorOpens();
    ASSERT_EQ(opens.size(), 1u);
    // The recorder keeps the path as UTF-8, so it's turned back into a path before the comparison.
    EXPECT_EQ(std::filesystem::path(std::filesystem::u8path(opens[0])), page);
}

TEST_F(Streams, TemporaryFilesGetUniqueNamesFromTheRequestedPrefixAndAreRemoved) {
    // Declared outside the block so that the name survives until after the restart.
    std::filesystem::path left;
    {
        const TSString requested(L"ID_Vividoc.tmp");
        const BVFile first = WFileUtility::CreateTemporaryFile(requested);
        const BVFile second = WFileUtility::CreateTemporaryFile(requested);
        ASSERT_EQ(first.Exists(), kTrue);
        ASSERT_EQ(second.Exists(), kTrue);
        // The same requested name is given twice, so equal results would mean one caller
        // overwriting the other's file.
        EXPECT_FALSE(first == second);
        // The first three characters of the requested name, ID_, are what carries over into the
        // file name.
        EXPECT_EQ(std::filesystem::path(pathOf(first)).filename().wstring().substr(0, 3), L"ID_");

        EXPECT_EQ(WFileUtility::RemoveTemporaryFile(first), kTrue);
        EXPECT_EQ(first.Exists(), kFalse);
        // This path didn't come from CreateTemporaryFile, so the removal has to be refused.
        EXPECT_EQ(WFileUtility::RemoveTemporaryFile(fileAt(folder_ / L"not-ours.tmp")), kFalse);
        left = pathOf(second);
    }
    // The second is left to the host, which removes it at shut-down.
    EXPECT_EQ(session_.Restart(), "");
    EXPECT_FALSE(std::filesystem::exists(left));
}

TEST_F(Streams, OpenFileIsTextModeAndRefusesOtherModes) {
    const auto path = folder_ / L"lines.txt";
    // In text mode each newline is stored as a carriage return and a newline, which the byte
    // comparison below checks.
    std::FILE* out = FileUtils::OpenFile(fileAt(path), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("one\ntwo\n", out);
    std::fclose(out);
    EXPECT_EQ(testing_support::readFileBytes(path), "one\r\ntwo\r\n");

    std::FILE* in = FileUtils::OpenFile(fileAt(path), "r");
    ASSERT_NE(in, nullptr);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
    std::fclose(in);
    // Reading translates back, so the carriage return in the file doesn't appear in the line.
    EXPECT_STREQ(line, "one\n");

    // The list includes wb, which would empty the file if it were opened before being refused; the
    // last check of the test finds the contents unchanged.
    for (const char* mode : {"rb", "wb", "x", "", "r+b"})
        EXPECT_EQ(FileUtils::OpenFile(fileAt(path), mode), nullptr) << mode;
    // A null mode, an empty file object and a missing file are refused with null too.
    EXPECT_EQ(FileUtils::OpenFile(fileAt(path), nullptr), nullptr);
    EXPECT_EQ(FileUtils::OpenFile(BVFile(), "r"), nullptr);
    EXPECT_EQ(FileUtils::OpenFile(fileAt(folder_ / L"none.txt"), "r"), nullptr);
    EXPECT_EQ(testing_support::readFileBytes(path), "one\r\ntwo\r\n");
}

TEST_F(Streams, SwapFilesExchangesWholeContentsOrLeavesBothAsTheyWere) {
    const auto first = folder_ / L"first.txt";
    const auto second = folder_ / L"second.txt";
    // The contents differ in length, 3 and 8 bytes, so a swap that overwrote without truncating
    // would leave a tail behind.
    testing_support::writeFileBytes(first, "old");
    testing_support::writeFileBytes(second, "new text");
    ASSERT_EQ(FileUtils::SwapFiles(fileAt(first), fileAt(second)), kTrue);
    EXPECT_EQ(testing_support::readFileBytes(first), "new text");
    EXPECT_EQ(testing_support::readFileBytes(second), "old");
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 2);

    // Refusals touch neither file.
    EXPECT_EQ(FileUtils::SwapFiles(fileAt(first), fileAt(folder_ / L"none.txt")), kFalse);
    // Refused in turn: a file with itself, a file with a folder, and an empty file object.
    EXPECT_EQ(FileUtils::SwapFiles(fileAt(first), fileAt(first)), kFalse);
    EXPECT_EQ(FileUtils::SwapFiles(fileAt(first), fileAt(folder_.path())), kFalse);
    EXPECT_EQ(FileUtils::SwapFiles(BVFile(), fileAt(second)), kFalse);
    // One read-only file is enough to refuse the swap, and the checks below show that the other
    // one wasn't touched either.
    SetFileAttributesW(second.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FileUtils::SwapFiles(fileAt(first), fileAt(second)), kFalse);
    EXPECT_EQ(testing_support::readFileBytes(first), "new text");
    EXPECT_EQ(testing_support::readFileBytes(second), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 2);

    EXPECT_EQ(FileUtils::ClearReadOnlyAttribute(fileAt(second)), kTrue);
    EXPECT_EQ(GetFileAttributesW(second.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    // Clearing the attribute of a file that is already writable is a success and not an error.
    EXPECT_EQ(FileUtils::ClearReadOnlyAttribute(fileAt(second)), kTrue);
    EXPECT_EQ(FileUtils::ClearReadOnlyAttribute(fileAt(folder_ / L"none.txt")), kFalse);
    EXPECT_EQ(FileUtils::ClearReadOnlyAttribute(fileAt(folder_.path())), kFalse);
    // The swap that was refused before now works, so the read-only attribute was the reason for
    // the refusal.
    EXPECT_EQ(FileUtils::SwapFiles(fileAt(first), fileAt(second)), kTrue);
    EXPECT_EQ(testing_support::readFileBytes(first), "old");
}

TEST_F(Streams, FileTypesOfTheTableAreKnownAndSetOnExistingFiles) {
    struct Row {
        std::int32_t fileType;
        const wchar_t* extension;
    };
    for (const Row& row : {Row{kPlugInSetFileType, L"txt"}, Row{kPlugInListFileType, L"csv"}}) {
        // A new object for each row, so no value is left over from the one before.
        FileTypeInfo info;
        ASSERT_EQ(FileUtils::GetFileTypeInfo(row.fileType, &info), kTrue) << row.fileType;
        EXPECT_EQ(info.type, 0x54455854u);     // "TEXT"
        EXPECT_EQ(info.creator, 0x4276446Eu);  // "BvDn"
        EXPECT_EQ(std::wstring(info.extension), row.extension);
    }
    FileTypeInfo unchanged;
    // A marker value: an unknown type must return false and leave the caller's structure as it
    // was.
    unchanged.type = 7;
    EXPECT_EQ(FileUtils::GetFileTypeInfo(0, &unchanged), kFalse);
    EXPECT_EQ(unchanged.type, 7u);

    FileTypeInfo info;
    ASSERT_EQ(FileUtils::GetFileTypeInfo(kPlugInSetFileType, &info), kTrue);
    const auto path = folder_ / L"sets.txt";
    testing_support::writeFileBytes(path, "J7TS 1.0\r\n");
    // Setting the type must not alter the contents, which are read back and compared below.
    EXPECT_EQ(WFileUtility::SetFileCreatorType(fileAt(path), info), kTrue);
    EXPECT_EQ(testing_support::readFileBytes(path), "J7TS 1.0\r\n");
    EXPECT_EQ(WFileUtility::SetFileCreatorType(fileAt(folder_ / L"none.txt"), info), kFalse);
    // A structure that was never filled in is refused, even though the file exists.
    EXPECT_EQ(WFileUtility::SetFileCreatorType(fileAt(path), FileTypeInfo{}), kFalse);
}

}  // namespace
