// The actions and menus ScrivletLink.dll brings for each product, read from
// outside by python3-pefile and compared with the tables of the two products.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::HostSession;

// Runs behind kLoadPlugInResources, which must provide Reader and resources. The take and string
// calls follow the byte layout of the resources, so their order cannot change. Each entry becomes
// one line that begins with locale, action, menu or text, the prefixes linesStarting selects by. A
// failed assert or an absent key raises an exception, which ends Python with a nonzero exit code.
// Positions are doubles printed with %g, so 5100.0 appears as 5100 and matches the whole numbers
// in the expected rows; from 1000000 on, %g would switch to exponent form.
const char* const kReadActionsAndMenus = R"(
for index in (1200, 1300):
    r = Reader(resources[(503, index)])
    kind = r.take('<I')
    print('locale %d %d ' % (index, kind) + ' '.join('0x%X/0x%X>%d' % r.take('<HHI') for _ in range(r.take('<I'))))
    r.done()
for actions in (1201, 1202):
    r = Reader(resources[(509, actions)])
    for _ in range(r.take('<I')):
        cls, action = r.take('<II'); key = r.string(); area = r.string(); kind = r.take('<H')
        enabling, interface, shown = r.take('<IIH')
        assert (cls, kind, enabling, interface) == (0x18F01, 0, 5, 0), (cls, kind, enabling, interface)
        print('action %d 0x%X "%s"%s' % (actions, action, key, '' if shown else ' hidden'))
    r.done()
for menus in (1301, 1302):
    r = Reader(resources[(507, menus)])
    for _ in range(r.take('<I')):
        action = r.take('<I'); path = r.string(); position = r.take('<d'); assert r.take('<H') == 0
        print('menu %d 0x%X "%s" %g' % (menus, action, path, position))
    r.done()
r = Reader(resources[(504, 1001)])
language, second, count = r.take('<III')
texts = dict((r.string(), r.string()) for _ in range(count)); r.done()
for key in ('Edit in Brivane', 'Edit in Scrivlet', 'Cancel Edit in Brivane', 'Cancel Edit Story', 'Submit Story',
            'Export Selection', 'Save Story in Brivane', 'Save Story', 'Update Story in Brivane',
            'Update Story in Scrivlet', 'Submit All Stories in Brivane', 'Submit All Stories', 'Update Story',
            'kExportSelToSV', 'kScrivletMenu'):
    print('text "%s" "%s"' % (key, texts[key]))
)";

// Runs the script once for the whole suite and keeps its output in the static result, which the
// tests only read. Each test asserts the exit code first and shows the output on failure, so a
// script error appears as itself and not as a set of differing tables.
struct ScrivletActionsFile : ::testing::Test {
    static void SetUpTestSuite() {
        // The loader comes first because the script uses its names at once; the path of the
        // plug-in is the only argument.
        result = testing_support::runPython(
            std::string(testing_support::kLoadPlugInResources) + kReadActionsAndMenus,
            {testing_support::hostPath(HostSession::plugin(L"ScrivletLink.dll"))});
    }
    // The lines of the run that start with the prefix, in order.
    static std::string linesStarting(const std::string& prefix) {
        std::string lines;
        std::size_t start = 0;
        while (start < result.output.size()) {
            std::size_t end = result.output.find('\n', start);
            // A last line without a line break still counts: end becomes the size, and start then
            // lies behind it and ends the loop.
            if (end == std::string::npos) end = result.output.size();
            const std::string line = result.output.substr(start, end - start);
            // rfind from position 0 matches only at the start of the line. The prefixes end in a
            // space, so a longer number that begins with the same digits is not taken.
            if (line.rfind(prefix, 0) == 0) lines += line + "\n";
            start = end + 1;
        }
        return lines;
    }
    static testing_support::HostToolResult result;
};
// A static data member that is not inline needs this one definition outside the class.
testing_support::HostToolResult ScrivletActionsFile::result;

// Builds expected text in the form linesStarting returns, with the prefix before and a line break
// after each row: the prefix "menu 1302 " with rows a and b gives "menu 1302 a" and "menu 1302 b"
// on two lines. The comparison is of whole strings, so the order of the rows matters too.
std::string joined(const std::string& prefix, const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows) text += prefix + row + "\n";
    return text;
}

// The second number of a line is the resource type its entries lead to, 509 for action lists and
// 507 for menus, the same types the script reads. The number after each > is the index there. The
// pair 0x1FE/0xFE thus leads to actions 1201 and menus 1301, and 0x2FE/0xFE to 1202 and 1302.
TEST_F(ScrivletActionsFile, EachProductGetsItsOwnSetsByTheLocaleIndex) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(linesStarting("locale "),
              "locale 1200 509 0x1FE/0xFE>1201 0x2FE/0xFE>1202\n"
              "locale 1300 507 0x1FE/0xFE>1301 0x2FE/0xFE>1302\n");
}

