// Vividoc.dll judged from outside: python3-pefile reads its exports, its
// imports of Vantry and every host resource, and the values are compared with
// the plug-in's identity as written out here.
#include "harness/HostSession.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

using harness::HostSession;

// Python text run after the loader text, which has to supply pe, resources and Reader. It prints
// one line per fact, and the tests below search for those lines, so a changed print format has to
// be changed in the expected strings too. Integers are read little-endian and without padding. In
// the version resource the ninth word is a count of further words: a 2 there reads two more, and
// one last word follows them. In the class rows kind 1 prints as class and other kinds as addin.
const char* const kReadPlugInFile = R"(
for symbol in sorted(pe.DIRECTORY_ENTRY_EXPORT.symbols, key=lambda s: s.ordinal):
    print('export @%d %s' % (symbol.ordinal, symbol.name.decode() if symbol.name else '-'))
for entry in pe.DIRECTORY_ENTRY_IMPORT:
    if entry.dll.decode().lower() == 'vantry.dll':
        for imported in entry.imports:
            print('import Vantry @%s %s' % (imported.ordinal, imported.name.decode() if imported.name else '-'))
r = Reader(resources[(119, 1)])
words = [r.take('<I') for _ in range(9)]
words += [r.take('<I') for _ in range(words[-1])] + [r.take('<I')]
assert r.take('<H') == 0xFFFE
print('version ' + ' '.join('0x%X' % w for w in words) + ' "%s"' % r.text(r.take('<H'))); r.done()
r = Reader(resources[(107, 1200)])
for _ in range(r.take('<H')):
    code = r.take('<I'); print('error 0x%X %s' % (code, r.text(r.take('<B'))))
r.done()
r = Reader(resources[(518, 128)])
assert r.take('<I') == 0x103
print('implementations ' + ' '.join('0x%X' % r.take('<I') for _ in range(r.take('<I')))); r.done()
r = Reader(resources[(529, 1)])
for _ in range(r.take('<I')):
    kind, cls, parent, count = r.take('<HIII')
    pairs = ' '.join('0x%X>0x%X' % r.take('<II') for _ in range(count))
    print('%s 0x%X parent 0x%X %s' % ('class' if kind == 1 else 'addin', cls, parent, pairs))
r.done()
r = Reader(resources[(527, 1)])
for _ in range(r.take('<I')):
    print('alias 0x%X 0x%X' % r.take('<II'))
r.done()
r = Reader(resources[(521, 1)])
assert r.take('<H') == 0xFFFE
for _ in range(r.take('<I')):
    plugin = r.take('<I'); r.string(); print('depends 0x%X %d.%d' % ((plugin,) + r.take('<II')))
r.done()
)";

// The fixture holds one script run for the whole suite. The tests only read the shared output, so
// their order does not matter and none of them has to start Python again.
struct PlugInFile : ::testing::Test {
    // Runs once before the first test and asserts nothing itself. Each test therefore checks the
    // exit code first and prints the output, which is where a failed script shows its message.
    static void SetUpTestSuite() {
        result = testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + kReadPlugInFile,
                                            {testing_support::hostPath(HostSession::plugin(L"Vividoc.dll"))});
    }
    // The added newline pins the end of the line: "depends 0x2A01 6.0" does not match a row that
    // goes on as "6.01". The searched text may hold newlines of its own, which then asks for rows
    // directly after each other.
    static bool has(const std::string& line) { return result.output.find(line + "\n") != std::string::npos; }
    static testing_support::HostToolResult result;
};
// A static member that is not inline needs this one definition outside the struct, or the program
// does not link.
testing_support::HostToolResult PlugInFile::result;

// Gives the same form as the script's 0x%X: capital digits and no leading zeros, so 0x20501
// becomes "0x20501". The longest result is "0x" with eight digits and the terminator, 11 of the 16
// bytes.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

TEST_F(PlugInFile, ExportsGetPlugInAndTheFourJavaCallbacksAndImportsVantryByOrdinal) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The script prints a dash for a symbol without a name, so the two Vantry lines hold only if
    // those imports are bound by ordinal alone.
    const char* const lines[] = {
        "export @1 GetPlugIn",
        "export @2 _ZN5tolvo2bv3jni12ProgressGlue12End_CallbackEP7JNIEnv_P8_jobject@8",
        "export @3 _ZN5tolvo2bv3jni10LoggerGlue12Log_CallbackEP7JNIEnv_P8_jobjectS6_iP8_jstring@20",
        "export @4 _ZN5tolvo2bv3jni12ProgressGlue20PercentDone_CallbackEP7JNIEnv_P8_jobjecti@12",
        "export @5 _ZN5tolvo2bv3jni12ProgressGlue14Start_CallbackEP7JNIEnv_P8_jobject@8",
        "import Vantry @3 -",
        "import Vantry @4 -",
    };
    for (const char* line : lines) EXPECT_TRUE(has(line)) << line << "\n" << result.output;
    // Searched without a newline, so ordinals 60 to 69 would be caught as well as 6.
    EXPECT_EQ(result.output.find("export @6"), std::string::npos) << result.output;
}

TEST_F(PlugInFile, CarriesItsVersionDependenciesAndAliases) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Traced through the script: nine words end in 0x2, so two more are read, 0x101 and 0x103,
    // then the closing 0x1. The text in quotes comes after the 0xFFFE mark and its own 16-bit
    // length.
    EXPECT_TRUE(has("version 0x0 0x20501 0x6 0x0 0x6 0x0 0x8 0x4 0x2 0x101 0x103 0x1 \"6.0.0.352\""))
        << result.output;
    EXPECT_TRUE(has("depends 0x2A01 6.0")) << result.output;
    EXPECT_TRUE(has("depends 0x10801 6.0")) << result.output;
    // One search for both rows, so they have to be neighbours and in this order.
    EXPECT_TRUE(has("alias 0x20515 0x252B\nalias 0x20516 0x252B")) << result.output;
}

