// The exports as the reader module and the reader server call them: which
// files are legacy documents, and which of those open.
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "testing/BigEndianStorageFile.h"
#include "testing/ReaderTestFiles.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using reader_testing::ansiPath;
using reader_testing::writeDocument;
using testing_support::TempDir;

constexpr const char* kSmallDocument = R"(
layout 7J
table 24
record
text 16 32 "publication"
)";

std::string withPatch(const std::string& offsetAndHex) {
    return std::string(kSmallDocument) + "patch " + offsetAndHex + "\n";
}

struct Refused {
    const char* name;
    std::string description;  // empty: a plain file
};

TEST(ReaderRecognition, FilesThatAreNoLegacyDocumentsAreRefused) {
    TempDir dir(L"recognise");
    const Refused cases[] = {
        {"plain file", ""},
        {"compound file without the main stream", std::string(kSmallDocument) + "main none\n"},
        {"main stream shorter than a header", "main raw-hex " + std::string(306, '0') + "\n"},
        {"wrong byte-order mark", withPatch("6 0000")},
        {"wrong signature", withPatch("108 0000")},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.name);
        const auto path = dir / L"refused.tsd";
        if (refused.description.empty()) {
            testing_support::writeFileBytes(path, std::string(4096, 'x'));
        } else {
            writeDocument(dir, L"refused.tsd", refused.description);
        }
        EXPECT_EQ(TSUtils::GetTSFileVersion(ansiPath(path)), TSUtils::kNotLegacyDocument);
        EXPECT_EQ(GetTSFileReader(ansiPath(path).c_str()), nullptr);
    }
    EXPECT_EQ(TSUtils::TestForCDFile(ansiPath(dir / L"refused.tsd")), 1);
    EXPECT_EQ(TSUtils::TestForCDFile(ansiPath(dir / L"missing.tsd")), 0);
}

struct HeaderWords {
    const char* patch;  // of the main stream, after the document is written
    uint16_t version;   // what GetTSFileVersion gives
    bool opens;
};

// The mark and the signature are each taken in either byte order, and the
// version word is given as stored; only the known words get a reader, and a
// document in the other byte order has no byte-order procedure to be read with.
TEST(ReaderRecognition, VersionWordIsGivenAsStored) {
    TempDir dir(L"versions");
    const HeaderWords cases[] = {
        {"0 00", 0x8632, true},
        {"108 5453", 0x8632, false},  // accepted here, refused by the storage library
        {"110 0007", 0x0700, false},
        {"6 99FF", 0x8632, false},  // the other byte order's mark on native words
    };
    for (const HeaderWords& words : cases) {
        SCOPED_TRACE(words.patch);
        const auto path = writeDocument(dir, L"words.tsd", withPatch(words.patch));
        EXPECT_EQ(TSUtils::GetTSFileVersion(ansiPath(path)), words.version);
        ITSReader* reader = GetTSFileReader(ansiPath(path).c_str());
        EXPECT_EQ(reader != nullptr, words.opens);
        if (reader) reader->Close();
    }
}

// The block swaps a document of the other order, but this one describes five
// classes where the layout has many more, so the open still refuses it.
TEST(ReaderRecognition, SwappedDocumentsOfAnotherClassTableAreRefused) {
    TempDir dir(L"swapped");
    const auto path = dir / L"swapped.tsd";
    const std::vector<uint8_t> file = brkfs::test_files::bigEndianFile();
    reader_testing::writeMainStream(path, std::string(file.begin(), file.end()));
    EXPECT_EQ(TSUtils::GetTSFileVersion(ansiPath(path)), 0x3206);
    EXPECT_EQ(GetTSFileReader(ansiPath(path).c_str()), nullptr);
}

struct SpecCase {
    uint16_t version;
    uint16_t type;
};

TEST(ReaderRecognition, FileSpecNamesTheCompoundFileProceduresForKnownWords) {
    const SpecCase cases[] = {{0x0600, 0xFF9E}, {0x0006, 0xFF9E}, {0x8600, 0xFF9E}, {0x0086, 0xFF9E},
                              {0x0632, 0xFF9E}, {0x3206, 0xFF9E}, {0x8632, 0xFF9E}, {0x3286, 0xFF9E},
                              {0x0700, 0xFFFF}, {0x0000, 0xFFFF}, {0xFFFF, 0xFFFF}};
    const std::string path = "C:\\documents\\sample.tsd";
    for (const SpecCase& spec : cases) {
        SCOPED_TRACE(spec.version);
        const _FILESPEC made = TSUtils::CreateFileSpec(path, spec.version);
        EXPECT_EQ(made.type, spec.type);
        EXPECT_STREQ(made.path, path.c_str());
        EXPECT_EQ(std::string(made.typeCode, 4), "56BQ");
        EXPECT_EQ(made.flags, 0);
        EXPECT_EQ(made.handle, 0u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(made.reserved), 12), std::string(12, '\0'));
    }
}

// The path field and the UTF-16 conversion hold 260 units with the terminator.
TEST(ReaderRecognition, PathsOf260BytesOrMoreAreRefused) {
    TempDir dir(L"long");
    const auto document = writeDocument(dir, L"d.tsd", kSmallDocument);
    std::string longest = ansiPath(document);
    longest.insert(longest.rfind('\\'), "\\" + std::string(259 - longest.size() - 1, 'a'));
    ASSERT_EQ(longest.size(), 259u);
    const _FILESPEC fits = TSUtils::CreateFileSpec(longest, 0x8632);
    EXPECT_EQ(fits.type, 0xFF9E);
    EXPECT_EQ(std::string(fits.path), longest);

    const std::string tooLong = longest + "x";
    EXPECT_EQ(TSUtils::TestForCDFile(tooLong), 0);
    EXPECT_EQ(TSUtils::GetTSFileVersion(tooLong), TSUtils::kNotLegacyDocument);
    EXPECT_EQ(GetTSFileReader(tooLong.c_str()), nullptr);
    const _FILESPEC refused = TSUtils::CreateFileSpec(tooLong, 0x8632);
    EXPECT_EQ(refused.type, 0xFFFF);
    EXPECT_EQ(refused.path[0], '\0');
    EXPECT_EQ(TSUtils::CreateFileSpec(std::string(5000, 'p'), 0x8632).type, 0xFFFF);
}

}  // namespace
