// Every plug-in the product ships, judged from outside by python3-pefile: the
// words of its version resource the host reads as the plug-in's mask, what the
// library exports, and an English text for every key its resources show.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Prints, for each plug-in file named, "plug-in <n>" (its place among the
// arguments), its exports, then the version resource's mask and the word after
// it (the sixth and seventh u32 of type 119, ID 1). Only the export and resource
// directories are parsed: pefile's full load also walks every relocation, which
// takes it seconds on a large plug-in.
const char* const kReadPlugInFiles = R"(
import struct, sys, pefile
for number, path in enumerate(sys.argv[1:]):
    print('plug-in %d' % number)
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_EXPORT'],
                                           pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_RESOURCE']])
    for symbol in sorted(pe.DIRECTORY_ENTRY_EXPORT.symbols, key=lambda symbol: symbol.ordinal):
        print('export %s @%d' % (symbol.name.decode() if symbol.name else '-', symbol.ordinal))
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != 119:
            continue
        for resource in kind.directory.entries:
            if resource.id != 1:
                continue
            entry = resource.directory.entries[0].data.struct
            data = pe.get_data(entry.OffsetToData, entry.Size)
            print('mask %d then %d' % struct.unpack_from('<II', data, 24))
)";

struct ShippedPlugIn {
    const wchar_t* file;
    std::uint32_t mask;
    // Vividoc's words are its saved-settings format, 8.4, which its schema
    // converts older workspaces to; the others carry 1 after the mask.
    std::uint32_t following;
    // The library's exports, in ordinal order; each ends with a line feed.
    const char* exports;
};

// The JVM finds Vividoc's progress and log callbacks by their exported names.
const ShippedPlugIn kShipped[] = {
    {L"Stratafold.dll", 2, 1, "export GetPlugIn @1\n"},
    {L"Modulary.dll", 2, 1, "export GetPlugIn @1\n"},
    {L"Cinegate.dll", 4, 1, "export GetPlugIn @1\n"},
    {L"Greetpane.dll", 8, 1, "export GetPlugIn @1\n"},
    {L"ScrivletLink.dll", 5, 1, "export GetPlugIn @1\n"},
    {L"Knobwell.dll", 4, 1, "export GetPlugIn @1\n"},
    {L"Vividoc.dll", 8, 4,
     "export GetPlugIn @1\n"
     "export _ZN5tolvo2bv3jni12ProgressGlue12End_CallbackEP7JNIEnv_P8_jobject@8 @2\n"
     "export _ZN5tolvo2bv3jni10LoggerGlue12Log_CallbackEP7JNIEnv_P8_jobjectS6_iP8_jstring@20 @3\n"
     "export _ZN5tolvo2bv3jni12ProgressGlue20PercentDone_CallbackEP7JNIEnv_P8_jobjecti@12 @4\n"
     "export _ZN5tolvo2bv3jni12ProgressGlue14Start_CallbackEP7JNIEnv_P8_jobject@8 @5\n"},
};

struct ReadPlugIn {
    std::string exports;
    std::string mask;
};

