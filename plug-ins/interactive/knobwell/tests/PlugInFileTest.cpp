// Knobwell.dll judged from outside: python3-pefile reads its export and its
// host resources, a decoder written from the resources' byte layouts prints
// them, and the values are compared with the plug-in's identity as written out
// here; brivane lists the plug-in.
#include "KnobwellTables.h"
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using harness::HostSession;
using namespace knobwell_testing;

// Joined after kLoadPlugInResources, which has to supply pe, resources and Reader. Resources are
// keyed by (type, ID), and each block decodes one of them from little-endian fields, printing one
// line per record. The leading word of a line is what the tests search for and count, so changing
// a format means changing the expected texts too. A failed assert ends the script with a nonzero
// exit code. take gives a bare value for a one-field format and a tuple for several, which is why
// '<II' results can be added to a tuple or fed straight to a format.
const char* const kReadPlugInFile = R"(
for symbol in sorted(pe.DIRECTORY_ENTRY_EXPORT.symbols, key=lambda s: s.ordinal):
    print('export @%d %s' % (symbol.ordinal, symbol.name.decode() if symbol.name else '-'))
print('resources ' + ' '.join('%d/%d' % key for key in sorted(resources)))

r = Reader(resources[(119, 1)])
words = [r.take('<I') for _ in range(11)]
assert r.take('<H') == 0xFFFE
print('version ' + ' '.join('0x%X' % w for w in words) + ' "%s"' % r.text(r.take('<H'))); r.done()
r = Reader(resources[(521, 1)])
assert r.take('<H') == 0xFFFE
for _ in range(r.take('<I')):
    plugin = r.take('<I'); name = r.string(); print('depends 0x%X "%s" %d.%d' % ((plugin, name) + r.take('<II')))
r.done()
r = Reader(resources[(507, 128)])
for _ in range(r.take('<I')):
    action = r.take('<I'); path = r.string(); position = r.take('<d'); assert r.take('<H') == 0
    print('menu 0x%X "%s" %r' % (action, path, position))
r.done()
r = Reader(resources[(509, 1800)])
for _ in range(r.take('<I')):
    cls, action = r.take('<II'); key = r.string(); area = r.string(); assert r.take('<H') == 0
    enabling, interface = r.take('<II'); assert r.take('<H') == 1
    print('action 0x%X 0x%X "%s" "%s" 0x%X 0x%X' % (cls, action, key, area, enabling, interface))
r.done()
r = Reader(resources[(107, 5600)])
for _ in range(r.take('<H')):
    code = r.take('<I'); print('error 0x%X "%s"' % (code, r.text(r.take('<B'))))
r.done()
r = Reader(resources[(518, 128)])
assert r.take('<I') == 0x103
print('implementations ' + ' '.join('0x%X' % r.take('<I') for _ in range(r.take('<I')))); r.done()
r = Reader(resources[(529, 1)])
for _ in range(r.take('<I')):
    kind, cls, parent, count = r.take('<HIII')
    pairs = ' '.join('0x%X>0x%X' % r.take('<II') for _ in range(count))
    print(('%s 0x%X parent 0x%X %s' % ('class' if kind == 1 else 'addin', cls, parent, pairs)).rstrip())
r.done()
)";

// Runs the Python reader once for the whole suite and keeps its text in a static member, since
// starting a process for each test would repeat the same work. The tests only read that text, so
// their order does not matter. Each first asserts a zero exit code, so a failed decode shows the
// script's output instead of a series of missing lines.
struct PlugInFile : ::testing::Test {
    static void SetUpTestSuite() {
        result =
            testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + kReadPlugInFile,
                                       {testing_support::hostPath(HostSession::plugin(L"Knobwell.dll"))});
    }
    // Searches the whole output, so an expected text spanning several lines also proves that those
    // lines are adjacent and in that order.
    static bool has(const std::string& text) { return result.output.find(text) != std::string::npos; }
    // rfind with position 0 can match only at the start of the line, making it a prefix test; its
    // bool result adds 0 or 1. Callers end the prefix with a space so that a longer word or number
    // is not counted.
    static int linesStartingWith(const std::string& start) {
        std::istringstream lines(result.output);
        int count = 0;
        for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
        return count;
    }
    static testing_support::HostToolResult result;
};
// A static data member that is not inline needs this one definition. It stays default-constructed
// until SetUpTestSuite fills it.
testing_support::HostToolResult PlugInFile::result;

// Must print as the script's 0x%X does, with upper-case digits and no padding: 0x14601, not
// 0x00014601. The longest result, 0x and eight digits with the terminator, takes 11 of the 16
// bytes.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

