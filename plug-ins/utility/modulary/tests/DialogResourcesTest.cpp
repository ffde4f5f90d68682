// The menu action's resources and the dialogs' classes and views as python's
// pefile reads them from the plug-in file, compared with the values the
// host's menus and dialog manager expect.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Python appended to a loader that supplies Reader and the resources, keyed by type and number.
// Each record becomes one text line for the tests to search. Trailing blanks are stripped, so a
// class without pairs ends right after its parent. Keys are sorted, so the views and pictures
// lines do not depend on the order in the file. A failed assert ends the program with a nonzero
// exit code, which the tests check first.
constexpr const char* kReadResources = R"(
r = Reader(resources[(507, 128)])
for _ in range(r.take('<I')):
    action = r.take('<I'); path = r.string(); position = r.take('<d'); assert r.take('<H') == 0
    print('menu 0x%X "%s" %r' % (action, path, position))
r.done()
r = Reader(resources[(509, 1900)])
for _ in range(r.take('<I')):
    cls, action = r.take('<II'); key = r.string(); area = r.string(); kind = r.take('<H')
    enabling, interface = r.take('<II'); shown = r.take('<H')
    print('action 0x%X 0x%X "%s" "%s" %d 0x%X 0x%X %d' % (cls, action, key, area, kind, enabling, interface, shown))
r.done()
r = Reader(resources[(529, 1)])
for _ in range(r.take('<I')):
    kind, cls, parent, count = r.take('<HIII')
    pairs = ' '.join('0x%X>0x%X' % r.take('<II') for _ in range(count))
    print(('%s 0x%X parent 0x%X %s' % ('class' if kind == 1 else 'addin', cls, parent, pairs)).rstrip())
r.done()
print('views ' + ' '.join('%d/%d' % key for key in sorted(resources) if key[0] in (501, 503)))
print('pictures ' + ' '.join('%d' % key[1] for key in sorted(resources) if key[0] == 578))
r = Reader(resources[(503, 1500)])
kind, count = r.take('<II')
print('templates %d ' % kind + ' '.join('0x%X/0x%X>%d' % r.take('<HHI') for _ in range(count)))
r.done()
)";

// The export dialog's templates as Win32 reads a DLGTEMPLATE: the header,
// the menu, class and title (each an ordinal or a UTF-16 string), the font
// (DS_SETFONT), then each DWORD-aligned item with its class and title.
constexpr const char* kReadTemplates = R"(
def text(data, at):
    if struct.unpack_from('<H', data, at)[0] == 0xFFFF:
        return '#%d' % struct.unpack_from('<H', data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from('<H', data, end)[0] != 0:
        end += 2
    return data[at:end].decode('utf-16-le'), end + 2
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id != 5:
        continue
    for resource in kind.directory.entries:
        entry = resource.directory.entries[0].data.struct
        data = pe.get_data(entry.OffsetToData, entry.Size)
        style, extended, count, x, y, cx, cy = struct.unpack_from('<IIHhhhh', data, 0)
        menu, at = text(data, 18)
        window_class, at = text(data, at)
        title, at = text(data, at)
        assert style & 0x40, 'no font'
        size = struct.unpack_from('<H', data, at)[0]
        font, at = text(data, at + 2)
        line = 'dialog %d %s "%s" %d' % (resource.id, 'child' if style & 0x40000000 else 'popup', font, size)
        for _ in range(count):
            at = (at + 3) & ~3
            item, _, ix, iy, icx, icy, control = struct.unpack_from('<IIhhhhH', data, at)
            item_class, at = text(data, at + 18)
            item_title, at = text(data, at)
            at += 2 + struct.unpack_from('<H', data, at)[0]
            what = 'autocheckbox' if item_class == '#128' and item & 0xF == 3 else 'control'
            line += ' | %s %d (%d, %d) %dx%d' % (what, control, ix, iy, icx, icy)
        print(line)
)";

// The plug-in file is read once for the whole suite, and the tests share the stored output without
// changing it. The set-up itself asserts nothing, so each test first checks the exit code;
// otherwise a failed Python run would look like a missing row.
struct ModularyResources : ::testing::Test {
    static void SetUpTestSuite() { result = readPlugin(kReadResources); }
    // A program run over the resources of the plug-in file, with more words after its path.
    static testing_support::HostToolResult readPlugin(const std::string& program,
                                                      std::vector<std::string> more = {}) {
        // The plug-in's path goes in front of the other words, so it is sys.argv[1] and the
        // caller's first extra word is sys.argv[2].
        more.insert(more.begin(), testing_support::hostPath(harness::HostSession::plugin(L"Modulary.dll")));
        // The loader has to come first, because the programs use the names it defines.
        return testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + program, more);
    }
    // A plain substring search. Text ending in a line break pins down the end of the row as well,
    // while text without one leaves the rest of the row open.
    static bool has(const std::string& text) { return result.output.find(text) != std::string::npos; }
    static testing_support::HostToolResult result;
};
testing_support::HostToolResult ModularyResources::result;

