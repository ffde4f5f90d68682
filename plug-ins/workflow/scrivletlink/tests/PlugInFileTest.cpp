// ScrivletLink.dll judged from outside: python3-pefile reads its export and its
// host resources from their byte layouts; the nine status icons are written
// out, checked by pngcheck and measured by PIL; the alert texts' line breaks
// are counted in their bytes.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/PlugInResourcesPython.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using harness::HostSession;

// Reads the plug-in file without starting the host and prints each finding as a line of text. The
// script runs once for the suite, its output stays in a static result, and the tests below only
// search that text, so a changed print format must be changed in the expected strings too. The
// script needs the resource-loading preamble in front of it, which supplies pe, resources and
// Reader. Its take gives a bare number for a one-value format, hence the tuple around a single
// version code. Both string tables merge into one dictionary, where a key in 1101 replaces the
// same key in 1001.
const char* const kReadPlugInFile = R"(
import io, os, subprocess, tempfile
from PIL import Image
for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols:
    print('export @%d %s' % (symbol.ordinal, symbol.name.decode()))
r = Reader(resources[(119, 1)])
zero, plugin, a, b, c, d, mask, one, count = r.take('<9I')
codes = r.take('<%dI' % count) if count > 1 else (r.take('<I'),)
print('version 0x%X mask %d codes %s' % (plugin, mask, ' '.join('0x%X' % code for code in codes)))
r = Reader(resources[(521, 1)])
assert r.take('<H') == 0xFFFE
for _ in range(r.take('<I')):
    plugin = r.take('<I'); name = r.string(); print('depends 0x%X "%s" %d.%d' % ((plugin, name) + r.take('<II')))
r.done()
r = Reader(resources[(527, 1)])
print('aliases ' + ' '.join('0x%X>0x%X' % r.take('<II') for _ in range(r.take('<I')))); r.done()
r = Reader(resources[(518, 128)])
assert r.take('<I') == 0x103
print('implementations ' + ' '.join('0x%X' % r.take('<I') for _ in range(r.take('<I')))); r.done()
r = Reader(resources[(520, 1)])
print('adornment list 0x%X %d 0x%X' % r.take('<III')); r.done()
texts = {}
for table in (1001, 1101):
    r = Reader(resources[(504, table)])
    language, second, count = r.take('<III')
    entries = dict((r.string(), r.string()) for _ in range(count)); r.done()
    print('strings %d language %d second %d entries %d' % (table, language, second, len(entries)))
    texts.update(entries)
for key in ('ScrivletTipLockedOutOfDateLong', 'ScrivletTipCheckedOutByYouElsewhere', 'Submit Story', 'Managed'):
    print('text "%s" "%s"' % (key, texts[key]))
for key in sorted(key for key in texts if key.startswith('ScrivletAlert')):
    raw = texts[key].encode()
    print('alert %s LF %d backslashes %d' % (key, raw.count(0x0A), raw.count(ord('\\'))))
print('alert text "%s"' % texts['ScrivletAlertPermissionDeniedLong'].replace('\n', '<LF>'))
folder = tempfile.mkdtemp()
for icon in range(1000, 1009):
    data = resources[(578, icon)]
    path = os.path.join(folder, '%d.png' % icon)
    with open(path, 'wb') as f: f.write(data)
    check = subprocess.run(['pngcheck', '-q', path], capture_output=True, text=True)
    image = Image.open(io.BytesIO(data)); image.load()
    print('icon %d %dx%d pngcheck %d' % ((icon,) + image.size + (check.returncode,)))
)";

struct ScrivletLinkFile : ::testing::Test {
    // Nothing is asserted here: a script that fails leaves its exit code in result, and expectRun
    // reports it in each test.
    static void SetUpTestSuite() {
        // The preamble must come first, since the script's opening loop already uses pe. The DLL's
        // path reaches Python as its first argument.
        result = testing_support::runPython(std::string(testing_support::kLoadPlugInResources) + kReadPlugInFile,
                                            {testing_support::hostPath(HostSession::plugin(L"ScrivletLink.dll"))});
    }
    // Looks for one unbroken piece of output, so a run of several lines also checks that they
    // follow each other in that order. The ASSERT leaves only this helper, and the calling test
    // goes on to its next expectation.
    static void expectRun(const char* run) {
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(run), std::string::npos) << run << "\nin\n" << result.output;
    }
    static testing_support::HostToolResult result;
};
testing_support::HostToolResult ScrivletLinkFile::result;

