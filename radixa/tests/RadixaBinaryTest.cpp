/*
 * Tests of the binary form of the database: what write stores must give the same answers when read
 * from a file or from a memory buffer. Databases come from kSample through the text parser, or
 * from files that a python script writes in either byte order. Whole databases are compared
 * through the string made by answers. The failure tests separate input refused at the header,
 * which leaves the old contents in place, from input cut later, which leaves an invalid database
 * that can be read into again.
 */
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace vintrel;
using radixa_testing::CPath;
using radixa_testing::describe;
using radixa_testing::parseText;
using radixa_testing::readings;
using testing_support::hostPath;
using testing_support::readFileBytes;
using testing_support::runHostTool;
using testing_support::writeFileBytes;
using Strings = std::vector<std::string>;

// The code points of the sample and of the script's files, with neighbours just outside their
// blocks. 4DFF, 4E03 and 4E06 surround the sample's first two blocks, so a block stored one place
// too long or too short changes the answers.
const int kSampleCodePoints[] = {0x4DFF, 0x4E00,  0x4E01,  0x4E02,  0x4E03,  0x4E05,
                                 0x4E06, 0x1FFFF, 0x20000, 0x20001, 0x2A6D0, 0x2A6D1};

// The gaps in the code points split this into three blocks: 4E00 to 4E02, 4E05, and 20000. In
// C+1200+30.3.4 the parts are CID 1200, radical 30, 3 radical strokes and 4 residual strokes.
const char* const kSample =
    "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkRSKangXi\t2.5\n"
    "U+4E00\tkRSTolvo_Japan1_6\tC+1200+30.3.4 V+14000+31.5.6\nU+4E00\tkTotalStrokes\t1\n"
    "U+4E00\tkHanyuPinlu\tyi1(32747)\nU+4E00\tkJapaneseKun\tHITOTSU\nU+4E00\tkJapaneseOn\tICHI ITSU\n"
    "U+4E00\tkMandarin\tyī\nU+4E00\tkHanYu\t10001.010\n"
    "U+4E01\tkRSUnicode\t1.1\nU+4E01\tkRSKorean\t3.3\nU+4E01\tkRSJapanese\t7.2\nU+4E01\tkTotalStrokes\t2\n"
    "U+4E02\tkRSUnicode\t9'.2 10.3\n"
    "U+4E05\tkRSUnicode\t5.0\nU+4E05\tkRSKanWa\t6.1\nU+4E05\tkRSTolvo_Japan1_6\tC+656+5.1.1\n"
    "U+4E05\tkHanYu\t20123.041\n"
    "U+20000\tkRSUnicode\t1.2\nU+20000\tkMandarin\tqi\n";

std::string answers(const RadixaMgr& database) {
    std::string all;
    for (const int codePoint : kSampleCodePoints) all += describe(database, codePoint) + "\n";
    // 1124 is named by no line of the sample but answers for the entry of 656, and 23057 is the
    // highest CID that the table holds.
    for (const unsigned cid : {656u, 1124u, 1200u, 14000u, 23057u})
        all += std::to_string(database.getUTF32ForCID(cid)) + " ";
    return all;
}

// Writes the fixture of radixa_fixture.py in one byte order; answers the block offsets and the length.
std::vector<std::size_t> writeFixture(const std::filesystem::path& path, const char* order) {
    const auto result =
        runHostTool(radixa_testing::pythonScript("radixa_fixture.py") + " " + hostPath(path) + " " + order);
    // This must be EXPECT and not ASSERT, because the ASSERT macros return without a value and
    // this function has to return one. A failed script therefore shows up again as missing offsets
    // in the caller.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::istringstream numbers(result.output);
    std::vector<std::size_t> offsets;
    for (std::size_t value = 0; numbers >> value;) offsets.push_back(value);
    return offsets;
}

// googletest builds a new fixture object for each test, so the folder member is constructed anew
// each time and tests don't share it through the object.
class RadixaBinary : public ::testing::Test {
protected:
    testing_support::TempDir folder{L"radixa"};
};

