// Vividoc.dll's scripting vocabulary judged from outside: python3-pefile takes
// the LINTEL_SCRIPT resource out of the file, and every element is compared
// with the vocabulary as written out here: IDs, ScriptIDs, names,
// descriptions (trailing blanks included) and types.
#include "harness/HostSession.h"
#include "support/Python.h"

#include <gtest/gtest.h>

namespace {

// Parses the finished plug-in file and checks its script vocabulary against a table held in the
// Python text below. The script sorts the resource's lines into elements, keyed by kind, element
// number and ScriptID, and provider lines. It builds the expected elements beside them, compares
// over the union of both key sets, and then compares the map from each property to the bosses that
// answer it. Differences are printed rather than raised, while a malformed resource stops the
// script with an error. The test at the end therefore reads three signals: the exit code, the
// printed differences and the closing count.
const char* const kCompareVocabulary = R"(
import sys, pefile
pe = pefile.PE(sys.argv[1])
data = None
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.name is not None and str(kind.name) == 'LINTEL_SCRIPT':
        for resource in kind.directory.entries:
            if resource.id == 1:
                entry = resource.directory.entries[0].data.struct
                data = pe.get_data(entry.OffsetToData, entry.Size)
assert data is not None, 'no LINTEL_SCRIPT 1'
found = {}
providers = []
for line in data.decode('utf-8').split('\n'):
    if not line or line.startswith('#'):
        continue
    fields = line.split('\t')
    if fields[0] == 'provider':
        providers.append(tuple(fields[1:]))
    elif fields[0] != 'contexts':
        key = (fields[0], int(fields[1], 16), fields[2])
        assert key not in found, 'given twice: %r' % (key,)
        found[key] = tuple(fields[3:])

all3 = 'all'
expected = {}
def enumeration(element, sid, name, description, items):
    expected[('enumeration', element, sid)] = (name, description, all3)
    for item in items:
        expected[('enumerator', element, item[0])] = (item[1], item[2], all3)
enumeration(0x205CB, 'vvjq', 'vividoc JPEG quality options', 'Vividoc JPEG Quality options.', [
    ('enMn', 'minimum', 'Uses minimum JPEG compression.'), ('enLw', 'low', 'Uses low JPEG compression.'),
    ('enMd', 'medium', 'Uses medium JPEG compression.'), ('enHi', 'high', 'Uses high JPEG compression.'),
    ('enMx', 'maximum', 'Uses maximum JPEG compression.')])
enumeration(0x205CC, 'vvte', 'vividoc text export policy', 'Vividoc text export policy.', [
    ('tepl', 'live', 'Text is exported as live text.'), ('tepr', 'rasterize', 'Text is to be rasterized.'),
    ('tepv', 'vectorize', 'Text is to be vectorized.')])
enumeration(0x205CE, 'vvsf', 'fit method settings', 'Fit method settings.', [
    ('vvfs', 'fit predefined settings', 'Fit to predefined settings.'),
    ('vvwh', 'fit given width and height', 'Fit to given width and height.'),
    ('vvsc', 'fit given scale percentage', 'Fit to given scale percentage.')])
enumeration(0x205CF, 'vvfo', 'fit dimension', 'Options for fitting to dimension.', [
    (sid, 'fit' + size, 'Fit to %s dimension.' % size) for sid, size in [
        ('ftoe', '1280x800'), ('fttw', '1240x620'), ('ftof', '1024x768'), ('ftnf', '984x588'),
        ('ftes', '800x600'), ('ftsf', '760x420'), ('ftsi', '640x480'), ('ftst', '600x300')]])
enumeration(0x205CA, 'esrc', 'raster compression options', 'SWF raster compression options.', [
    ('srjc', 'JPEG compression', 'Uses JPEG compression.'), ('srlc', 'lossless compression', 'Uses the best quality type.'),
    ('srac', 'automatic compression', 'Uses JPEG compression and automatically determines the best quality type.')])
enumeration(0x205D1, 'sfcq', 'SWF curve quality value', 'SWF curve quality values.', [
    ('enMn', 'minimum', 'Minimum curve quality.'), ('enLw', 'low', 'Low curve quality.'),
    ('enMd', 'medium', 'Medium curve quality.'), ('enHi', 'high', 'High curve quality.'),
    ('enMx', 'maximum', 'Maximum curve quality.')])
enumeration(0x2059B, 'yrfo', 'YRF rasterize format options', 'YRF rasterize format options.', [
    ('jpgf', 'JPEG', 'Uses JPEG format when rasterizes.'), ('giff', 'GIF', 'Uses GIF format when rasterizes.'),
    ('SEpg', 'PNG', 'Uses PNG format when rasterizes.'),
    ('ibst', 'automatic', 'Uses the best format based on the image when rasterizes.')])
expected[('enumerator', 0x78C8, 'eyrf')] = ('packaged YRF', 'Exports to packaged YRF format.', 'export-format')
expected[('enumerator', 0x78C8, 'eswf')] = ('SWF', 'Exports to SWF format.', 'export-format')
kinds = [('none', 'none', 'No page transition applied. '), ('ptBl', 'blinds transition', 'The Blinds page transition.')]
for sid, name in [('ptBx', 'Box'), ('ptCb', 'Comb'), ('ptCv', 'Cover'), ('ptDs', 'Dissolve'), ('ptFd', 'Fade'),
                  ('ptPT', 'Page Turn'), ('ptPs', 'Push'), ('ptSp', 'Split'), ('ptUc', 'Uncover'), ('ptWp', 'Wipe'),
                  ('ptZI', 'Zoom In'), ('ptZO', 'Zoom Out')]:
    kinds.append((sid, name.lower() + ' transition', 'The %s page transition. ' % name))
enumeration(0x205C8, 'ptTy', 'page transition type options', 'The page transition type options.', kinds)
enumeration(0x205C9, 'ptDr', 'page transition direction options', 'The page transition direction options.', [
    ('ptNA', 'not applicable', 'Direction does not apply. '), ('Fstd', 'down', 'The top to bottom direction. '),
    ('rtlb', 'right to left', 'The right to left direction.'), ('ptLD', 'left down', 'The down and left direction.'),
    ('ptLU', 'left up', 'The up and left direction. '), ('ltrb', 'left to right', 'The left to right direction. '),
    ('ptRD', 'right down', 'The down and right direction. '), ('ptRU', 'right up', 'The up and right direction. '),
    ('Fstn', 'up', 'The bottom to top direction. '), ('in  ', 'in', 'The inward direction. '),
    ('ptOt', 'out', 'The outward direction. '), ('horz', 'horizontal', 'The horizontal direction. '),
    ('vert', 'vertical', 'The vertical direction. '), ('ptHI', 'horizontal in', 'The horizontal inward direction. '),
    ('ptHO', 'horizontal out', 'The horizontal outward direction. '),
    ('ptVI', 'vertical in', 'The vertical inward direction. '),
    ('ptVO', 'vertical out', 'The vertical outward direction. ')])
enumeration(0x205D0, 'ptDu', 'page transition duration options', 'The page transition duration options.', [
    ('Fast', 'fast', 'Fast duration. '), ('enMd', 'medium', 'Medium duration. '), ('ptSL', 'slow', 'Slow duration.')])
expected[('object', 0x20582, 'swfe')] = ('SWF export preference', 'SWF export settings for the application object.',
                                         '{58E08755-A9C3-4503-B013-B31411A4EB94}', '0x7735 0x7729', all3)
expected[('object', 0x20598, 'yrfe')] = ('YRF export preference', 'YRF export preferences.',
                                         '{0B60678E-2622-4F56-B5B1-EDCE4F92C311}', '0x7735 0x7729', all3)
for element, sid, name, description, kind in [
        (0x20583, 'swfp', 'SWF export preferences', 'SWF export preferences.', 'object swfe'),
        (0x20599, 'yrfp', 'YRF export preferences', 'YRF export preferences.', 'object yrfe'),
        (0x2058B, 'pvjq', 'JPEG quality options', 'The JPEG quality options.', 'enum vvjq'),
        (0x2058C, 'pver', 'raster resolution', 'The raster resolution.', 'int 72 2400'),
        (0x2058D, 'pvrt', 'resampling type', 'The resampling type.', 'enum 0x25D0'),
        (0x2058E, 'pvet', 'resampling threshold', 'The resampling threshold.', 'int'),
        (0x2058F, 'pvrs', 'vividoc export reader spreads', "If true, each spread in the exported document is combined into a single page that has spread's original width.", 'bool'),
        (0x20590, 'pvrp', 'rasterize pages', 'If true, all the pages in the exported document will be rasterized.', 'bool'),
        (0x20591, 'pvte', 'text export policy', 'The text export policy.', 'enum vvte'),
        (0x20592, 'pvth', 'flatten transparency', 'Flatten transparency when export to YRF.', 'bool'),
        (0x20594, 'pvss', 'fit method', 'The fitting method to use.', 'enum vvsf'),
        (0x20595, 'ftop', 'fit option', 'The options for fitting to predefined dimension.', 'enum vvfo'),
        (0x20596, 'dstf', 'fit scale', 'The size fits to given scale percentage.', 'real 1.0 1000.0'),
        (0x20597, 'ftwh', 'fit width and height', 'The size fits to given width and height.', 'list 2 int'),
        (0x20584, 'psrc', 'raster compression', 'The SWF raster compression options.', 'enum esrc'),
        (0x20586, 'psib', 'include buttons', 'Flag indicates whether to include buttons when export to SWF.', 'bool'),
        (0x20588, 'pscq', 'curve quality', 'The SWF curve quality.', 'enum sfcq'),
        (0x20589, 'pseh', 'generate HTML', 'Flag indicates whether to generate HTML.', 'bool'),
        (0x2058A, 'psit', 'include page transitions', 'Flag indicates whether to include page transitions when export to SWF.', 'bool'),
        (0x20585, 'psip', 'include interactive page curl', 'Flag indicates whether to include interactive page curl when export to SWF.', 'bool'),
        (0x20587, 'psun', 'use network access', 'Flag indicates whether to allow to use network access when export to SWF.', 'bool'),
        (0x2059C, 'psva', 'view SWF after exporting', 'Flag indicates to whether to view the SWF after exporting.', 'bool'),
        (0x2059A, 'pyrf', 'raster format', 'The raster format options.', 'enum yrfo'),
        (0x20564, 'PgTT', 'page transition type', 'The type of page transition.', 'enum ptTy'),
        (0x20565, 'PgTD', 'page transition direction', 'The direction of the page transition.', 'enum ptDr'),
        (0x20566, 'PgTA', 'page transition duration', 'The duration of the page transition.', 'enum ptDu')]:
    expected[('property', element, sid)] = (name, description, kind, all3)

for key in sorted(set(expected) | set(found), key=repr):
    if expected.get(key) != found.get(key):
        print('differs %r: expected %r, found %r' % (key, expected.get(key), found.get(key)))

# Which provider answers which properties, in any order within an entry.
bound = {}
for boss, target, flags, properties, contexts in providers:
    for p in properties.split():
        bound.setdefault(p, set()).add(boss)
fit = ['pvss', 'ftop', 'dstf', 'ftwh']
swf = fit + ['swfp', '0xAA2', 'pvrs', 'pvrp', 'pseh', 'pvte', 'psib', '0x2534', 'psit', 'psip', 'psrc', 'pvjq',
             'pscq', 'pver', 'pvrt', 'pvet', 'psun', 'psva']
yrf = fit + ['yrfp', '0xAA2', 'pvrs', 'pvrp', 'pvth', 'pvte', 'pyrf', 'pvjq', 'pver', 'pvrt', 'pvet']
want = {}
for p in swf: want.setdefault(p, set()).add('0x20508')
for p in yrf: want.setdefault(p, set()).add('0x20509')
for p in ['PgTT', 'PgTD', 'PgTA']: want.setdefault(p, set()).add('0x20506')
if bound != want:
    print('providers differ: expected %r, found %r' % (sorted(want.items()), sorted(bound.items())))
print('compared %d elements' % len(expected))
)";

