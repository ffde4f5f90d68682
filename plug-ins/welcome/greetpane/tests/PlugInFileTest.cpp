// The plug-in file read from outside: python3-pefile finds every picture of
// both art types, pngcheck passes each, and PIL reads the banner's size; the
// dialog's view, chosen for every locale, holds the widgets at their places.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shared loader script runs first and leaves a resources table keyed by type and ID, which the
// script here goes through. The IDs found are compared with the wanted list as a whole, so an
// extra picture fails as surely as a missing one.
TEST(GreetpaneFile, EveryPictureIsAPngThatPngcheckPasses) {
    // pngcheck is given a path, so the script writes each picture here under its type and ID, such
    // as 578-1051.png. The folder is removed when the test ends.
    testing_support::TempDir folder;
    const auto result =
        testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + R"(
import io, os, subprocess
from PIL import Image
wanted = [1051, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1064, 1065, 1066, 1067, 1105, 1106, 1108]
for kind in (578, 579):
    found = sorted(i for (t, i) in resources if t == kind)
    assert found == wanted, (kind, found)
    for number in found:
        path = os.path.join(sys.argv[2], '%d-%d.png' % (kind, number))
        with open(path, 'wb') as f:
            f.write(resources[(kind, number)])
        check = subprocess.run(['pngcheck', '-q', path], capture_output=True, text=True)
        assert check.returncode == 0, (path, check.stdout, check.stderr)
for kind in (578, 579):
    print(kind, Image.open(io.BytesIO(resources[(kind, 1051)])).size, Image.open(io.BytesIO(resources[(kind, 1067)])).size)
)",
                                   {testing_support::hostPath(harness::HostSession::plugin(L"Greetpane.dll")),
                                    testing_support::hostPath(folder.path())});
    // A failed assert in the script ends Python with a non-zero exit code, and its message is in
    // the output shown here. The sizes below mean something only after that.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Pictures 1051 and 1067 must have the same size under both types: 650 by 104 and 324 by 93.
    EXPECT_EQ(result.output, "578 (650, 104) (324, 93)\n579 (650, 104) (324, 93)\n");
}

// Each widget of the view chosen for any locale: its depth, class, ID and
// frame in the dialog's coordinates (frames are kept in their parent's).
constexpr const char* kListDialogWidgets = R"(
index = Reader(resources[(503, 1000)])
indexed, count = index.take('<II')
assert indexed == 501, indexed
chosen = [index.take('<HHI') for _ in range(count)]
view = Reader(resources[(501, [e[2] for e in chosen if e[0] == 0xFFFE][0])])
origins = {0: (0, 0)}
depth, kind = 0, view.take('<I')
while view.at < len(view.data):
    mark = view.take('<H')
    if mark == 0x5757:
        depth, kind = view.take('<HI')
        continue
    interface, size = view.take('<II')
    block = Reader(view.data[view.at:view.at + size])
    view.at += size
    if interface != 0x601:
        continue
    widget = block.take('<i')
    left, top, right, bottom = block.take('<dddd')
    x, y = origins[depth]
    origins[depth + 1] = (x + left, y + top)
    print(depth, hex(kind), hex(widget), int(x + left), int(y + top), int(x + right), int(y + bottom))
)";

// The script takes the view's ID from index 1000 of type 503, using the first entry marked 0xFFFE,
// then walks that view. A 0x5757 mark starts a widget and gives its depth and class; the top
// widget has no mark and takes its class from the first four bytes. Of the data blocks that
// follow, only 0x601 is read, for the widget's ID and frame, and the others are skipped by their
// size.
TEST(GreetpaneFile, TheDialogsViewHoldsItsWidgetsAtTheirPlaces) {
    const auto result = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + kListDialogWidgets,
        {testing_support::hostPath(harness::HostSession::plugin(L"Greetpane.dll"))});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Each line gives depth, class, ID, left, top, right and bottom, in the order the view stores
    // its widgets, so a changed order fails too. Frames are added to the parent's origin: 0x1a514
    // is stored at 20, 18 in panel 0x1a50c, which lies at 0, 104, and so prints as 20 122. When a
    // widget is moved in the view, its line here has to follow, and so do those of its children.
    EXPECT_EQ(result.output, "0 0x1a500 0x1a500 0 0 650 480\n"
                             "1 0x1a504 0x1a501 0 0 650 104\n"
                             "1 0x1a506 0x1a50c 0 104 650 362\n"
                             "2 0x601 0x1a510 324 114 325 352\n"
                             "2 0x1a507 0x1a514 20 122 300 142\n"
                             "2 0x1a507 0x1a515 345 122 630 142\n"
                             "2 0x1a504 0x1a505 345 142 575 162\n"
                             "2 0x1a504 0x1a517 345 162 575 182\n"
                             "2 0x1a504 0x1a518 345 182 575 202\n"
                             "2 0x1a504 0x1a506 345 202 575 222\n"
                             "2 0x1a507 0x1a516 345 242 630 262\n"
                             "2 0x1a504 0x1a51c 345 262 575 282\n"
                             "2 0x1a504 0x1a53f 345 282 575 302\n"
                             "2 0x1a504 0x1a540 345 302 575 322\n"
                             "2 0x1a504 0x1a541 345 322 575 342\n"
                             "1 0x1a506 0x1a50d 0 362 324 456\n"
                             "2 0x1a504 0x1a519 20 376 250 398\n"
                             "2 0x1a504 0x1a542 20 398 250 420\n"
                             "2 0x1a504 0x1a51a 20 420 250 442\n"
                             "1 0x1a506 0x1a50f 324 362 650 456\n"
                             "1 0x1645e 0x1a53d 326 363 650 456\n"
                             "1 0x601 0x1a511 0 362 650 363\n"
                             "1 0x601 0x1a512 0 456 650 457\n"
                             "1 0x601 0x1a53e 324 362 325 456\n"
                             "1 0x1a506 0x1a50e 0 457 650 480\n"
                             "2 0x1a504 0x1a508 20 461 300 481\n"
                             "1 0x602 0x602 495 353 590 373\n");
}

}  // namespace