// What the script printed of each shipped plug-in, in kShipped's order. The
// files do not change while the program runs, so one run of the script serves
// every test.
const std::vector<ReadPlugIn>& readShipped() {
    static const std::vector<ReadPlugIn> read = [] {
        std::vector<std::string> arguments;
        for (const ShippedPlugIn& plugIn : kShipped)
            arguments.push_back(testing_support::hostPath(harness::HostSession::plugin(plugIn.file)));
        const auto result = testing_support::runPython(kReadPlugInFiles, arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        std::vector<ReadPlugIn> plugIns;
        for (size_t number = 0; number < std::size(kShipped); ++number) {
            const std::string heading = "plug-in " + std::to_string(number) + "\n";
            const auto start = result.output.find(heading);
            if (start == std::string::npos) {
                plugIns.push_back({result.output, ""});
                continue;
            }
            const auto from = start + heading.size();
            const std::string text = result.output.substr(
                from, result.output.find("plug-in " + std::to_string(number + 1) + "\n", from) - from);
            const auto mask = text.find("mask ");
            if (mask == std::string::npos)
                plugIns.push_back({text, ""});
            else
                plugIns.push_back({text.substr(0, mask), text.substr(mask)});
        }
        return plugIns;
    }();
    return read;
}

ReadPlugIn read(const ShippedPlugIn& plugIn) { return readShipped()[&plugIn - kShipped]; }

std::string nameOf(const ShippedPlugIn& plugIn) {
    const std::wstring name = plugIn.file;
    return std::string(name.begin(), name.end());
}

TEST(ShippedPlugInFiles, EachCarriesItsVersionMaskAndTheWordAfterIt) {
    for (const ShippedPlugIn& plugIn : kShipped) {
        SCOPED_TRACE(nameOf(plugIn));
        EXPECT_EQ(read(plugIn).mask,
                  "mask " + std::to_string(plugIn.mask) + " then " + std::to_string(plugIn.following) + "\n");
    }
}

// The host finds a plug-in by GetPlugIn alone; everything else it offers
// reaches the host through what GetPlugIn registers.
TEST(ShippedPlugInFiles, EachExportsWhatTheHostNeedsAndNothingElse) {
    for (const ShippedPlugIn& plugIn : kShipped) {
        SCOPED_TRACE(nameOf(plugIn));
        EXPECT_EQ(read(plugIn).exports, plugIn.exports);
    }
}

// Prints "<file>: <key>" for each "$$$/" key a plug-in's resources show (view
// texts, menus, actions, panels, tips, error tables, eve layouts among its raw
// data) that its English or language-neutral string tables lack, then
// "<file>: <n> keys". A menu path's first part names the menu and is not shown;
// a key read up to a ':' may be one that ends in it ("Event:").
const char* const kFindUntranslatedKeys = R"py(
import re, struct, subprocess, sys, pefile
KEY = re.compile(r'\$\$\$/[^"\'\n\r:=]*')
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
TEXT_BLOCK = re.compile(r'block 0x603 \(\d+ bytes\) ([0-9a-f]+)')

def keys_in(text):
    return {key.rstrip() for key in KEY.findall(text)}

def keys_of(hostres, path):
    decoded = subprocess.run([sys.executable, hostres, '--decode', path], capture_output=True,
                             text=True, check=True).stdout
    english, used, section = set(), set(), ('', '')
    for line in decoded.splitlines():
        if line and not line[0].isspace():
            words = line.split()
            section = (words[0], words[3] if words[0] == 'strings' else '')
        elif section[0] == 'strings':
            if section[1] in ('0', '1'):
                english.add(re.split(r' =(?: |$)', line.strip(), maxsplit=1)[0])
            continue
        if section[0] == 'menus':
            for menu in QUOTED.findall(line):
                used |= keys_in(menu.split(':', 1)[1] if ':' in menu else '')
            continue
        # a view block the decoder does not know is hex: a text block is a
        # count of UTF-16 units and the units
        for data in TEXT_BLOCK.findall(line):
            raw = bytes.fromhex(data)
            units = struct.unpack_from('<I', raw)[0] if len(raw) >= 4 else 0
            used |= keys_in(raw[4:4 + 2 * units].decode('utf-16-le', 'replace'))
        used |= keys_in(line)
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_RESOURCE']])
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != 596:
            continue
        for resource in kind.directory.entries:
            entry = resource.directory.entries[0].data.struct
            used |= keys_in(pe.get_data(entry.OffsetToData, entry.Size).decode('utf-8', 'replace'))
    return used, english

for path in sys.argv[2:]:
    name = re.split(r'[\\/]', path)[-1]
    used, english = keys_of(sys.argv[1], path)
    for key in sorted(used):
        if key not in english and key + ':' not in english:
            print('%s: %s' % (name, key))
    print('%s: %d keys' % (name, len(used)))
)py";

// A key no table has reads as itself: the user would see "$$$/...". The canvas
// sample's layout is judged too, since the demo shows it.
TEST(ShippedPlugInFiles, EveryKeyTheirResourcesShowHasAnEnglishText) {
    std::vector<std::string> arguments = {
        testing_support::shellQuoted(testing_support::projectSourceDir() + "/tools/hostres/hostres.py")};
    std::vector<std::wstring> files;
    for (const ShippedPlugIn& plugIn : kShipped) files.push_back(plugIn.file);
    files.push_back(L"SampleShell.dll");
    for (const std::wstring& file : files)
        arguments.push_back(testing_support::hostPath(harness::HostSession::plugin(file.c_str())));
    const auto result = testing_support::runPython(kFindUntranslatedKeys, arguments);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("$$$/"), std::string::npos) << result.output;
    // The walk reads keys: Knobwell's resources and the sample's layout have them.
    EXPECT_EQ(result.output.find("Knobwell.dll: 0 keys"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("SampleShell.dll: 0 keys"), std::string::npos) << result.output;
}

}  // namespace