TEST_F(PlugInFile, ExportsGetPlugInByNameAtOrdinalOneAndNothingElse) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The newline in the expected text rules out a longer name that merely begins with GetPlugIn.
    EXPECT_TRUE(has("export @1 GetPlugIn\n")) << result.output;
    EXPECT_FALSE(has("export @2")) << result.output;
    // This is one complete output line, from its leading word to the newline, so adding, removing
    // or renumbering a resource changes it. The script sorts the keys as number pairs, by type and
    // then by ID, which puts 501/6034 before 502/128.
    EXPECT_TRUE(has(
        "resources 107/5600 119/1 501/1101 501/1201 501/1211 501/1221 501/1231 501/1501 501/2001 501/2101 "
        "501/2151 501/2201 501/2301 501/2401 501/2501 501/2601 501/2901 501/3601 501/3701 501/3801 501/4801 "
        "501/4901 501/5001 501/5101 501/5201 501/5501 501/5851 501/6001 501/6003 501/6005 501/6015 501/6034 "
        "502/128 503/800 503/900 503/1100 503/1200 503/1210 503/1220 503/1230 503/1500 503/2000 503/2100 "
        "503/2150 503/2200 503/2300 503/2400 503/2500 503/2600 503/2900 503/3600 503/3700 503/3800 503/4800 "
        "503/4900 503/5000 503/5100 503/5200 503/5500 503/5850 503/6000 504/801 504/802 504/901 507/128 "
        "509/1800 510/33 518/128 521/1 529/1 579/1513 579/1515 579/1518 579/1520 579/1522 579/1525 579/1527 "
        "579/1620 579/1630 579/1640 579/2700 579/2701 579/2702 579/2800\n"))
        << result.output;
}

TEST_F(PlugInFile, CarriesItsVersionDependenciesAndErrorKeys) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The eleven words come first and the text after them. The second word is the plug-in ID
    // 0x14601, and the text is the version that brivane is expected to print in the last test.
    EXPECT_TRUE(has("version 0x0 0x14601 0x6 0x0 0x6 0x0 0x4 0x1 0x1 0x101 0x1 \"6.0.0.352\"\n"))
        << result.output;
    // One search over two lines: the second dependency must directly follow the first.
    EXPECT_TRUE(has("depends 0x14501 \"FormField\" 6.0\ndepends 0x15601 \"Behavior\" 6.0\n"))
        << result.output;
    EXPECT_TRUE(has("error 0x15926 \"$$$/Dialog/Behaviors/Error/Invalid URL\"\n"
                    "error 0x15966 \"$$$/Dialog/Behaviors/Error/Invalid File\"\n"))
        << result.output;
}

TEST_F(PlugInFile, ListsTheImplementationsInOrder) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Builds the whole line from the table: the leading word, then each ID after a space. With the
    // newline added for the search, a missing, extra or reordered ID makes it fail.
    std::string expected = "implementations";
    for (const std::uint32_t id : kImplementations) expected += " " + hex(id);
    EXPECT_TRUE(has(expected + "\n")) << result.output;
}

// Positions are 64-bit reals: the submenu of the Object menu stands at 1875.
TEST_F(PlugInFile, ListsThirtyMenuEntriesWithRealPositions) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(linesStartingWith("menu "), 30);
    // Commas separate the runs; literals without a comma between them join into one text. The
    // first run is therefore seven consecutive entries, the second three and the third one.
    // Entries outside these runs are covered only by the total of 30. Positions carry a decimal
    // part because the script prints them with %r, as in 1875.0.
    const char* const entries[] = {
        "menu 0x0 \"Main:&Object:$$$/Menu/Interactive:\" 1875.0\n"
        "menu 0x14602 \"Main:&Object:$$$/Menu/Interactive\" 1880.0\n"
        "menu 0x1460D \"Main:&Object:$$$/Menu/Interactive\" 1882.0\n"
        "menu 0x0 \"RtMouseLayout:InteractiveContextMenu:\" 4950.0\n"
        "menu 0x14602 \"RtMouseLayout:InteractiveContextMenu\" 20.0\n"
        "menu 0x14663 \"RtMouseLayout:-\" 4975.0\n"
        "menu 0x14678 \"ButtonsActionsPopup\" 1.0\n",
        "menu 0x14686 \"ButtonsActionsPopup\" 16.0\n"
        "menu 0x1468B \"$$$/Menu/AppearancePanelPopup\" 10.0\n"
        "menu 0x14666 \"$$$/Menu/AppearancePanelPopup:-\" 15.0\n",
        "menu 0x14615 \"$$$/Menu/AppearancePanelPopup\" 70.0\n",
    };
    for (const char* entry : entries) EXPECT_TRUE(has(entry)) << entry << result.output;
}