TEST_F(RadixaBinary, WrittenDatabaseReadsBackFromFileAndBuffer) {
    RadixaMgr parsed;
    ASSERT_EQ(parseText(parsed, folder.path(), kSample), 0);
    const auto binary = folder / L"sample.rdx";
    ASSERT_EQ(parsed.write(CPath(binary), 1), 0);

    RadixaMgr fromFile;
    ASSERT_EQ(fromFile.readRadixaBinary(CPath(binary)), 0);
    EXPECT_TRUE(fromFile.IsValid());
    EXPECT_TRUE(fromFile.VersionCheck(1, 3));
    EXPECT_EQ(answers(fromFile), answers(parsed));

    std::string bytes = readFileBytes(binary);
    const auto length = static_cast<unsigned>(bytes.size());
    bytes += std::string(10, '\x55');  // spare bytes after the data
    RadixaMgr fromBuffer;
    // The buffer reader answers the whole length it was given, spare bytes included, and not the
    // number of bytes it used. Zero is its failure answer.
    EXPECT_EQ(fromBuffer.readRadixaBinaryBuf(bytes.data(), length + 10), length + 10);
    EXPECT_TRUE(fromBuffer.IsValid());
    EXPECT_EQ(answers(fromBuffer), answers(parsed));

    // An empty database is a header with no blocks.
    RadixaMgr empty;
    const auto emptyFile = folder / L"empty.rdx";
    ASSERT_EQ(empty.write(CPath(emptyFile), 1), 0);
    // The length 26 is spelled out because the literal holds zero bytes. It is 19 bytes of magic,
    // one flag byte, then major 1, minor 3 and a block count of 0, two bytes each with the low
    // byte first.
    EXPECT_EQ(readFileBytes(emptyFile), std::string("tolvo radixa binary\0\1\0\3\0\0\0", 26));
}

TEST_F(RadixaBinary, DataVersionsFromTheFileDecideVersionCheck) {
    const struct {
        unsigned char major[2];
        short askedMajor;
        bool matches;
    } cases[] = {
        {{0x02, 0x00}, 2, true},
        {{0x02, 0x00}, 1, false},
        {{0x01, 0x80}, static_cast<short>(0x8001), false},  // 32769 never equals a short
        {{0xff, 0xff}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.askedMajor);
        // Builds a bare 26-byte header. The flag byte 0 means low byte first, so 02 00 is major
        // version 2, and the tail gives minor version 5 and no blocks.
        std::string header = std::string("tolvo radixa binary\0", 20) + char(c.major[0]) + char(c.major[1]) +
                             std::string("\5\0\0\0", 4);
        RadixaMgr database;
        ASSERT_EQ(database.readRadixaBinaryBuf(header.data(), 26), 26u);
        // The stored version is compared as an unsigned 16-bit number: ff ff is 65535 and does not
        // match -1.
        EXPECT_EQ(database.VersionCheck(c.askedMajor, 5), c.matches);
        EXPECT_TRUE(database.IsValid());
    }
}

TEST_F(RadixaBinary, BigEndianFileReadsLikeLittleEndian) {
    const auto little = folder / L"little.rdx";
    const auto big = folder / L"big.rdx";
    writeFixture(little, "little");
    writeFixture(big, "big");
    // If the script ignored its order argument, the comparisons below would pass without testing
    // any byte swapping.
    ASSERT_NE(readFileBytes(little), readFileBytes(big));

    RadixaMgr fromLittle;
    RadixaMgr fromBig;
    ASSERT_EQ(fromLittle.readRadixaBinary(CPath(little)), 0);
    ASSERT_EQ(fromBig.readRadixaBinary(CPath(big)), 0);
    std::string bigBytes = readFileBytes(big);
    RadixaMgr fromBigBuffer;
    ASSERT_EQ(fromBigBuffer.readRadixaBinaryBuf(bigBytes.data(), static_cast<unsigned>(bigBytes.size())),
              bigBytes.size());

    for (const RadixaMgr* database : {&fromLittle, &fromBig, &fromBigBuffer}) {
        EXPECT_TRUE(database->VersionCheck(2, 7));
        EXPECT_EQ(database->radix(0x4E00, kRSKangXi, 0), 2);
        EXPECT_EQ(database->stroke(0x4E00, kRSKangXi, 0), 5);
        EXPECT_EQ(database->getTolvoCID(0x4E00, 1), 14000);
        EXPECT_EQ(database->totalTolvoStrokes(0x4E00, 1), 5);
        EXPECT_EQ(database->radix(0x4E01, kRSUnicode, 1), 3);
        EXPECT_EQ(database->getNumVals(0x4E01, kRSUnicode), 2);
        EXPECT_EQ(database->radix(0x20000, kRSJapanese, 0), 9);
        EXPECT_EQ(database->getUTF32ForCID(14000), 0x4E00);
        EXPECT_EQ(database->getUTF32ForCID(23057), 0x2A6D0);
        // The second reading is 70 bytes long. Its length is a single byte and reads the same in
        // both orders, unlike the page number checked below.
        EXPECT_EQ(readings(*database, 0x4E01, kMandarin), (Strings{"dīng", std::string(70, 'r')}));
        int volume = 0, page = 0, position = 0, virtualFlag = 0;
        ASSERT_EQ(database->getkHanYuData(0x4E01, &volume, &page, &position, &virtualFlag), 0);
        // Page 0x1234 has two different bytes, so a missed swap would show up as 0x3412.
        EXPECT_EQ((std::vector<int>{volume, page, position, virtualFlag}),
                  (std::vector<int>{2, 0x1234, 5, 1}));
    }
    EXPECT_EQ(answers(fromBig), answers(fromLittle));
    EXPECT_EQ(answers(fromBigBuffer), answers(fromLittle));

    // Written again, the database comes out in the writer's own order, byte for byte.
    const auto rewritten = folder / L"rewritten.rdx";
    // The source was the big-endian file, yet the result must equal the little-endian one. This
    // also covers the version, which has to stay 2.7 and not fall back to the default 1.3.
    ASSERT_EQ(fromBig.write(CPath(rewritten), 1), 0);
    EXPECT_EQ(readFileBytes(rewritten), readFileBytes(little));
}

