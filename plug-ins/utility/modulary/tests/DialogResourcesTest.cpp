// The menu action's resources and the dialogs' classes and views as python's
// pefile reads them from the plug-in file, compared with the values the
// host's menus and dialog manager expect.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
)";

struct ModularyResources : ::testing::Test {
    static void SetUpTestSuite() {
        result = testing_support::runPython(
            std::string(testing_support::kLoadPlugInResources) + kReadResources,
            {testing_support::hostPath(harness::HostSession::plugin(L"Modulary.dll"))});
    }
    static bool has(const std::string& text) { return result.output.find(text) != std::string::npos; }
    static testing_support::HostToolResult result;
};
testing_support::HostToolResult ModularyResources::result;

TEST_F(ModularyResources, TheHelpMenuActionAsTheShortcutEditorListsIt) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(has("menu 0xB101 \"Main:&Help\" 500.0\n")) << result.output;
    EXPECT_TRUE(has("action 0xB107 0xB101 \"&Configure Plug-ins...\" \"KBSCE Help menu\" 0 0x2 0x0 1\n"))
        << result.output;
}

TEST_F(ModularyResources, TheDialogClassesAndTheirViews) {
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* row : {"class 0xB107 parent 0xD211 0xD201>0xB106\n",
                            "class 0xB108 parent 0x63E 0xB104>0xB109 0x11A>0xB108 0x62A>0xB107 0x1003>0x1004 "
                            "0xB107>0xB116\n",
                            "class 0xB10B parent 0x627 0xB101>0xB10E\n",
                            "class 0xB10D parent 0x63E 0x62A>0xB111 0xB105>0xB113\n"})
        EXPECT_TRUE(has(row)) << row << result.output;
    EXPECT_TRUE(has("class 0xB111 parent 0x63E 0x62A>0xB114 ")) << result.output;
    // The locale indexes of the views and of the string tables (1600, 1700).
    EXPECT_TRUE(has("views 501/1801 501/2101 501/2201 503/1600 503/1700 503/1800 503/2100 503/2200\n")) << result.output;
}

}  // namespace