// The expected table adds up as follows. Ten enumerations give one entry each for themselves and
// 65 for their items; the two export formats are enumerators of 0x78C8 with no enumeration entry
// of their own; 2 objects and 26 properties follow, which makes 105. The element number belongs to
// the key because a ScriptID can recur: enMn is an item of both 0x205CB and 0x205D1. A new element
// in the resource needs its row in the table and a new total in the last check.
TEST(ScriptResource, TheVocabularyInThePlugInFileIsTheOneScriptsAreTold) {
    // The script is a raw literal, so the \n and \t in its split calls reach Python as escapes; in
    // an ordinary literal the line break would fall inside Python's quotes and be a syntax error.
    // In exchange, a closing parenthesis directly followed by a double quote must not occur in the
    // script, as it would end the literal. The file's path arrives as sys.argv[1]. Fields are
    // split at tabs and not stripped, so losing the blank at the end of 'Fast duration. ' counts
    // as a difference.
    const auto result = testing_support::runPython(
        kCompareVocabulary, {testing_support::hostPath(harness::HostSession::plugin(L"Vividoc.dll"))});
    // A nonzero exit means the comparison was not finished, so the test stops here. Causes include
    // a file without LINTEL_SCRIPT resource 1, an element number that is not hexadecimal, a
    // provider line without exactly five fields after its first word, and a key given twice.
    // Repeated keys are refused because the later line would otherwise silently replace the
    // earlier one in found. Provider lines may repeat a property, since its bosses are gathered in
    // a set.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Both messages contain this word, 'differs' for an element and 'providers differ' for the
    // bindings. An element missing on one side shows as None there, so additions, losses and
    // changed fields are caught alike. Bosses and properties are compared as text: 0xAA2 written
    // with a leading zero would differ. A property's bosses must match in full, so pver needs both
    // 0x20508 and 0x20509 but pvth just 0x20509. A provider line's target, flags and contexts are
    // not compared.
    EXPECT_EQ(result.output.find("differ"), std::string::npos) << result.output;
    // The script prints this line last, so finding it shows that both comparisons ran; an empty
    // output with exit code 0 would pass the check above. The number is the size of expected, not
    // of found. It therefore notices a row dropped from the table together with its element in the
    // resource, which the comparison alone cannot see. Two rows with the same key lower it too, as
    // the later overwrites the earlier.
    EXPECT_NE(result.output.find("compared 105 elements"), std::string::npos) << result.output;
}

}  // namespace
