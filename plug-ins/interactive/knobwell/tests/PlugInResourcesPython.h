#pragma once

// The start of the python programs that judge Knobwell.dll from outside:
// python3-pefile opens the file named first on the command line and gathers
// its host resources (types from 100 up) into `resources`, keyed by (type, ID).
namespace knobwell_testing {

inline constexpr const char* kLoadPlugInResources = R"(
import struct, sys, pefile
pe = pefile.PE(sys.argv[1])
resources = {}
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id is None or kind.id < 100:
        continue
    for resource in kind.directory.entries:
        for language in resource.directory.entries:
            resources[(kind.id, resource.id)] = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
)";

}  // namespace knobwell_testing
