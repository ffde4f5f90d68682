// Stratafold.dll judged from outside: python3-pefile reads its export and its
// host resources, decoded from their byte layouts, and the values are compared
// with the panel list, selection extension, actions, menus and tips written out
// here.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using harness::HostSession;

// Python that prints one line of plain text per decoded record, so the tests can compare text
// instead of bytes. It takes `pe`, `resources` and `Reader` from the loader text put in front of
// it, and each Reader walks its resource from front to back, so fields must be taken in stored
// order. In a view, 0x5757 brings the depth and class of the next widget; other blocks carry a
// size, and the jump to `end` passes over what is not printed. The root widget has no such marker
// and prints as depth 0, class 0x0. A failed assert or a missing key ends the script, which then
// fails every StratafoldFile test.
const char* const kReadPlugInFile = R"(
for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols:
    print('export @%d %s' % (symbol.ordinal, symbol.name.decode()))
print('resources ' + ' '.join('%d/%d' % key for key in sorted(resources)))
for panel_list in (1601, 1857):
    r = Reader(resources[(528, panel_list)])
    assert r.take('<H') == 4
    for _ in range(r.take('<I')):
        view, plugin, one, again = r.take('<HIHI'); key = r.string(); one_more = r.take('<I')
        zeros = r.text(10); icon, icon_plugin = r.take('<HI'); mark = r.text(4)
        print('panel %d %d 0x%X %d 0x%X "%s" %d %r %d 0x%X %s' % (panel_list, view, plugin, one, again, key,
                                                                one_more, zeros, icon, icon_plugin, mark))
    r.done()
r = Reader(resources[(530, 1)])
cls = r.take('<I')
print('selection 0x%X ' % cls + ' '.join('0x%X>0x%X' % r.take('<II') for _ in range(r.take('<I')))); r.done()
for index in (1700, 1800, 1300):
    r = Reader(resources[(503, index)])
    kind = r.take('<I')
    print('locale %d %d ' % (index, kind) + ' '.join('0x%X/0x%X>%d' % r.take('<HHI') for _ in range(r.take('<I'))))
    r.done()
for actions in (1701, 1702):
    r = Reader(resources[(509, actions)])
    for _ in range(r.take('<I')):
        cls, action = r.take('<II'); key = r.string(); area = r.string(); kind = r.take('<H')
        enabling, interface, shown = r.take('<IIH')
        print('action %d 0x%X 0x%X "%s" "%s" %d 0x%X 0x%X %d' % (actions, cls, action, key, area, kind, enabling,
                                                              interface, shown))
    r.done()
for menus in (1801, 1802):
    r = Reader(resources[(507, menus)])
    for _ in range(r.take('<I')):
        action = r.take('<I'); path = r.string(); position = r.take('<d'); assert r.take('<H') == 0
        print('menu %d 0x%X "%s" %g' % (menus, action, path, position))
    r.done()
r = Reader(resources[(510, 1)])
for _ in range(r.take('<I')):
    widget = r.take('<I'); print('tip 0x%X "%s"' % (widget, r.string()))
r.done()
r = Reader(resources[(504, 1001)])
print('strings 1001 language %d second %d' % r.take('<II'))
texts = dict((r.string(), r.string()) for _ in range(r.take('<I'))); r.done()
for view in (1101, 1357, 1201, 1457, 1401, 1657, 1301, 1557):
    r = Reader(resources[(501, view)])
    line, depth, cls = 'view %d 0x%X' % (view, r.take('<I')), 0, None
    while r.at < len(r.data):
        if r.take('<H') == 0x5757:
            depth, cls = r.take('<HI')
            continue
        interface, size = r.take('<II')
        end = r.at + size
        if interface == 0x601:
            widget, left, top, right, bottom, visible, enabled = r.take('<i4dHH')
            line += ' %d:0x%X:0x%X:%g,%g,%g,%g%s' % (depth, cls or 0, widget, left, top, right, bottom,
                                                    '' if visible else ':hidden')
        elif interface == 0x630:
            line += ' rows:%g' % r.take('<d')
        r.at = end
    r.done()
    print(line)