// The second list has no 0x18F02 to 0x18F04, 0x18F08 or 0x18F12. 0x18F09 is in neither list. The
// word hidden follows from a zero in the entry's last field, and 0x18F0A has it only in the second
// list.
TEST_F(ScrivletActionsFile, TheActionsOfBothProducts) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(linesStarting("action 1201 "),
              joined("action 1201 ", {
                  "0x18F02 \"Edit in Brivane\"", "0x18F03 \"Cancel Edit in Brivane\"", "0x18F04 \"Submit Story\"",
                  "0x18F05 \"Edit in Brivane\"", "0x18F06 \"Cancel Edit in Brivane\"", "0x18F07 \"Submit Story\"",
                  "0x18F08 \"Export Selection\" hidden", "0x18F0A \"Save Story in Brivane\"",
                  "0x18F0B \"Update Story in Brivane\"", "0x18F0C \"Submit All Stories in Brivane\"",
                  "0x18F0D \"Edit in Brivane\"", "0x18F0E \"Cancel Edit in Brivane\"", "0x18F0F \"Submit Story\"",
                  "0x18F10 \"Submit All Stories\"", "0x18F11 \"Update Story\"", "0x18F12 \"kExportSelToSV\""}));
    EXPECT_EQ(linesStarting("action 1202 "),
              joined("action 1202 ", {
                  "0x18F05 \"Edit in Scrivlet\"", "0x18F06 \"Cancel Edit Story\"", "0x18F07 \"Submit Story\"",
                  "0x18F0A \"Save Story\" hidden", "0x18F0B \"Update Story in Scrivlet\"",
                  "0x18F0C \"Submit All Stories\"", "0x18F0D \"Edit in Scrivlet\"", "0x18F0E \"Cancel Edit Story\"",
                  "0x18F0F \"Submit Story\"", "0x18F10 \"Submit All Stories\"", "0x18F11 \"Update Story\""}));
}

// The assignment panel's two menus, the same in both products.
std::vector<std::string> assignmentMenus() {
    std::vector<std::string> rows;
    for (const char* menu : {"AssignmentPanelPopup", "RtMenuAssignment"}) {
        // The copy as std::string is needed because two plain character pointers cannot be joined
        // with +.
        const std::string m = menu;
        // The rows stand in the order of their positions, 1200 to 1700, not of their action
        // numbers. A path ending in :- is a separator; its number, such as 0x18F01, is not in the
        // action lists.
        for (const std::string& row : {"0x18F0D \"" + m + "\" 1200", "0x18F0F \"" + m + "\" 1300",
                                       "0x18F10 \"" + m + "\" 1400", "0x18F0E \"" + m + "\" 1500",
                                       "0x18F01 \"" + m + ":-\" 1600", "0x18F11 \"" + m + "\" 1700"})
            rows.push_back(row);
    }
    return rows;
}

// A context menu's Scrivlet submenu in the page-layout host.
std::vector<std::string> contextSubmenu(const std::string& menu, int separator, int submenu) {
    // The menu itself gets a separator and a row with action 0x0 whose path ends in a colon, which
    // stands for the submenu. For RtMouseText with 5000 and 5100 these are "RtMouseText:-" at 5000
    // and "RtMouseText:kScrivletMenu:" at 5100. The positions inside the submenu are the same for
    // each menu. 0x18F05 and 0x18F07 share position 500, so only their order in the file tells
    // them apart here.
    const std::string sub = menu + ":kScrivletMenu";
    return {"0x18F01 \"" + menu + ":-\" " + std::to_string(separator), "0x0 \"" + sub + ":\" " + std::to_string(submenu),
            "0x18F0A \"" + sub + "\" 200", "0x18F13 \"" + sub + ":-\" 300", "0x18F08 \"" + sub + "\" 400",
            "0x18F05 \"" + sub + "\" 500", "0x18F07 \"" + sub + "\" 500", "0x18F06 \"" + sub + "\" 600",
            "0x18F0B \"" + sub + "\" 800"};
}

// A context menu of the companion product: its entries at their positions.
std::vector<std::string> companionContext(const std::string& menu, int separator,
                                          const std::vector<std::pair<const char*, int>>& entries) {
    // The entries sit directly in the menu, without a submenu. Only the first separator's position
    // varies; the second stays at 300.
    std::vector<std::string> rows{"0x18F01 \"" + menu + ":-\" " + std::to_string(separator),
                                  "0x18F13 \"" + menu + ":-\" 300"};
    for (const auto& [action, position] : entries)
        rows.push_back(std::string(action) + " \"" + menu + "\" " + std::to_string(position));
    return rows;
}