TEST_F(RadixaBinary, BufferReaderRefusesWhatIsNotAWholeHeader) {
    RadixaMgr parsed;
    ASSERT_EQ(parseText(parsed, folder.path(), kSample), 0);
    const auto binary = folder / L"sample.rdx";
    ASSERT_EQ(parsed.write(CPath(binary), 1), 0);
    const std::string bytes = readFileBytes(binary);
    // The database is filled first, so the loop can show that a refused buffer changes neither the
    // answers nor the version.
    const std::string before = answers(parsed);

    const struct {
        const char* name;
        std::string buffer;
    } cases[] = {
        {"18 bytes of the magic", bytes.substr(0, 18)},
        {"another 19-byte text", "tolvo radixa BINARY" + bytes.substr(19)},
        {"magic only", bytes.substr(0, 19)},
        {"no version", bytes.substr(0, 20)},
        {"no block count", bytes.substr(0, 25)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader takes a writable pointer, so each case gets a copy that is not const.
        std::string buffer = c.buffer;
        EXPECT_EQ(parsed.readRadixaBinaryBuf(buffer.data(), static_cast<unsigned>(buffer.size())), 0u);
        EXPECT_EQ(answers(parsed), before);
        EXPECT_TRUE(parsed.VersionCheck(1, 3));
    }
    // A null buffer is refused whatever length comes with it.
    EXPECT_EQ(parsed.readRadixaBinaryBuf(nullptr, 100), 0u);
}

TEST_F(RadixaBinary, BufferCutInsideTheThirdBlockKeepsWhatWasRead) {
    const auto little = folder / L"little.rdx";
    const auto offsets = writeFixture(little, "little");
    // Three block offsets and the file length. The check must stop the test here, because
    // offsets[2] is used next.
    ASSERT_EQ(offsets.size(), 4u);
    std::string bytes = readFileBytes(little);
    // Block 3: header, the radical-stroke record (4 + 2 + 5 bytes), then the cut.
    const std::size_t cut = offsets[2] + 14 + 11 + 2;
    RadixaMgr database;
    // The cut lies past the header, so this is not a plain refusal. The answer is 0 and the
    // database is invalid, but the version, the first two blocks and the finished part of the
    // third stay readable.
    EXPECT_EQ(database.readRadixaBinaryBuf(bytes.data(), static_cast<unsigned>(cut)), 0u);
    EXPECT_FALSE(database.IsValid());
    EXPECT_TRUE(database.VersionCheck(2, 7));
    EXPECT_EQ(database.radix(0x4E00, kRSKangXi, 0), 2);
    EXPECT_EQ(database.radix(0x20000, kRSJapanese, 0), 9);
    EXPECT_EQ(database.totalStrokes(0x2A6D0), 20);
    // The answer is 0 and not -1, because the code point's block exists and only its readings are
    // missing.
    EXPECT_EQ(database.getNumVals(0x2A6D0, kJapaneseOn), 0);  // its reading record was cut
    int volume = 0, page = 0, position = 0, virtualFlag = 0;
    EXPECT_EQ(database.getkHanYuData(0x2A6D0, &volume, &page, &position, &virtualFlag), -1);
}

TEST_F(RadixaBinary, ReadingBinaryReplacesBlocksButKeepsCids) {
    RadixaMgr database;
    ASSERT_EQ(parseText(database, folder.path(),
                        "U+3400\tkRSTolvo_Japan1_6\tC+5000+1.1.1\nU+3400\tkTotalStrokes\t5\n"),
              0);
    const auto little = folder / L"little.rdx";
    writeFixture(little, "little");
    ASSERT_EQ(database.readRadixaBinary(CPath(little)), 0);
    // 3400 came from the text and has no block in the binary file, so it is now unknown. Its CID
    // 5000 below still leads to it, because reading a binary file adds to the CID table without
    // clearing it.
    EXPECT_EQ(database.totalStrokes(0x3400), -1);
    EXPECT_EQ(database.totalStrokes(0x4E00), 1);
    EXPECT_EQ(database.getUTF32ForCID(5000), 0x3400);
    EXPECT_TRUE(database.VersionCheck(2, 7));
}

TEST_F(RadixaBinary, BadFilesAnswerMinusOneAndLeaveAUsableDatabase) {
    const auto little = folder / L"little.rdx";
    const auto offsets = writeFixture(little, "little");
    const std::string bytes = readFileBytes(little);
    // The first five cuts end inside the 26-byte header, and 26 leaves a header whose blocks are
    // all missing. offsets[1] stops exactly between two blocks, where only the block count shows
    // that data is missing. The last cut lacks a single byte.
    const std::size_t cuts[] = {
        0, 10, 19, 20, 25, 26, 30, offsets[1], offsets[1] + 5, offsets[2] + 20, bytes.size() - 1};
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const auto file = folder / (L"cut" + std::to_wstring(cut) + L".rdx");
        writeFileBytes(file, bytes.substr(0, cut));
        RadixaMgr database;
        EXPECT_EQ(database.readRadixaBinary(CPath(file)), -1);
        EXPECT_FALSE(database.IsValid());
        std::string buffer = bytes.substr(0, cut);
        // The same database object takes the second failed read, so a failure must also leave it
        // fit for another attempt.
        EXPECT_EQ(database.readRadixaBinaryBuf(buffer.data(), static_cast<unsigned>(buffer.size())), 0u);
        EXPECT_FALSE(database.IsValid());
        // Still a working database.
        EXPECT_EQ(database.readRadixaBinary(CPath(little)), 0);
        EXPECT_EQ(database.radix(0x4E00, kRSKangXi, 0), 2);
    }

    const auto wrongMagic = folder / L"wrong.rdx";
    // Only the case of the first letter differs, so the magic must be compared exactly.
    writeFileBytes(wrongMagic, "Tolvo radixa binary" + bytes.substr(19));
    const auto textFile = folder / L"text.txt";
    writeFileBytes(textFile, kSample);
    RadixaMgr database;
    ASSERT_EQ(parseText(database, folder.path(), kSample), 0);
    const std::string before = answers(database);
    // Wrong magic, a text file, a missing file and a folder all fail before a header is accepted,
    // so the parsed contents and version 1.3 stay. The cut files above, by contrast, leave an
    // invalid database.
    for (const auto& path : {wrongMagic, textFile, folder / L"missing.rdx", folder.path()}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(database.readRadixaBinary(CPath(path)), -1);
        EXPECT_EQ(answers(database), before);
        EXPECT_TRUE(database.VersionCheck(1, 3));
    }
    EXPECT_EQ(database.write(CPath(folder.path()), 1), -1);
    EXPECT_EQ(database.write(CPath(folder / L"no such folder" / L"x.rdx"), 1), -1);
}