for key in ('Layers_WinMenu', '^1 Layer', '^1 Layers', 'DeleteLayerTip', 'Select Item(s) Layer', 'Layer Deletion'):
    print('text "%s" "%s"' % (key, texts[key]))
)";

// Holds one decoded report for the whole suite. The tests only search it, so they can run in any
// order.
struct StratafoldFile : ::testing::Test {
    // Runs once before the suite's first test, so Python starts and the plug-in is decoded a
    // single time however many tests there are.
    static void SetUpTestSuite() {
        // The loader text has to come first, because the printing script uses names it does not
        // define itself.
        result =
            testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + kReadPlugInFile,
                                       {testing_support::hostPath(HostSession::plugin(L"Stratafold.dll"))});
    }
    // Looks for `run` as one unbroken piece of the output, so lines given together must also be
    // printed next to each other in that order. A run that ends in a newline pins the end of its
    // last line; one without it checks only the beginning. A fatal failure here leaves this
    // function, not the calling test, so a later expectRun still reports.
    static void expectRun(const char* run) {
        // A script that stopped half way may still have printed the wanted text, so the exit code
        // is checked before the search.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(run), std::string::npos) << run << "\nin\n" << result.output;
    }
    static testing_support::HostToolResult result;
};
// A static data member that is not inline needs this one definition outside the struct; it stays
// empty until SetUpTestSuite fills it.
testing_support::HostToolResult StratafoldFile::result;

TEST_F(StratafoldFile, ExportsGetPlugInAndCarriesItsResources) {
    // Keys are sorted as number pairs, type before ID, which puts 501/1301 ahead of 501/1357. The
    // run covers the resources line to its newline, so a resource added or dropped in the plug-in
    // means changing this list. An export printed after GetPlugIn would also part the two lines.
    expectRun(
        "export @1 GetPlugIn\n"
        "resources 119/1 501/1101 501/1201 501/1301 501/1357 501/1401 501/1457 501/1557 501/1657 502/128 "
        "503/1000 503/1100 503/1200 503/1300 503/1400 503/1700 503/1800 504/1001 507/1801 507/1802 509/1701 "
        "509/1702 510/1 518/128 528/1601 528/1857 529/1 530/1 578/1550 579/1512 579/1514 579/1515 579/1516 "
        "579/1517 579/1518 579/1519 579/1550\n");
}

// Views carry the widgets' classes, IDs and frames (depth:class:ID:frame).
TEST_F(StratafoldFile, PanelViewsInBothFeatureSets) {
    // Two lists share one frame, and the one with 12-unit rows starts hidden; 19 and 12 are the
    // heights of row views 1201 and 1401. Frames count from the parent's corner: the footer 0x480F
    // runs from 81 to 98, 17 units, and its children at depth 2 lie between 1 and 16.
    expectRun(
        "view 1101 0x4801 0:0x0:0x4820:0,0,207,98 1:0x4802:0x4801:-1,0,208,81 rows:19 "
        "1:0x4802:0x4804:-1,0,208,81:hidden rows:12 1:0x62C:0x480F:0,81,207,98 2:0x60B:0x4805:4,1,132,16 "
        "2:0x4803:0x4803:132,1,162,16 2:0x4804:0x4802:162,1,192,16\n");
    // The same panel 3 units shorter, 95 against 98, with the footer still 17 high (78 to 95). The
    // footer keeps its text 0x4805 but has neither of the buttons 0x4803 and 0x4802.
    expectRun(
        "view 1357 0x4801 0:0x0:0x4820:0,0,207,95 1:0x4802:0x4801:-1,0,208,78 rows:19 "
        "1:0x4802:0x4804:-1,0,208,78:hidden rows:12 1:0x62C:0x480F:0,78,207,95 2:0x60B:0x4805:4,1,132,16\n");
}

