// The Buttons panel's resources read from outside: python3-pefile takes them
// out of Knobwell.dll, and a reader written from the view and panel-list byte
// layouts prints the widget tree and the registration.
#include "PlugInResourcesPython.h"
#include "harness/HostSession.h"
#include "support/Python.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kReadPanelResources = R"(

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

# A view: the root class, then blocks and child widgets; a widget's ID is the
# first field of its 0x601 block.
data = resources[(501, 1101)]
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

TEST(ButtonsPanelResources, ThePanelListAndViewCarryThePanelsWidgets) {
    const auto result = testing_support::runPython(
        std::string(knobwell_testing::kLoadPlugInResources) + kReadPanelResources,
        {testing_support::hostPath(harness::HostSession::plugin(L"Knobwell.dll"))});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "panel 0x14614 0x14601 1100 \"InteractiveSubmenu:$$$/Menu/States\" \"$$$/Panel/States\" 1518\n"
              "widget 0x14671 class 0x1461F shown 0x628\n"
              "  widget 0x14604 class 0x627 shown\n"
              "  widget 0x14602 class 0x668 shown 0x603\n"
              "  widget 0x1465E class 0x627 shown\n"
              "  widget 0x1465F class 0x14634 shown 0x636\n"
              "  widget 0x14613 class 0x627 shown\n"
              "  widget 0x14662 class 0x61C shown\n"
              "    widget 0x14666 class 0x14620 shown\n"
              "    widget 0x14667 class 0x14620 hidden\n"
              "    widget 0x14668 class 0x14620 hidden\n"
              "    widget 0x14669 class 0x14620 hidden\n"
              "  widget 0x14670 class 0x61C shown\n"
              "    widget 0x14699 class 0x1461A shown\n"
              "    widget 0x1469A class 0x1461B hidden\n"
              "    widget 0x14664 class 0x14622 shown\n");
}

}  // namespace