// Counts that do not fit their field would be written cut and read back as
// another database; the writer refuses, and an existing file stays as it was.
TEST_F(RadixaBinary, WriterRefusesCountsTheFieldsCannotHold) {
    // The step decides the block layout: 1 gives consecutive code points, which share one block,
    // and 2 leaves a gap after each, so each gets its own block. 65536 is one more than a 16-bit
    // count can hold in either case.
    const auto lines = [](int count, int step, const char* property, const char* value) {
        std::string text;
        char line[64];
        for (int i = 0; i < count; ++i) {
            std::snprintf(line, sizeof line, "U+%X\t%s\t%s\n", 0x10000 + i * step, property, value);
            text += line;
        }
        return text;
    };
    std::string manyReadings;
    // Lines for the same code point and property add to one list, so 3 times 100 gives 300
    // readings, more than the 255 a one-byte count can hold.
    for (int i = 0; i < 3; ++i) {
        manyReadings += "U+4E00\tkMandarin\t";
        for (int r = 0; r < 100; ++r) manyReadings += "a ";
        manyReadings += "\n";
    }
    std::string manyEntries;
    // 6 times 45 gives 270 entries, again past 255. They all name the same CID, so the parser must
    // keep duplicates for the count to get this high.
    for (int i = 0; i < 6; ++i) {
        manyEntries += "U+4E00\tkRSTolvo_Japan1_6\t";
        for (int e = 0; e < 45; ++e) manyEntries += "C+1+1.1.1 ";
        manyEntries += "\n";
    }
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"reading of 256 bytes", "U+4E00\tkMandarin\t" + std::string(256, 'a') + "\n"},
        {"300 readings in one list", manyReadings},
        {"270 entries", manyEntries},
        {"65536 records in one block", lines(65536, 1, "kTotalStrokes", "1")},
        {"65536 blocks", lines(65536, 2, "kTotalStrokes", "1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RadixaMgr database;
        // Parsing has to succeed, since the limits belong to the binary fields and not to the
        // database in memory.
        ASSERT_EQ(parseText(database, folder.path(), c.text), 0);
        const auto binary = folder / L"kept.rdx";
        // The old content makes a late refusal visible: a writer that emptied the file before
        // checking its counts would fail the comparison below.
        writeFileBytes(binary, "earlier content");
        EXPECT_EQ(database.write(CPath(binary), 1), -1);
        EXPECT_EQ(readFileBytes(binary), "earlier content");
    }
}