TEST_F(StratafoldFile, RowViewsHaveTheirCellsAtTheirColumns) {
    // The cells overlap on purpose of layout: 0x4809 at 48 to 59 lies inside 0x4808, which spans
    // 45 to 191, so a cell cannot be moved by looking at its neighbours' edges alone.
    expectRun("view 1201 0x4806 0:0x0:0x4821:0,0,207,19 1:0x480B:0x4806:3,0,22,19 1:0x480C:0x4807:25,0,44,19 "
              "1:0x480E:0x4808:45,0,191,19 1:0x480D:0x4809:48,0,59,19 1:0x4805:0x480B:162,1,181,17 "
              "1:0x480F:0x480A:174,0,194,18\n");
    // Without cell 0x4807 the cells after it move 22 units left, from 45 to 23 and from 48 to 26,
    // while 0x4808 keeps its right edge at 191. The cells 0x480B and 0x480A are absent too.
    expectRun(
        "view 1457 0x4806 0:0x0:0x4821:0,0,207,19 1:0x480B:0x4806:3,0,22,19 1:0x480E:0x4808:23,0,191,19 "
        "1:0x480D:0x4809:26,0,37,19\n");
    // No newline at the end: only the 12-unit row height and the first cell are compared, and the
    // cells after it are left open.
    expectRun("view 1401 0x4806 0:0x0:0x4821:0,0,207,12 1:0x480B:0x4806:3,0,22,12");
    // The columns of view 1457 again, with each bottom edge at 12 instead of 19.
    expectRun(
        "view 1657 0x4806 0:0x0:0x4821:0,0,207,12 1:0x480B:0x4806:3,0,22,12 1:0x480E:0x4808:23,0,191,12 "
        "1:0x480D:0x4809:26,0,37,12\n");
    // Stops after the first child's class and ID, so that child's frame and the rest of the dialog
    // may change without failing here.
    expectRun("view 1301 0x4811 0:0x0:0x481E:0,0,420,250 1:0x627:0x4814:");
}

// Both panel lists name the view index 1100, the Window-menu key and the
// panel icon, each entry closed by its mark.
TEST_F(StratafoldFile, PanelListsNameTheLayersPanel) {
    // The ten NUL characters are printed with %r, which is why they are spelled here as escaped
    // text. The view index 1100 is a 503 resource in the listing above, not a 501 view.
    expectRun("panel 1601 1100 0x4801 1 0x4801 \"Layers_WinMenu\" 1 '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
              "\\x00\\x00' 1550 0x4801 SNPC\n"
              "panel 1857 1100 0x4801 1 0x4801 \"Layers_WinMenu\" 1 '\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
              "\\x00\\x00' 1550 0x4801 SNPC\n");
}

// The newline straight after the pair means the extension adds exactly one; a second pair would be
// printed on this same line.
TEST_F(StratafoldFile, SelectionExtensionOfTheLayoutSuite) { expectRun("selection 0x2C62 0x4839>0x4808\n"); }

TEST_F(StratafoldFile, TheSecondFeatureSetGetsTheReducedActionsAndMenu) {
    // The number after the index is the type of the resources chosen from: 509 for actions, 507
    // for menus. So 0x2FE in table 1700 leads to resource 509/1702, while 0x1FE and 0xFFFE both
    // lead to 509/1701.
    expectRun("locale 1700 509 0x1FE/0xFE>1701 0x2FE/0xFE>1702 0xFFFE/0xFE>1701\n"
              "locale 1800 507 0x1FE/0xFE>1801 0x2FE/0xFE>1802 0xFFFE/0xFE>1801\n");
}

// The companion product's (feature set 2, or any) Layer Options: the name in a
// field of its own, the colour as a swatch of the plug-in's class beside its
// name, the switches and buttons where the other has them.
TEST_F(StratafoldFile, TheCompanionProductGetsItsLayerOptionsVariant) {
    // Unlike tables 1700 and 1800, the 0xFFFE entry here goes with 0x2FE to 1557, and only 0x1FE
    // gets 1301.
    expectRun("locale 1300 501 0x1FE/0xFE>1301 0x2FE/0xFE>1557 0xFFFE/0xFE>1557\n");
    // The switches stand in rows 24 units apart, with tops at 80, 104, 128 and 152, and in columns
    // starting at 10 and 210. The closing newline makes an added widget fail the match.
    expectRun("view 1557 0x4811 0:0x0:0x481E:0,0,420,250 1:0x627:0x4814:10,12,70,28 1:0x668:0x4829:75,10,300,28 "
              "1:0x627:0x481A:10,42,70,58 1:0x4807:0x4827:75,40,93,58 1:0x60B:0x4828:98,40,300,58 "
              "1:0x699:0x4816:10,80,200,96 1:0x699:0x4818:210,80,400,96 1:0x699:0x4817:10,104,200,120 "
              "1:0x699:0x4819:210,104,400,120 1:0x699:0x482A:10,128,200,144 1:0x699:0x4824:10,152,400,168 "
              "1:0x607:0x602:310,10,410,32 1:0x634:0x603:310,40,410,62\n");
}

