#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path canvasModule() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TamselCanvas.dll";
}

// python3-pefile takes the chooser's four flyout pictures out of the canvas
// library and pngcheck accepts each. pefile parses only the library's resource
// directory: its full parse of the 140 MB library (debug information, relocations)
// took half a minute.
TEST(FlyoutPictures, AreValidPngResourcesOfTheCanvasLibrary) {
    testing_support::TempDir temp(L"flyout");
    const auto extracted = testing_support::runPython(R"(
import os, sys, pefile
pe = pefile.PE(sys.argv[1], fast_load=True)
pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_RESOURCE']])
wanted = {'KW4_FLYOUT', 'KW4_FLYOUT_OVER', 'KW4_FLYOUT_D', 'KW4_FLYOUT_OVER_D'}
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.name is None or str(kind.name).upper() != 'PNG':
        continue
    for item in kind.directory.entries:
        name = str(item.name).upper() if item.name is not None else ''
        if name in wanted:
            data = item.directory.entries[0].data.struct
            with open(os.path.join(sys.argv[2], name + '.png'), 'wb') as out:
                out.write(pe.get_data(data.OffsetToData, data.Size))
            wanted.discard(name)
if wanted:
    sys.exit('missing: ' + ' '.join(sorted(wanted)))
)",
                                                      {testing_support::hostPath(canvasModule()),
                                                       testing_support::hostPath(temp.path())});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
    // One run of pngcheck judges the four: it fails when any fails, and names it.
    std::vector<std::string> files;
    for (const wchar_t* name : {L"KW4_FLYOUT", L"KW4_FLYOUT_OVER", L"KW4_FLYOUT_D", L"KW4_FLYOUT_OVER_D"})
        files.push_back(testing_support::hostPath(temp / (std::wstring(name) + L".png")));
    const auto checked = testing_support::pngcheckAll(files);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

}  // namespace
