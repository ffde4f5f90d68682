#include "AbcInfo.h"
#include "support/Python.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_runtime_testing;
using testing_support::shellQuoted;

// pefile reads the class code back out of the plug-in: 596/100 is the stop-only
// unit and 596/110 the runtime, byte for byte as the build made them.
TEST(ClassCodeResources, PluginCarriesBothUnitsAsBuilt) {
    const char* program = R"(
import sys, pefile
dll, stop_only, runtime = sys.argv[1:4]
pe = pefile.PE(dll)
found = {}
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id != 596:
        continue
    for entry in kind.directory.entries:
        for language in entry.directory.entries:
            data = language.data.struct
            found[entry.id] = pe.get_data(data.OffsetToData, data.Size)
expected = {100: open(stop_only, 'rb').read(), 110: open(runtime, 'rb').read()}
for resource_id, data in expected.items():
    if found.get(resource_id) != data:
        print('596/%d differs from the built unit' % resource_id)
        sys.exit(1)
print('ok')
)";
    const auto result = testing_support::runPython(
        program, {shellQuoted(VIVIDOC_DLL), shellQuoted(stopOnlyUnitPath()), shellQuoted(runtimeUnitPath())});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("ok"), std::string::npos) << result.output;
}

}  // namespace