TEST_F(PlugInFile, ListsTwentyFourActionsOfTheTwoComponents) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The number after the word action is the class stored with the record, so these two counts
    // split the 24 actions, 18 and 6, between the components.
    EXPECT_EQ(linesStartingWith("action 0x14601 "), 18);
    EXPECT_EQ(linesStartingWith("action 0x14631 "), 6);
    // The last entry stops after the area text, so its two final numbers are not compared; the
    // others are matched to the end of the line.
    const char* const entries[] = {
        "action 0x14601 0x14602 \"$$$/Menu/CreateButton\" \"KBSCE Object menu: Interactive: \" 0x209 "
        "0x14501\n"
        "action 0x14601 0x1460D \"$$$/Menu/SetTabOrder\" \"KBSCE Object menu: Interactive: \" 0x5 0x0\n",
        "action 0x14601 0x14684 \"$$$/Menu/Show/Hide Buttons\" \"KBSCE Palette Menus: Buttons Actions: \" "
        "0x209 "
        "0x14501\n",
        "action 0x14631 0x14615 \"$$$/Menu/AppearancePanelPrefs\" \"KBSCE Palette Menus: Buttons:\"",
    };
    for (const char* entry : entries) EXPECT_TRUE(has(entry)) << entry << result.output;
}

TEST_F(PlugInFile, DescribesItsNinetyTwoClassesInTheStoredOrder) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A record's kind decides its leading word, class for 1 and addin for anything else, so the
    // total needs both counts.
    EXPECT_EQ(linesStartingWith("class ") + linesStartingWith("addin "), 92);
    // Each line gives the record's ID, its parent and then its number pairs in stored order. As
    // every line here ends in a newline, a pair added at its end is noticed. The record 0x14654
    // has no pairs: the script's rstrip removes the space that would otherwise follow 0x6F1, and
    // this match depends on that.
    const char* const runs[] = {
        "class 0x14601 parent 0xD211 0xD201>0x14601\n"
        "addin 0x14514 parent 0x0 0x1460F>0x14699\n"
        "addin 0x14513 parent 0x0 0x1460F>0x1469D\n"
        "class 0x14646 parent 0x63E 0x62A>0x1465E 0x14605>0x1004 0x1002>0x1007\n",
        "addin 0x2201 parent 0x0 0x1460D>0x909 0x14606>0x909 0x14607>0x909 0x14608>0x909 0x14609>0x909 "
        "0x1460A>0x909 0x1460B>0x909 0x1460C>0x909\n",
        "class 0x1461F parent 0x62C 0x617>0x609 0x601>0x14649 0x8002>0x8004 0x628>0x14653 0x697>0x1E8 "
        "0x604>0x15915 0x648>0x769 0x1002>0x1007 0x1004>0x100D 0x11A>0x14621\n",
        "class 0x14654 parent 0x6F1\n",
        "class 0x15933 parent 0x607 0x11A>0x1593E\n",
        "addin 0x101 parent 0x0 0x15903>0x159C8 0x15907>0x159E9\n",
        "class 0x1465D parent 0x602 0x601>0x736 0x68B>0x798 0x604>0x15915 0x17E01>0x17E07\n",
        "class 0x159DA parent 0x607 0x11A>0x159E6\n"
        "class 0x14662 parent 0x677 0x13604>0x1361F 0x1004>0x100D\n",
    };
    for (const char* run : runs) EXPECT_TRUE(has(run)) << run << result.output;
}

// The build's own decoder reads the lists back in the source's terms.
TEST(HostresDecode, ReadsTheMenusAndActionsBack) {
    // The decoder script is found through this environment variable, so the test fails where it is
    // not set. The assertion has to stop the test here, because building a std::string from a null
    // pointer is undefined.
    const char* dir = std::getenv("PROJECT_SOURCE_DIR");
    ASSERT_NE(dir, nullptr);
    const auto decoded = testing_support::runHostTool(
        "python3 " + testing_support::shellQuoted(std::string(dir) + "/tools/hostres/hostres.py") +
        " --decode " + testing_support::hostPath(HostSession::plugin(L"Knobwell.dll")));
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    // Including the heading and the indent in the text proves that this entry is the first one
    // listed under menus 128, not just present somewhere.
    EXPECT_NE(decoded.output.find("menus 128\n    0x0 \"Main:&Object:$$$/Menu/Interactive:\" 1875.0\n"),
              std::string::npos)
        << decoded.output;
    EXPECT_NE(decoded.output.find("actions 1800\n    0x14601 0x14602 \"$$$/Menu/CreateButton\" "
                                  "\"KBSCE Object menu: Interactive: \" 0x209 0x14501\n"),
              std::string::npos)
        << decoded.output;
}

TEST(BrivanePlugins, ListsKnobwellWithItsVersionText) {
    const testing_support::TempDir folder(L"knobwell-brivane");
    // The path is put in quotes so that a space in it does not split it into two arguments.
    const auto result = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"),
        L"plugins \"" + HostSession::plugin(L"Knobwell.dll").wstring() + L"\"", folder.path());
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    // The double spaces between the columns are part of the match, so a change to brivane's list
    // layout fails here as well.
    EXPECT_NE(result.output.find("Knobwell.dll  ID 0x14601  version 6.0.0.352  started"), std::string::npos)
        << result.output;
}

}  // namespace
