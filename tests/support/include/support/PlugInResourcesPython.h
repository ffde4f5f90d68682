#pragma once

// The start of the python programs that read a plug-in file from outside,
// written from the resources' byte layouts rather than through our own
// resource tool: python3-pefile opens the file named first on the command line
// (`pe`) and gathers its host resources (types from 100 up) into `resources`,
// keyed by (type, ID); a `Reader` walks one resource's bytes. Of the file's
// directories it parses only the exports, imports and resources the programs
// read: pefile's full parse of every directory (relocations, debug data) took a
// second for a 9 MB plug-in, a tenth of that for these.
namespace testing_support {

inline constexpr const char* kLoadPlugInResources = R"(
import struct, sys, pefile
pe = pefile.PE(sys.argv[1], fast_load=True)
pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY[name] for name in (
    'IMAGE_DIRECTORY_ENTRY_EXPORT', 'IMAGE_DIRECTORY_ENTRY_IMPORT', 'IMAGE_DIRECTORY_ENTRY_RESOURCE')])
resources = {}
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id is None or kind.id < 100:
        continue
    for resource in kind.directory.entries:
        for language in resource.directory.entries:
            resources[(kind.id, resource.id)] = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)

class Reader:
    def __init__(self, data): self.data, self.at = data, 0
    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]
    def text(self, length):
        value = self.data[self.at:self.at + length].decode()
        self.at += length
        return value
    def string(self):
        assert self.take('<I') == 1
        return self.text(self.take('<H'))
    def done(self): assert self.at == len(self.data), 'trailing bytes'
)";

}  // namespace testing_support
