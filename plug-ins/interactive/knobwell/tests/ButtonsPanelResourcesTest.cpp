// The Buttons panel's resources read from outside: python3-pefile takes them
// out of Knobwell.dll, and a reader written from the view and panel-list byte
// layouts prints the widget tree and the registration.
#include "support/PlugInResourcesPython.h"
#include "harness/HostSession.h"
#include "support/Python.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs after kLoadPlugInResources, which has to supply struct and resources, keyed by type and
// number. Resource (502, 128) is a 32-bit count and then packed records: three 32-bit numbers, two
// strings, a 32-bit icon number. A string is a 32-bit 1, a 16-bit byte length and the bytes, so
// the 16 characters of "$$$/Panel/States" take 22 bytes, and host_string returns the offset behind
// them for the next read. The last assert fails if the records end before or beyond the data.
const char* const kReadPanelList = R"(

def host_string(data, at):
    assert struct.unpack_from('<I', data, at)[0] == 1
    length = struct.unpack_from('<H', data, at + 4)[0]
    return data[at + 6:at + 6 + length].decode(), at + 6 + length

data = resources[(502, 128)]
count, at = struct.unpack_from('<I', data, 0)[0], 4
for _ in range(count):
    panel, plugin, view = struct.unpack_from('<III', data, at)
    menu, at = host_string(data, at + 12)
    title, at = host_string(data, at)
    icon = struct.unpack_from('<I', data, at)[0]; at += 4
    print('panel 0x%X 0x%X %d "%s" "%s" %d' % (panel, plugin, view, menu, title, icon))
assert at == len(data)
)";

// Prints each view named on the command line after the file: the root class,
// then blocks and child widgets; a widget's ID is the first field of its 0x601
// block.
const char* const kPrintViews = R"(
for view in sys.argv[2:]:
  data = resources[(501, int(view))]
  widgets = [[0, struct.unpack_from('<I', data, 0)[0], None, []]]
  at = 4
  while at < len(data):
      mark = struct.unpack_from('<H', data, at)[0]
      if mark == 0x3333:
          interface, size = struct.unpack_from('<II', data, at + 2)
          block = data[at + 10:at + 10 + size]
          if interface == 0x601:
              widgets[-1][2] = struct.unpack_from('<i', block, 0)[0]
              widgets[-1][3].append('shown' if struct.unpack_from('<H', block, 36)[0] else 'hidden')
          else:
              widgets[-1][3].append('0x%X' % interface)
          at += 10 + size
      elif mark == 0x5757:
          depth, cls = struct.unpack_from('<HI', data, at + 2)
          assert depth <= widgets[-1][0] + 1
          widgets.append([depth, cls, None, []])
          at += 8
      else:
          raise SystemExit('bad mark at %d' % at)
  for depth, cls, widget, blocks in widgets:
      print('%swidget 0x%X class 0x%X %s' % ('  ' * depth, widget, cls, ' '.join(blocks)))
)";

// Compares the whole printout, so a widget added, moved, reordered, or shown where it was hidden
// changes the result, and the expected text has to change with it. The registration names view
// 1100, while the tree is read from view 1101.
TEST(ButtonsPanelResources, ThePanelListAndViewCarryThePanelsWidgets) {
    // The pieces run as one script, the loader first because the other two use its names. The file
    // is argv[1], so the views to print begin at argv[2].
    const auto result = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + kReadPanelList + kPrintViews,
        {testing_support::hostPath(harness::HostSession::plugin(L"Knobwell.dll")), "1101"});
    // A failed assert or an unknown mark ends the script with a non-zero code; stopping here
    // reports that instead of a confusing difference in half a printout.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Two spaces of indent stand for one level of depth. The root has no mark of its own: its
    // class fills the first four bytes and its blocks follow. "shown" or "hidden" comes from the
    // 16-bit field at offset 36 of the 0x601 block, and the other blocks are listed by number in
    // stored order. Of the four state lists under 0x14662 only the first starts shown, and of the
    // two convert buttons only 0x14699, which fits a panel at level 0 with nothing selected.
    EXPECT_EQ(result.output,
              "panel 0x14614 0x14601 1100 \"InteractiveSubmenu:$$$/Menu/States\" \"$$$/Panel/States\" 1518\n"
              "widget 0x14671 class 0x1461F shown 0x617 0x628\n"
              "  widget 0x14604 class 0x60B shown 0x603\n"
              "  widget 0x14602 class 0x668 shown 0x603\n"
              "  widget 0x1465E class 0x60B shown 0x603\n"
              "  widget 0x1465F class 0x14634 shown 0x636\n"
              "  widget 0x14690 class 0x60B shown 0x603\n"
              "  widget 0x15913 class 0x1465D shown 0x68B\n"
              "  widget 0x15904 class 0x1465E shown\n"
              "  widget 0x15906 class 0x61D shown\n"
              "    widget 0x15905 class 0x15905 shown\n"
              "  widget 0x1590F class 0x61C shown\n"
              "    widget 0x1591B class 0x15912 shown 0x607\n"
              "  widget 0x14613 class 0x60B shown 0x603\n"
              "  widget 0x14662 class 0x61C shown\n"
              "    widget 0x14666 class 0x14620 shown 0x630\n"
              "    widget 0x14667 class 0x14620 hidden 0x630\n"
              "    widget 0x14668 class 0x14620 hidden 0x630\n"
              "    widget 0x14669 class 0x14620 hidden 0x630\n"
              "  widget 0x14670 class 0x61C shown\n"
              "    widget 0x14699 class 0x1461A shown\n"
              "    widget 0x1469A class 0x1461B hidden\n"
              "    widget 0x14664 class 0x14622 shown\n");
}