TEST_F(RadixaBinary, LongReadingsAndManyBlocksReadBackAsWritten) {
    // 255 is the longest reading that the one-byte length can hold. The short x after it comes out
    // right only if the reader moved on by exactly 255 bytes.
    std::string text = "U+4E00\tkMandarin\t" + std::string(64, 'm') + " " + std::string(255, 'n') + " x\n";
    char line[64];
    // 40000 blocks: more than a signed 16-bit count holds.
    for (int i = 0; i < 40000; ++i) {
        // Stroke counts run from 1 to 200, past what a signed byte holds, and the step of 2 keeps
        // the code points in separate blocks.
        std::snprintf(line, sizeof line, "U+%X\tkTotalStrokes\t%d\n", 0x10000 + i * 2, i % 200 + 1);
        text += line;
    }
    RadixaMgr parsed;
    ASSERT_EQ(parseText(parsed, folder.path(), text), 0);
    const auto binary = folder / L"long.rdx";
    ASSERT_EQ(parsed.write(CPath(binary), 1), 0);
    std::string bytes = readFileBytes(binary);
    RadixaMgr fromFile;
    RadixaMgr fromBuffer;
    ASSERT_EQ(fromFile.readRadixaBinary(CPath(binary)), 0);
    ASSERT_EQ(fromBuffer.readRadixaBinaryBuf(bytes.data(), static_cast<unsigned>(bytes.size())),
              bytes.size());
    const Strings expected = {std::string(64, 'm'), std::string(255, 'n'), "x"};
    for (const RadixaMgr* database : {&fromFile, &fromBuffer}) {
        EXPECT_EQ(readings(*database, 0x4E00, kMandarin), expected);
        // The last block has 39999 % 200 + 1 = 200 strokes. If the count of 40001 blocks were read
        // as a signed 16-bit number, it would be negative and this block would be lost.
        EXPECT_EQ(database->totalStrokes(0x10000 + 39999 * 2), 39999 % 200 + 1);
        EXPECT_EQ(database->totalStrokes(0x10000 + 39999 * 2 + 1), -1);
        EXPECT_EQ(database->totalStrokes(0x10000 + 20000 * 2), 20000 % 200 + 1);
    }
}

}  // namespace
