// Cinegate.dll read from outside: python3-pefile finds its export and host
// resources, whose bytes are decoded from their documented layouts.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the built plug-in with a Python script and compares everything the script prints with one
// expected text. The script is the text of kLoadPlugInResources followed by this one, which uses
// the names pe, resources and struct that the first part has to define. It prints the export, the
// version words, the implementation list, the class records and the error table, in that order.
// Its own asserts end the run with a failing exit code when a layout does not fit.
const char* const kReadPlugInFile = R"(
for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols:
    print('export @%d %s' % (symbol.ordinal, symbol.name.decode()))
version = resources[(119, 1)]
print('version ' + ' '.join('0x%X' % w for w in struct.unpack_from('<11I', version)))
data = resources[(518, 128)]
assert struct.unpack_from('<I', data)[0] == 0x103
count = struct.unpack_from('<I', data, 4)[0]
print('implementations ' + ' '.join('0x%X' % v for v in struct.unpack_from('<%dI' % count, data, 8)))
data, at = resources[(529, 1)], 4
for _ in range(struct.unpack_from('<I', data)[0]):
    kind, cls, parent, count = struct.unpack_from('<HIII', data, at); at += 14
    pairs = struct.unpack_from('<%dI' % (2 * count), data, at); at += 8 * count
    print('class %d 0x%X 0x%X ' % (kind, cls, parent) + ' '.join('0x%X>0x%X' % pairs[i:i + 2] for i in range(0, len(pairs), 2)))
data, at = resources[(107, 200)], 2
for _ in range(struct.unpack_from('<H', data)[0]):
    code, length = struct.unpack_from('<IB', data, at); at += 5
    print('error 0x%X %s' % (code, data[at:at + length].decode())); at += length
assert at == len(data)
)";

// The script walks each resource by hand. The < in its formats means little-endian without
// padding, so a class head <HIII takes 2 + 3 * 4 = 14 bytes and each pair after it 8. An error
// entry takes 5 bytes plus its text, 19 for QTMLFatalError. After the last entry the position must
// equal the resource's length, so a wrong count or length cannot pass unnoticed.
TEST(CinegateFile, ExportsGetPlugInAndCarriesItsIdentityClassesAndErrorTable) {
    // The loader comes first because the reading part uses its names.
    const auto result = testing_support::runPython(
        std::string(testing_support::kLoadPlugInResources) + kReadPlugInFile, {testing_support::hostPath(harness::HostSession::plugin(L"Cinegate.dll"))});
    // Stops here when the script failed, and shows Python's own message in place of a long text
    // difference.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The order of the lines counts as well as their content. A class line gives kind, class and
    // parent and then its pairs, so the second class line has two pairs. Adding an interface, a
    // class or an error to the plug-in's resources means changing this text with it.
    const std::string expected = "export @1 GetPlugIn\n"
                                 "version 0x0 0x14A01 0x6 0x0 0x6 0x0 0x4 0x1 0x2 0x101 0x102\n"
                                 "implementations 0x14A01 0x14A02\n"
                                 "class 1 0x14A02 0x0 0x17602>0x14A02\n"
                                 "class 1 0x14A01 0x0 0x14B>0x14A01 0x124>0x189\n"
                                 "error 0x14A01 QTPortLostConnection\n"
                                 "error 0x14A02 UnspecifiedQTError\n"
                                 "error 0x14A03 UnspecifiedQTError\n"
                                 "error 0x14A04 UnspecifiedQTError\n"
                                 "error 0x14A05 MissingQTComponent\n"
                                 "error 0x14A06 QTNotInitialized\n"
                                 "error 0x14A07 UnspecifiedQTDownloadError\n"
                                 "error 0x14A08 UnspecifiedQTError\n"
                                 "error 0x14A09 QTPortLostConnection\n"
                                 "error 0x14A0A QTPortLostConnection\n"
                                 "error 0x14A0B QTPortLostConnection\n"
                                 "error 0x14A0C QTPortLostConnection\n"
                                 "error 0x14A0D QTPortLostConnection\n"
                                 "error 0x14A0E QTPortLostConnection\n"
                                 "error 0x14A0F QTPortLostConnection\n"
                                 "error 0x14A10 URLsToMPEGsRequireQT6\n"
                                 "error 0x14A11 QTNotInstalledOrWrongVersion\n"
                                 "error 0x14A12 QTPortLostConnection\n"
                                 "error 0x14A13 QTNotInstalledOrWrongVersion\n"
                                 "error 0x14A14 QTMLFatalError\n"
                                 "error 0x14A15 CinegateIsDisabledDueToFatalError\n"
                                 "error 0x14A16 UnspecifiedQTError\n"
                                 "error 0x14A17 UnspecifiedQTError\n";
    // One comparison of the whole text, so an extra entry fails the test just as a missing or
    // changed one does.
    EXPECT_EQ(result.output, expected);
}

}  // namespace
