// The plug-in file read from outside: python3-pefile finds every picture of
// both art types, pngcheck passes each, and PIL reads the banner's size.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GreetpaneFile, EveryPictureIsAPngThatPngcheckPasses) {
    testing_support::TempDir folder;
    const auto result = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + R"(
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
        {testing_support::hostPath(harness::HostSession::plugin(L"Greetpane.dll")), testing_support::hostPath(folder.path())});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "578 (650, 104) (324, 93)\n579 (650, 104) (324, 93)\n");
}

}  // namespace
