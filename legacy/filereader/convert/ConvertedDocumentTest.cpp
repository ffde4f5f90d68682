// Generated documents of the three layouts that are not canonical, read
// through tsread: the tables report the canonical classes and sizes, and the
// records read back as the canonical bytes the layouts give.
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/ExpectedRecords.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

using namespace convert_testing;
using testing_support::programBeside;
using testing_support::runWindowsProgram;
using testing_support::TempDir;

// Two lower-case digits for each byte without separators, the form in which tsread prints a
// record, so the texts can be compared directly. The buffer holds the two digits and the
// terminator.
std::string hexOf(const Bytes& bytes) {
    std::string text;
    char pair[3];
    for (uint8_t byte : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

// A record statement of the description holding these bytes, its last four
// given as its RID so that no class stamps one of the library's over them.
std::string recordOf(const Bytes& bytes) {
    // Needs at least four bytes, as the last four are read without a check. They are taken as
    // little-endian: 01 02 03 04 gives 0x04030201, written as rid=67305985.
    const size_t end = bytes.size();
    // The top byte is widened to unsigned before its shift, because a value of 0x80 or more moved
    // up by 24 bits does not fit a signed int.
    const uint32_t rid =
        bytes[end - 4] | bytes[end - 3] << 8 | bytes[end - 2] << 16 | uint32_t{bytes[end - 1]} << 24;
    return "record rid=" + std::to_string(rid) + "\nhex 0 " + hexOf(bytes) + "\n";
}

// Line by line, so that a failure names the table and the first byte that differs.
void expectLines(const std::string& actual, const std::string& expected) {
    std::istringstream actualLines(actual), expectedLines(expected);
    std::string got, wanted;
    while (std::getline(expectedLines, wanted)) {
        // Goes on after a missing line, so each expected line that the output lacks is reported by
        // itself.
        if (!std::getline(actualLines, got)) {
            ADD_FAILURE() << "missing: " << wanted.substr(0, 60);
            continue;
        }
        if (got == wanted) continue;
        // Stops at the end of the shorter line at the latest, so both substr calls below start
        // within their strings. In a line such as "records 0 ..." the digits begin at character
        // 10, so a difference at character 34 lies in byte 12 of the record.
        size_t at = 0;
        while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
        ADD_FAILURE() << wanted.substr(0, 20) << "... differs at character " << at << ": "
                      << got.substr(at, 16) << " not " << wanted.substr(at, 16);
    }
    // Surplus output fails as well, but only its first line is shown.
    EXPECT_FALSE(std::getline(actualLines, got)) << "more lines: " << got.substr(0, 60);
}

// Writes the described document into the test's directory and returns what tsread prints for it.
// The reader is a separate process, so COM is set up here only for the writing. A bad exit code is
// reported together with the output, which is still returned, so the caller's line comparison adds
// its own failures.
std::string tsread(const TempDir& dir, const std::string& description) {
    CoInitialize(nullptr);
    const auto document = dir / L"document.tsd";
    tsfixture::writeFixture(tsfixture::parseFixture(description), document);
    CoUninitialize();
    const auto result = runWindowsProgram(programBeside(L"tsread.exe"),
                                          L"\"" + document.wstring() + L"\" --records", dir.path());
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    return result.output;
}

// Covers the 6E classes whose records grow, such as 80 to 92 bytes for class 11 and 30 to 38 for
// class 28, next to a byte stream that stays as it is. Tables are numbered in the order of the
// description, so a table added in the middle shifts the numbers of all later "table" and
// "records" lines.
TEST(ConvertedDocuments, English6) {
    TempDir dir(L"convert6E");
    const Bytes publication = patterned(2408, 9);
    const Bytes format = patterned(80, 1), style = patterned(334, 2), class22 = patterned(278, 3);
    Bytes object = patterned(136, 4), tsrk = patterned(172, 5);
    // These bytes select the drawing object's kind: byte 0 of a class 25 record, and byte 4 of a
    // class 18 record, which has the object embedded. They are fixed so that the conversion takes
    // a chosen kind and not the one the pattern happens to give, and they must be set before
    // recordOf writes the bytes out.
    object[0] = 3;
    tsrk[4] = 12;
    // The records of classes 26 and 28 are made in place and made again for the expected text,
    // which relies on patterned giving the same bytes for the same arguments. "pool" is stored as
    // four records of one byte.
    const std::string output =
        tsread(dir, "layout 6E\n"
                    "table 24\n" +
                        recordOf(publication) + "table 11\n" + recordOf(format) + "table 20\n" +
                        recordOf(style) + "table 22\n" + recordOf(class22) + "table 25\n" + recordOf(object) +
                        "table 18\n" + recordOf(tsrk) + "table 26\n" + recordOf(patterned(36, 6)) +
                        "table 28\n" + recordOf(patterned(30, 7)) + "table 42\nbytes \"pool\"\n");
    // The format line still names the layout of the source, while the table lines already give
    // canonical classes and sizes. The last line is "pool" in hex: 70 6f 6f 6c.
    expectLines(output, "format 0x0600\nroot 0\ntables 9\n"
                        "table 0 class 24 size 2474 count 1\n"
                        "table 1 class 11 size 92 count 1\n"
                        "table 2 class 20 size 354 count 1\n"
                        "table 3 class 22 size 298 count 1\n"
                        "table 4 class 25 size 258 count 1\n"
                        "table 5 class 18 size 294 count 1\n"
                        "table 6 class 26 size 40 count 1\n"
                        "table 7 class 28 size 38 count 1\n"
                        "table 8 class 42 size 1 count 4\n"
                        "records 0 " +
                            hexOf(expected6EPublication(publication)) +
                            "\n"
                            "records 1 " +
                            hexOf(expectedParagraphFormatRun(format)) +
                            "\n"
                            "records 2 " +
                            hexOf(expectedParagraphStyle(style)) +
                            "\n"
                            "records 3 " +
                            hexOf(expectedClass22(class22)) +
                            "\n"
                            "records 4 " +
                            hexOf(expectedDrawingObject(object, false)) +
                            "\n"
                            "records 5 " +
                            hexOf(expectedTSRK(tsrk, false)) +
                            "\n"
                            "records 6 " +
                            hexOf(expectedStory(patterned(36, 6))) +
                            "\n"
                            "records 7 " +
                            hexOf(expectedCharacterFormatRun(patterned(30, 7))) +
                            "\n"
                            "records 8 706f6f6c\n");
}

// Covers what the Japanese layout does differently: a publication of 2432 bytes that also becomes
// 2474, drawing objects converted with the Japanese flag, and three classes that change their
// number but not their content.
TEST(ConvertedDocuments, Japanese6) {
    TempDir dir(L"convert6J");
    const Bytes publication = patterned(2432, 11);
    Bytes object = patterned(136, 4), tsrk = patterned(172, 5);
    // Other kinds than in the English test, 12 and 16 where that one has 3 and 12, so the two
    // tests together take more of the kinds through the conversion.
    object[0] = 12;
    tsrk[4] = 16;
    // Source classes 49, 50 and 51 are reported as 50, 51 and 52. The ranges overlap, so a number
    // mapped twice would show: 49 would come out as 51. The sizes 64, 72 and 34 tell the three
    // tables apart.
    const Bytes runs = patterned(64, 1), class50 = patterned(72, 2), class51 = patterned(34, 3);
    const std::string output =
        tsread(dir, "layout 6J\n"
                    "table 24\n" +
                        recordOf(publication) + "table 25\n" + recordOf(object) + "table 18\n" +
                        recordOf(tsrk) + "table 49\n" + recordOf(runs) + "table 50\n" + recordOf(class50) +
                        "table 51\n" + recordOf(class51) + "table 42\nbytes \"pool\"\n");
    // The renumbered tables are expected with the very bytes that went in, so no expected...
    // function is applied to records 3 to 5.
    expectLines(output, "format 0x8600\nroot 0\ntables 7\n"
                        "table 0 class 24 size 2474 count 1\n"
                        "table 1 class 25 size 258 count 1\n"
                        "table 2 class 18 size 294 count 1\n"
                        "table 3 class 50 size 64 count 1\n"
                        "table 4 class 51 size 72 count 1\n"
                        "table 5 class 52 size 34 count 1\n"
                        "table 6 class 42 size 1 count 4\n"
                        "records 0 " +
                            hexOf(expected6JPublication(publication)) +
                            "\n"
                            "records 1 " +
                            hexOf(expectedDrawingObject(object, true)) +
                            "\n"
                            "records 2 " +
                            hexOf(expectedTSRK(tsrk, true)) +
                            "\n"
                            "records 3 " +
                            hexOf(runs) +
                            "\n"
                            "records 4 " +
                            hexOf(class50) +
                            "\n"
                            "records 5 " +
                            hexOf(class51) +
                            "\n"
                            "records 6 706f6f6c\n");
}

// Class 50 of the 6.5 English layout is described as class 53 and never read.
TEST(ConvertedDocuments, English65) {
    // The publication has 2450 bytes in this layout and grows by 24 to the same 2474 as in the
    // other two.
    TempDir dir(L"convert7E");
    const Bytes publication = patterned(2450, 13);
    const Bytes format = patterned(80, 1), style = patterned(334, 2), class22 = patterned(278, 3);
    // Class 42 is a table of 162-byte records here, not the byte stream it is in the 6E and 6J
    // layouts, and it passes through unchanged.
    const Bytes class42 = patterned(162, 8);
    const std::string output = tsread(
        dir, "layout 7E\n"
             "table 24\n" +
                 recordOf(publication) + "table 11\n" + recordOf(format) + "table 20\n" + recordOf(style) +
                 "table 22\n" + recordOf(class22) + "table 26\n" + recordOf(patterned(36, 6)) + "table 28\n" +
                 recordOf(patterned(30, 7)) + "table 42\n" + recordOf(class42) + "table 50\nbytes \"sub\"\n");
    // The three bytes of "sub" give table 7 its count of 3, while its size of 0 marks a class
    // without a conversion. Its records line therefore carries a status in place of hex digits.
    // The tsread helper still expects exit code 0, so such a table must not make the whole run
    // fail.
    expectLines(output, "format 0x0632\nroot 0\ntables 8\n"
                        "table 0 class 24 size 2474 count 1\n"
                        "table 1 class 11 size 92 count 1\n"
                        "table 2 class 20 size 354 count 1\n"
                        "table 3 class 22 size 298 count 1\n"
                        "table 4 class 26 size 40 count 1\n"
                        "table 5 class 28 size 38 count 1\n"
                        "table 6 class 42 size 162 count 1\n"
                        "table 7 class 53 size 0 count 3\n"
                        "records 0 " +
                            hexOf(expected7EPublication(publication)) +
                            "\n"
                            "records 1 " +
                            hexOf(expectedParagraphFormatRun(format)) +
                            "\n"
                            "records 2 " +
                            hexOf(expectedParagraphStyle(style)) +
                            "\n"
                            "records 3 " +
                            hexOf(expectedClass22(class22)) +
                            "\n"
                            "records 4 " +
                            hexOf(expectedStory(patterned(36, 6))) +
                            "\n"
                            "records 5 " +
                            hexOf(expectedCharacterFormatRun(patterned(30, 7))) +
                            "\n"
                            "records 6 " +
                            hexOf(class42) +
                            "\n"
                            "records 7 status 0x0FFFFFFF\n");
}

}  // namespace