// The two vectors must be different objects, since insert may not take its range from the vector
// it grows.
void append(std::vector<std::string>& rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

TEST_F(ScrivletActionsFile, TheMenusOfThePageLayoutHost) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string links = "#LinksUIPanelMenu:#LinksUtilitiesSubmenu";
    const std::string edit = "Main:&Edit:kScrivletMenu";
    // Rows are collected in the order of the resource. The assignment menus come last here but
    // first in the companion product, and moving a block would fail the comparison.
    std::vector<std::string> rows{"0x18F01 \"" + links + ":-\" 700", "0x18F02 \"" + links + "\" 800",
                                  "0x18F03 \"" + links + "\" 900", "0x18F04 \"" + links + "\" 1000"};
    append(rows, contextSubmenu("RtMouseText", 5000, 5100));
    append(rows, contextSubmenu("RtMouseLayout", 5800, 5900));
    append(rows, contextSubmenu("RtMouseTable", 5000, 5100));
    // The Edit menu has a nested submenu: one 0x0 row creates kScrivletMenu at 3000, the next
    // creates ExportMenu inside it at 100, and 0x18F12 is the entry in that inner menu.
    append(rows, {"0x0 \"" + edit + ":\" 3000", "0x0 \"" + edit + ":ExportMenu:\" 100",
                  "0x18F12 \"" + edit + ":ExportMenu\" 100", "0x18F01 \"" + edit + ":-\" 400",
                  "0x18F0A \"" + edit + "\" 500", "0x18F14 \"" + edit + ":-\" 600", "0x18F05 \"" + edit + "\" 700",
                  "0x18F07 \"" + edit + "\" 800", "0x18F0C \"" + edit + "\" 900", "0x18F06 \"" + edit + "\" 1100",
                  "0x18F16 \"" + edit + ":-\" 1200", "0x18F0B \"" + edit + "\" 1300"});
    append(rows, assignmentMenus());
    EXPECT_EQ(linesStarting("menu 1301 "), joined("menu 1301 ", rows));
}

TEST_F(ScrivletActionsFile, TheMenusOfTheCompanionProduct) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> rows = assignmentMenus();
    append(rows, {"0x18F05 \"Main:&File\" 1510", "0x18F07 \"Main:&File\" 1520", "0x18F0C \"Main:&File\" 1530",
                  "0x18F06 \"Main:&File\" 1550", "0x18F01 \"Main:&File:-\" 1560", "0x18F0B \"Main:&File\" 1570"});
    // Text and table menus share these entries. The layout and default menus place 0x18F0A after
    // 0x18F06 instead of second, so they need lists of their own.
    const std::vector<std::pair<const char*, int>> textOrTable{
        {"0x18F05", 5200}, {"0x18F0A", 5220}, {"0x18F07", 5240}, {"0x18F06", 5260}, {"0x18F0B", 5280}};
    append(rows, companionContext("RtMouseText", 5000, textOrTable));
    append(rows, companionContext("RtMouseTable", 5000, textOrTable));
    append(rows, companionContext("RtMouseLayout", 5600,
                                  {{"0x18F05", 5610}, {"0x18F07", 5620}, {"0x18F06", 5630}, {"0x18F0A", 5650},
                                   {"0x18F0B", 5660}}));
    append(rows, companionContext("RtMouseDefault", 4000,
                                  {{"0x18F05", 4100}, {"0x18F07", 4200}, {"0x18F06", 4300}, {"0x18F0A", 4500},
                                   {"0x18F0B", 4600}}));
    EXPECT_EQ(linesStarting("menu 1302 "), joined("menu 1302 ", rows));
}

// The ampersand is part of the compared text, so the same words with another marked letter count
// as different: "Check &Out" for one key and "Chec&k Out" for another. The lines follow the order
// of the key list in the script, so a new key has to be added at the same place in both.
TEST_F(ScrivletActionsFile, EnglishNamesOfTheActions) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(linesStarting("text "),
              "text \"Edit in Brivane\" \"Check &Out\"\n"
              "text \"Edit in Scrivlet\" \"Chec&k Out\"\n"
              "text \"Cancel Edit in Brivane\" \"&Cancel Check Out\"\n"
              "text \"Cancel Edit Story\" \"Cancel Chec&k Out\"\n"
              "text \"Submit Story\" \"Check &In\"\n"
              "text \"Export Selection\" \"Export Selection...\"\n"
              "text \"Save Story in Brivane\" \"Sa&ve Content\"\n"
              "text \"Save Story\" \"Save Content\"\n"
              "text \"Update Story in Brivane\" \"&Update Content\"\n"
              "text \"Update Story in Scrivlet\" \"Upda&te Content\"\n"
              "text \"Submit All Stories in Brivane\" \"Check In &All\"\n"
              "text \"Submit All Stories\" \"C&heck In All\"\n"
              "text \"Update Story\" \"Update Content\"\n"
              "text \"kExportSelToSV\" \"&Selection...\"\n"
              "text \"kScrivletMenu\" \"&Scrivlet\"\n");
}

}  // namespace