TEST_F(PlugInFile, ListsTheElevenErrorCodesWithTheirKeys) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const char* const keys[] = {"kVividoc_ExportFailureError", "kVividoc_FlatteningFailureError",
                                "kVividoc_OpenFileError",      "kVividoc_NoTindralSDKError",
                                "kVividoc_NoJVMError",         "kVividoc_TindralCompileError",
                                "kVividoc_ImageConvertError",  "kVividoc_RasterizeError",
                                "kPageTrans_CannotFindError",  "kPageTrans_SettingError",
                                "kPageTrans_BadDirectionError"};
    // The codes run without a gap from 0x20501 in the order of the keys, so the key at index 2
    // belongs to 0x20503 and the last, at index 10, to 0x2050B. Moving a key in the list changes
    // the code expected for it.
    std::string expected;
    for (std::uint32_t i = 0; i < std::size(keys); ++i)
        expected += "error " + hex(0x20501 + i) + " " + keys[i] + "\n";
    // The rows are compared as one block, so a foreign row between two of them fails the test just
    // as a wrong key does.
    EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
}

TEST_F(PlugInFile, ListsTheImplementationsInOrder) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string expected = "implementations 0x20501 0x20502 0x20519 0x2051C 0x2051D 0x20503 0x20504 0x20505 "
                           "0x20506 0x20512 0x20508 0x20517 0x20518 0x2051E 0x20509 0x20513 0x2050A 0x20514 "
                           "0x2050B 0x2050E 0x2050F 0x20510 0x2050D 0x2050C 0x20511 0x2051A 0x2051B";
    // Both ends are included, which adds 13 ids to the 27 above. With the two added after the loop
    // the line holds 42.
    for (std::uint32_t id = 0x205C8; id <= 0x205D4; ++id) expected += " " + hex(id);
    expected += " 0x2051F 0x20520";
    // All ids stand on a single printed line, so an extra id at its end fails the match too.
    EXPECT_TRUE(has(expected)) << result.output;
}

TEST_F(PlugInFile, DescribesItsThirtyClassesInOrder) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string expected =
        "class 0x20502 parent 0x0 0x124>0x16329 0x16317>0x20501\n"
        "class 0x20501 parent 0x0 0x1602>0x161E 0x1603>0x20503 0x1605>0x1615 0x161C>0x1617 0x1628>0x1634 "
        "0x7C1E>0x7C41 0x20502>0x20504 0x20503>0x20505 0x288>0xCA8F 0x251D>0x254B 0x20513>0x2051E\n"
        "class 0x20506 parent 0x770B 0x7704>0x20511\n"
        "class 0x20505 parent 0x0 0x1001>0x2050F 0x2050B>0x20510\n";
    // Thirteen rows of one shape, in which the id of the class is also the id of the
    // implementation paired with 0x20507.
    for (std::uint32_t id = 0x205C8; id <= 0x205D4; ++id)
        expected += "class " + hex(id) + " parent 0x0 0x20507>" + hex(id) + "\n";
    expected += "addin 0x2201 parent 0x0 0x2050A>0x2050E\n"
                "addin 0x501 parent 0x0 0x20508>0x2050C\n"
                "addin 0x1C9 parent 0x0 0x20501>0x20502 0x20510>0x20519 0x20509>0x2050D 0x20511>0x2051C "
                "0x20512>0x2051D\n"
                "class 0x20503 parent 0x0 0x124>0x189 0x14B>0x20508\n"
                "class 0x20504 parent 0x0 0x1001>0x20509 0x20506>0x2050A 0x20504>0x20506\n"
                "class 0x20507 parent 0x0 0x1001>0x20513 0x20506>0x2050A 0x2050D>0x20514 0x2050C>0x20512\n"
                "class 0x20508 parent 0x770B 0x7704>0x20517\n"
                "class 0x20509 parent 0x770B 0x7704>0x20518\n"
                "class 0x2050A parent 0x0 0x1001>0x2051A 0x20504>0x20506 0x2050E>0x20515\n"
                "class 0x2050B parent 0x0 0x1001>0x2051B 0x2050C>0x20512 0x2050F>0x20516\n"
                "addin 0x2201 parent 0x0 0x20504>0x20506 0x2050E>0x20515 0x2050C>0x20512 0x2050F>0x20516\n"
                "class 0x2050C parent 0x0 0x162>0x188 0x124>0x186\n"
                "class 0x2050D parent 0x0 0x141>0x2051F 0x20514>0x20520\n";
    EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
    // The block above would still be found if more rows stood before or after it, so the rows are
    // counted separately.
    std::istringstream lines(result.output);
    int rows = 0;
    // A search with rfind from position 0 can match only at the start of the line. Each comparison
    // adds 0 or 1, and the other kinds of line add nothing.
    for (std::string line; std::getline(lines, line);)
        rows += line.rfind("class ", 0) == 0 || line.rfind("addin ", 0) == 0;
    // The sum of the block above: 4 classes, 13 from the loop, 3 add-ins, 7 classes, 1 add-in and
    // 2 classes.
    EXPECT_EQ(rows, 30);
}

}  // namespace