TEST_F(ScrivletLinkFile, IdentityDependenciesAndImplementations) {
    expectRun("export @1 GetPlugIn\n");
    expectRun("version 0x18F01 mask 5 codes 0x101 0x102\n");
    // The two dependencies stand in one run, so the bridge must be listed directly before the user
    // name.
    expectRun("depends 0x18E01 \"Scrivlet Bridge\" 6.0\ndepends 0x18301 \"Username\" 6.0\n");
    // The opening word and the closing line feed pin both ends of the list: one alias more or less
    // breaks the match.
    expectRun("aliases 0x18F03>0x100B 0x18F04>0x100B 0x18F05>0x100B 0x18F06>0x100B 0x18F13>0x100B 0x18F14>0x100B\n");
    // The IDs skipped here, 0x18F03 to 0x18F06, 0x18F13 and 0x18F14, are exactly the ones in the
    // alias list above. PlugInShellTest.cpp expects the same twenty to be registered, so a new
    // implementation goes into both lists.
    expectRun("implementations 0x18F01 0x18F02 0x18F07 0x18F08 0x18F09 0x18F0A 0x18F0B 0x18F0C 0x18F0D 0x18F0E "
              "0x18F0F 0x18F10 0x18F11 0x18F12 0x18F15 0x18F16 0x18F17 0x18F18 0x18F19 0x18F1A\n");
    // The adornment named here is 0x18F03, an aliased ID and not one from the implementation list.
    expectRun("adornment list 0x101 1 0x18F03\n");
}

TEST_F(ScrivletLinkFile, EnglishTipsAndTheTableOfEveryLocale) {
    // This run stops before the entry count, so English texts can be added without changing the
    // test. The next one includes its count and line feed and allows exactly one entry.
    expectRun("strings 1001 language 1 second 312");
    expectRun("strings 1101 language 0 second 0 entries 1\n");
    // The doubled quotes at the start are the script's own quote followed by the one in the text
    // around ^1.
    expectRun("text \"ScrivletTipLockedOutOfDateLong\" "
              "\"\"^1\" is in use by \"^2\" in ^3 from document \"^4\" and out of date.\"\n");
    expectRun("text \"ScrivletTipCheckedOutByYouElsewhere\" \"You are currently editing \"^1\" in another frame.\"\n");
    // Key and text differ here, so this shows that the table's text is read and not the key echoed
    // back.
    expectRun("text \"Submit Story\" \"Check &In\"\n");
    expectRun("text \"Managed\" \"Managed\"\n");
}

// Where the alert texts break a line, the table holds a line feed byte, not
// the two characters a source file writes for it.
TEST_F(ScrivletLinkFile, AlertTextsBreakLinesWithLineFeeds) {
    // The space after the key matters: without it ScrivletAlertSubmitOverride would also match the
    // line of ScrivletAlertSubmitOverrideLong.
    for (const char* key :
         {"ScrivletAlertEditInPlaceOutOfDate", "ScrivletAlertEditInPlaceOverride", "ScrivletAlertEditInPlaceOverrideLong",
          "ScrivletAlertExportUpdated", "ScrivletAlertPermissionDenied", "ScrivletAlertPermissionDeniedLong",
          "ScrivletAlertRevertNotCheckedOut", "ScrivletAlertRevertUpdated", "ScrivletAlertSubmitNotCheckedOut",
          "ScrivletAlertSubmitOverride", "ScrivletAlertSubmitOverrideLong", "ScrivletAlertSubmitUpdated",
          "ScrivletAlertUnembedSave"})
        expectRun((std::string("alert ") + key + " LF 2 backslashes 0\n").c_str());
    expectRun("alert ScrivletAlertUnableToLockStory LF 0 backslashes 0\n");
    expectRun("alert ScrivletAlertUnableToUnlockStory LF 0 backslashes 0\n");
    // The script prints each line feed as <LF> to keep the text on one line. The two in a row make
    // the blank line between the sentences and are the LF 2 counted for this key above.
    expectRun("alert text \"\"^1\" is already open by \"^2\" in ^3 from document \"^4\".<LF><LF>"
              "You don't have permission to change the file.\"\n");
}

TEST_F(ScrivletLinkFile, NineStatusIconsArePNGsOfTheirSizes) {
    // One run covers all nine, so order and completeness are checked along with the sizes. The
    // script also loads each image's pixels, so data that PIL cannot decode ends it with an error.
    // LockAdornmentTest.cpp relies on these heights: half of 18 is 9 and half of 16 is 8, the one
    // pixel by which it expects the icons to differ.
    expectRun("icon 1000 16x16 pngcheck 0\n"
              "icon 1001 24x18 pngcheck 0\n"
              "icon 1002 16x16 pngcheck 0\n"
              "icon 1003 24x18 pngcheck 0\n"
              "icon 1004 16x16 pngcheck 0\n"
              "icon 1005 24x18 pngcheck 0\n"
              "icon 1006 16x16 pngcheck 0\n"
              "icon 1007 24x18 pngcheck 0\n"
              "icon 1008 14x14 pngcheck 0\n");
}

}  // namespace