TEST_F(ModularyResources, TheHelpMenuActionAsTheShortcutEditorListsIt) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The path and the position are part of the menu record, while the action number, 0xB101, is
    // what ties it to the action row checked next.
    EXPECT_TRUE(has("menu 0xB101 \"Main:&Help\" 500.0\n")) << result.output;
    // The fields follow the order of the print in the program: class, action, name, area, kind,
    // enabling, interface, shown. The name and area are compared with their ampersand and spacing
    // intact.
    EXPECT_TRUE(has("action 0xB107 0xB101 \"&Configure Plug-ins...\" \"KBSCE Help menu\" 0 0x2 0x0 1\n"))
        << result.output;
}

TEST_F(ModularyResources, TheDialogClassesAndTheirViews) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Each row ends in a line break, so an interface added to or missing from one of these classes
    // fails the test, as does a change in the order of its pairs.
    for (const char* row : {"class 0xB107 parent 0xD211 0xD201>0xB106\n",
                            "class 0xB108 parent 0x63E 0xB104>0xB109 0x11A>0xB108 0x62A>0xB107 0x1003>0x1004 "
                            "0xB107>0xB116\n",
                            "class 0xB10D parent 0x63E 0x62A>0xB111 0xB105>0xB113\n"})
        EXPECT_TRUE(has(row)) << row << result.output;
    // This row is checked only up to its first pair. Because trailing blanks are stripped when the
    // row is printed, the blank at the end matches only if another pair follows.
    EXPECT_TRUE(has("class 0xB111 parent 0x63E 0x62A>0xB114 ")) << result.output;
    // The locale indexes of the views and of the string tables (1600, 1700).
    EXPECT_TRUE(has("views 501/1801 501/2001 501/2101 501/2201 503/1500 503/1600 503/1700 503/1800 503/2000 "
                    "503/2100 503/2200\n"))
        << result.output;
}

TEST_F(ModularyResources, TheRowClassesAndTheirPictures) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* row :
         {"class 0xB10B parent 0x608 0x601>0xB10B 0xB101>0xB10E 0x108>0xB112 0x656>0x71F\n",
          "class 0xB10C parent 0x601 0x108>0xB10D 0x11A>0xB10C 0x62B>0xFF0609\n",
          "class 0xB114 parent 0x6B5 0x630>0xB118\n", "class 0xB12A parent 0x629 0x644>0xB133\n",
          "class 0xB128 parent 0x0 0xE0E>0xB132 0x1003>0x1004\n"})
        EXPECT_TRUE(has(row)) << row << result.output;
    // The line is matched from its first word to its end, so an added picture fails here just as a
    // missing one does. The picture test below lists the same eight numbers.
    EXPECT_TRUE(has("pictures 1001 1002 1003 1006 1007 1008 1010 1011\n")) << result.output;
}

TEST_F(ModularyResources, EachPictureIsAPNGThatPngcheckPasses) {
    const testing_support::TempDir folder(L"modulary-pictures");
    // Writes each resource of type 578 unchanged to a file named by its number, in the folder
    // given as the extra word. Binary mode matters, since a changed byte would spoil the picture.
    const std::string program = R"(
import os
for (kind, number), data in resources.items():
    if kind == 578:
        open(os.path.join(sys.argv[2], '%d.png' % number), 'wb').write(data)
)";
    // The shared result holds only text, so a second run over the plug-in file fetches the
    // pictures' bytes.
    const auto written = readPlugin(program, {testing_support::hostPath(folder.path())});
    ASSERT_EQ(written.exitCode, 0) << written.output;
    // One run of pngcheck judges them all: it fails when any fails, and names it.
    std::vector<std::string> files;
    // The names are built from the expected numbers and not from what was written, so a picture
    // missing from the plug-in is still asked for.
    for (const int picture : {1001, 1002, 1003, 1006, 1007, 1008, 1010, 1011})
        files.push_back(testing_support::hostPath(folder.path() / (std::to_wstring(picture) + L".png")));
    const auto checked = testing_support::pngcheckAll(files);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// Two sides must agree: the index, which maps a pair of locale words to a template number, and the
// dialog templates themselves. The four numbers in the index, 1501, 1502, 1503 and 1505, are the
// four dialogs read back.
TEST_F(ModularyResources, TheExportTemplatesHoldTheirBoxWhereTheHookFindsIt) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(has("templates 5 0x1FE/0x7>1502 0x1FE/0x3>1503 0x1FE/0x11>1505 0xFFFE/0xFE>1501\n"))
        << result.output;
    // The template reader walks raw bytes. The header and each item have 18 fixed bytes before
    // their variable text, and each item starts on a multiple of four, so an item after offset 61
    // is read from 64. Skipping that rounding would misread the items that follow text of uneven
    // length.
    const auto read = readPlugin(kReadTemplates);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    // The whole output is compared, so an extra dialog or a second control fails too. Each
    // template is a child window with one automatic check box, whose control number is 1 in all
    // four; only the width and the font differ.
    EXPECT_EQ(read.output, "dialog 1501 child \"Tahoma\" 8 | autocheckbox 1 (7, 7) 90x10\n"
                           "dialog 1502 child \"Tahoma\" 8 | autocheckbox 1 (7, 7) 140x10\n"
                           "dialog 1503 child \"Tahoma\" 8 | autocheckbox 1 (7, 7) 140x10\n"
                           "dialog 1505 child \"MS UI Gothic\" 9 | autocheckbox 1 (7, 7) 90x10\n");
}

}  // namespace