// Every locale gets view 5851: the dialog with its title, the thumbnail sizes
// group, the cluster of four radio buttons with their pictures, OK and Cancel.
TEST(ButtonsPanelResources, TheOptionsDialogsViewCarriesItsWidgets) {
    // The locale resource is a 32-bit type and a 32-bit count, then entries of eight bytes: two
    // 16-bit numbers and the 32-bit number of the view to use. The std::string around the loader
    // makes each + join text; two bare literals or pointers could not be added.
    const auto result = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + R"(
data = resources[(503, 5850)]
kind, count = struct.unpack_from('<II', data, 0)
print('locale 5850 type %d' % kind, *['0x%X 0x%X %d' % struct.unpack_from('<HHI', data, 8 + 8 * i) for i in range(count)])
)" + kPrintViews,
        {testing_support::hostPath(harness::HostSession::plugin(L"Knobwell.dll")), "5851"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The single entry leads to 5851, and type 501 is the one kPrintViews looks views up under, so
    // the first line ties the locale table to the tree below it. Order matters among the children
    // of 0x14685: each 0x627 widget follows its 0x609 button, and the first button, 0x14686, has
    // none.
    EXPECT_EQ(result.output, "locale 5850 type 501 0xFFFE 0xFE 5851\n"
                             "widget 0x14682 class 0x14646 shown 0x603\n"
                             "  widget 0x14683 class 0x616 shown\n"
                             "    widget 0x14684 class 0x688 shown\n"
                             "    widget 0x14685 class 0x64E shown\n"
                             "      widget 0x14686 class 0x609 shown 0x62B\n"
                             "      widget 0x14687 class 0x609 shown 0x62B\n"
                             "      widget 0x1468A class 0x627 shown\n"
                             "      widget 0x14688 class 0x609 shown 0x62B\n"
                             "      widget 0x1468B class 0x627 shown\n"
                             "      widget 0x14689 class 0x609 shown 0x62B\n"
                             "      widget 0x1468C class 0x627 shown\n"
                             "  widget 0x602 class 0x607 shown\n"
                             "  widget 0x603 class 0x634 shown\n");
}

// The action data panels' views: each root tells the kind of action it shows
// in its integer data (0x1002); the Sound panel holds its two labelled
// drop-downs.
TEST(ButtonsPanelResources, EachDataPanelsRootTellsItsKind) {
    // Only the root's blocks are scanned: the loop ends at the first mark other than 0x3333, which
    // is where the first child begins. A block's content starts 10 bytes in, after the 16-bit mark
    // and two 32-bit numbers. Without a 0x1002 block kind stays None, which %X cannot format, so
    // the script fails rather than printing a wrong kind.
    const auto result = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + R"(
for view in (5201, 3801, 3701):
    data = resources[(501, view)]
    at, kind = 4, None
    while at < len(data) and struct.unpack_from('<H', data, at)[0] == 0x3333:
        interface, size = struct.unpack_from('<II', data, at + 2)
        if interface == 0x1002:
            assert size == 4
            kind = struct.unpack_from('<i', data, at + 10)[0]
        at += 10 + size
    print(view, 'class 0x%X kind 0x%X' % (struct.unpack_from('<I', data, 0)[0], kind))
)" + kPrintViews,
        {testing_support::hostPath(harness::HostSession::plugin(L"Knobwell.dll")), "5201"});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The three roots are checked for class and kind, but only view 5201 is passed as an argument
    // and so printed as a tree.
    EXPECT_EQ(result.output, "5201 class 0x1591E kind 0x1561B\n"
                             "3801 class 0x15964 kind 0x1560D\n"
                             "3701 class 0x1595A kind 0x1560C\n"
                             "widget 0x1592D class 0x1591E shown 0x1002\n"
                             "  widget 0x1592E class 0x60B shown 0x603\n"
                             "  widget 0x1592B class 0x60B shown 0x603\n"
                             "  widget 0x15921 class 0x6F1 shown\n"
                             "    widget 0x1592F class 0x15920 shown 0x636\n"
                             "    widget 0x1592C class 0x1591F shown 0x636\n");
}

// The panel's icon and its buttons' pictures are PNGs that PIL reads, each
// with something drawn on a clear ground.
TEST(ButtonsPanelResources, TheIconsArePicturesWithSomethingDrawn) {
    // The alpha test wants at least one fully opaque pixel but not all of them: in a 16x16
    // picture, 1 to 255 of its 256 pixels. An empty picture, a filled square, or one drawn only in
    // half-transparent pixels prints False. alpha[0] is the top left pixel, which has to be fully
    // clear.
    const auto result = testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + R"(
import io
from PIL import Image
for number in (1518, 1520, 1522, 1525, 1527):
    image = Image.open(io.BytesIO(resources[(579, number)]))
    kind = image.format
    alpha = [a for (_, _, _, a) in image.convert('RGBA').getdata()]
    print(number, kind, '%dx%d' % image.size, 0 < alpha.count(255) < len(alpha), alpha[0])
)",
        {testing_support::hostPath(harness::HostSession::plugin(L"Knobwell.dll"))});
    // PIL decodes pixels only when they are needed, so a PNG with a good header but cut-off data
    // fails at convert, and shows up here as a non-zero exit code.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // 1518 is the icon number that the panel list registers, and the only picture of 18x18 here.
    EXPECT_EQ(result.output, "1518 PNG 18x18 True 0\n"
                             "1520 PNG 16x16 True 0\n"
                             "1522 PNG 16x16 True 0\n"
                             "1525 PNG 16x16 True 0\n"
                             "1527 PNG 16x16 True 0\n");
}

}  // namespace