// The row menu's entries stay out of the shortcut editor, as does Small
// Palette Rows.
TEST_F(StratafoldFile, ActionsWithTheirEnablingAndShortcutEditorVisibility) {
    // The last number is the shortcut editor's: 1 shown, 0 left out. Actions of the row menu reuse
    // the keys of the panel menu, as 0x4802 and 0x4818 both say "New Layer", so only the ID tells
    // them apart. List 1702 repeats two entries of 1701 unchanged.
    expectRun(
        "action 1701 0x4813 0x4802 \"New Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 1\n"
        "action 1701 0x4813 0x4816 \"Duplicate Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 1\n"
        "action 1701 0x4813 0x4803 \"Delete Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 1\n"
        "action 1701 0x4813 0x4804 \"Layer Options...\" \"KBSCE Palette Menus: Layer: \" 0 0x5 0x0 1\n"
        "action 1701 0x4813 0x4805 \"Show All Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x5 0x0 1\n"
        "action 1701 0x4813 0x4806 \"Unlock All Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x5 0x0 1\n"
        "action 1701 0x4813 0x4807 \"Paste Remembers Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x1 0x0 1\n"
        "action 1701 0x4813 0x4808 \"Merge Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 1\n"
        "action 1701 0x4813 0x4809 \"Delete Unused Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 1\n"
        "action 1701 0x4813 0x480A \"Small Palette Rows\" \"KBSCE Palette Menus: Layer: \" 0 0x1 0x0 0\n"
        "action 1701 0x4813 0x4818 \"New Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 0\n"
        "action 1701 0x4813 0x481C \"Duplicate Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 0\n"
        "action 1701 0x4813 0x4819 \"Delete Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 0\n"
        "action 1701 0x4813 0x481A \"Layer Options...\" \"KBSCE Palette Menus: Layer: \" 0 0x5 0x0 0\n"
        "action 1701 0x4813 0x481B \"Merge Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 0\n"
        "action 1701 0x4813 0x4817 \"Select Item(s) Layer\" \"KBSCE Palette Menus: Layer: \" 0 0x85 0x0 0\n"
        "action 1702 0x4813 0x4805 \"Show All Layers\" \"KBSCE Palette Menus: Layer: \" 0 0x5 0x0 1\n"
        "action 1702 0x4813 0x480A \"Small Palette Rows\" \"KBSCE Palette Menus: Layer: \" 0 0x1 0x0 0\n");
}

TEST_F(StratafoldFile, FlyoutAndContextMenusAtTheirPositions) {
    // Paths ending in ":-" are separators; their IDs, 0x480B to 0x480F, have no entry among the
    // actions. Row menu entries take the positions of their flyout counterparts, such as 100 for
    // 0x4802 and 0x4818, and 0x4817, which has none, sits at 1250. The reduced menu 1802 keeps the
    // positions 600, 1300 and 1400 from 1801.
    expectRun("menu 1801 0x4802 \"LayerPanelPopup\" 100\n"
              "menu 1801 0x4816 \"LayerPanelPopup\" 150\n"
              "menu 1801 0x4803 \"LayerPanelPopup\" 200\n"
              "menu 1801 0x480B \"LayerPanelPopup:-\" 300\n"
              "menu 1801 0x4804 \"LayerPanelPopup\" 400\n"
              "menu 1801 0x480C \"LayerPanelPopup:-\" 500\n"
              "menu 1801 0x4805 \"LayerPanelPopup\" 600\n"
              "menu 1801 0x4806 \"LayerPanelPopup\" 700\n"
              "menu 1801 0x480D \"LayerPanelPopup:-\" 800\n"
              "menu 1801 0x4807 \"LayerPanelPopup\" 900\n"
              "menu 1801 0x480E \"LayerPanelPopup:-\" 1000\n"
              "menu 1801 0x4808 \"LayerPanelPopup\" 1100\n"
              "menu 1801 0x4809 \"LayerPanelPopup\" 1200\n"
              "menu 1801 0x480F \"LayerPanelPopup:-\" 1300\n"
              "menu 1801 0x480A \"LayerPanelPopup\" 1400\n"
              "menu 1801 0x4805 \"RtMenuLayerPanelEye\" 600\n"
              "menu 1801 0x4806 \"RtMenuLayerPanelLock\" 600\n"
              "menu 1801 0x4818 \"RtMenuLayerPanelItem\" 100\n"
              "menu 1801 0x481C \"RtMenuLayerPanelItem\" 150\n"
              "menu 1801 0x4819 \"RtMenuLayerPanelItem\" 200\n"
              "menu 1801 0x480B \"RtMenuLayerPanelItem:-\" 300\n"
              "menu 1801 0x481A \"RtMenuLayerPanelItem\" 400\n"
              "menu 1801 0x480C \"RtMenuLayerPanelItem:-\" 500\n"
              "menu 1801 0x481B \"RtMenuLayerPanelItem\" 1100\n"
              "menu 1801 0x4817 \"RtMenuLayerPanelItem\" 1250\n"
              "menu 1802 0x4805 \"LayerPanelPopup\" 600\n"
              "menu 1802 0x480F \"LayerPanelPopup:-\" 1300\n"
              "menu 1802 0x480A \"LayerPanelPopup\" 1400\n");
}

TEST_F(StratafoldFile, TipsAndEnglishTexts) {
    // The IDs are those of widgets in the views: 0x4802 and 0x4803 in the panel's footer, the
    // others in the rows. The quoted names are keys into the string table, not the text shown.
    expectRun("tip 0x4802 \"DeleteLayerTip\"\n"
              "tip 0x4803 \"NewLayerTip\"\n"
              "tip 0x4806 \"EyeTip\"\n"
              "tip 0x4807 \"PencilTip\"\n"
              "tip 0x4809 \"SwatchTip\"\n"
              "strings 1001 language 1 second 312\n");
    // Searched separately because the view lines are printed between the table's header and these
    // texts. A key need not equal its text: "Select Item(s) Layer" reads "Select Item(s) on
    // Layer".
    expectRun("text \"Layers_WinMenu\" \"&Layers\"\n"
              "text \"^1 Layer\" \"^1 Layer\"\n"
              "text \"^1 Layers\" \"^1 Layers\"\n"
              "text \"DeleteLayerTip\" \"Delete selected layers\"\n"
              "text \"Select Item(s) Layer\" \"Select Item(s) on Layer\"\n"
              "text \"Layer Deletion\" \"Delete Layer(s)\"\n");
}

// The build's own decoder reads the versioned panel list and the actions left
// out of the shortcut editor back in the source's terms.
TEST(StratafoldHostresDecode, ReadsThePanelListAndHiddenActionsBack) {
    const char* dir = std::getenv("PROJECT_SOURCE_DIR");
    // Has to stop the test here, since building a std::string from a null pointer below is
    // undefined.
    ASSERT_NE(dir, nullptr);
    const auto decoded = testing_support::runHostTool(
        "python3 " + testing_support::shellQuoted(std::string(dir) + "/tools/hostres/hostres.py") +
        " --decode " + testing_support::hostPath(HostSession::plugin(L"Stratafold.dll")));
    ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
    // The second run holds two neighbouring actions, so it shows both sides: 0x4809 ends without a
    // mark and 0x480A ends in "hidden", matching the 1 and 0 that the other script prints for
    // them.
    for (const char* run :
         {"panellist 1601\n    1100 0x4801 \"Layers_WinMenu\" 1550 0x4801\n",
          "    0x4813 0x4809 \"Delete Unused Layers\" \"KBSCE Palette Menus: Layer: \" 0x85 0x0\n"
          "    0x4813 0x480A \"Small Palette Rows\" \"KBSCE Palette Menus: Layer: \" 0x1 0x0 hidden\n"})
        EXPECT_NE(decoded.output.find(run), std::string::npos) << run << decoded.output;
}

}  // namespace
