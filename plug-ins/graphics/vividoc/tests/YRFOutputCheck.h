// A written YRF export judged from outside, as its reader would take it: a
// package by unzip (its test and its entry list: a stored "mimetype" first,
// the document, the library) and python's zipfile; then, for a package or a
// folder, xmllint on every XML file, pngcheck and djpeg on every image, and a
// walk of the references: every include and bitmap the document names is
// there, every instance names a symbol or bitmap of the library.
#pragma once

#include "support/HostTool.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vividoc_testing {

// sys.argv[1]: the package or the folder export's document; sys.argv[2]:
// "package" or "folder". Prints one line per problem, then "pages N".
inline constexpr const char kYRFOutputCheck[] = R"(
import os, shutil, subprocess, sys, tempfile, urllib.parse, zipfile, xml.etree.ElementTree as ET
path, layout = sys.argv[1], sys.argv[2]
problems = []
def run(words):
    done = subprocess.run(words, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return done.returncode, done.stdout.decode('utf-8', 'replace')
work = tempfile.mkdtemp()
if layout == 'package':
    code, out = run(['unzip', '-t', path])
    if code != 0: problems.append('unzip -t: ' + out)
    code, out = run(['unzip', '-Z1', path])
    names = out.splitlines()
    if code != 0 or not names or names[0] != 'mimetype': problems.append('first entry ' + repr(names[:1]))
    if 'DOMDocument.xml' not in names: problems.append('no DOMDocument.xml')
    for name in names:
        if name not in ('mimetype', 'DOMDocument.xml') and not name.startswith('LIBRARY/'):
            problems.append('stray entry ' + name)
    with zipfile.ZipFile(path) as package:
        if package.testzip() is not None: problems.append('zipfile: bad entry')
        first = package.infolist()[0]
        if first.compress_type != zipfile.ZIP_STORED: problems.append('mimetype compressed')
        package.extractall(work)
    document = os.path.join(work, 'DOMDocument.xml')
    base = work
else:
    document = path
    base = os.path.dirname(path)
files = [document]
library = os.path.join(base, 'LIBRARY')
for root, _, names in os.walk(library):
    files += [os.path.join(root, n) for n in names]
for f in files:
    lower = f.lower()
    if lower.endswith('.xml'): tool = ['xmllint', '--noout', f]
    elif lower.endswith('.png'): tool = ['pngcheck', '-q', f]
    elif lower.endswith('.jpg') or lower.endswith('.jpeg'): tool = ['djpeg', '-outfile', os.devnull, f]
    else: continue
    code, out = run(tool)
    if code != 0: problems.append(tool[0] + ' ' + os.path.basename(f) + ': ' + out.strip())
def local(href):
    parts = [urllib.parse.unquote(p, encoding='latin-1') for p in href.split('/')]
    for where in (base, library):
        if os.path.isfile(os.path.join(where, *parts)): return os.path.join(where, *parts)
    return None
def tag(e): return e.tag.split('}')[-1]
pages = 0
try:
    main = ET.parse(document).getroot()
    names, roots = set(), [main]
    for e in main.iter():
        if tag(e) == 'Include':
            found = local(e.get('href'))
            if not found: problems.append('include ' + e.get('href')); continue
            symbol = ET.parse(found).getroot()
            names.add(symbol.get('name')); roots.append(symbol)
        elif tag(e) == 'DOMBitmapItem':
            if not local(e.get('href')): problems.append('bitmap ' + e.get('href'))
            names.add(e.get('name'))
    for layer in main.iter():
        if tag(layer) == 'DOMLayer':
            pages = max(pages, sum(1 for f in layer.iter() if tag(f) == 'DOMFrame'))
    for root in roots:
        for e in root.iter():
            if tag(e) in ('DOMSymbolInstance', 'DOMBitmapInstance') and e.get('libraryItemName') not in names:
                problems.append('instance of ' + str(e.get('libraryItemName')))
            if tag(e) == 'BitmapFill' and e.get('bitmapPath') not in names:
                problems.append('fill of ' + str(e.get('bitmapPath')))
except Exception as error:
    problems.append('parse: ' + str(error))
shutil.rmtree(work, ignore_errors=True)
for p in problems: print(p)
print('pages', pages)
)";

// The pages the output's main timeline shows; every problem found fails the test.
inline int expectGoodYRFOutput(const std::filesystem::path& output, bool packaged) {
    const testing_support::HostToolResult checked = testing_support::runPython(
        kYRFOutputCheck, {testing_support::hostPath(output), packaged ? "package" : "folder"});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // Nothing but the page count: any line before it names a problem.
    EXPECT_EQ(checked.output.rfind("pages ", 0), 0u) << checked.output;
    const std::size_t at = checked.output.rfind("pages ");
    return at == std::string::npos ? -1 : std::atoi(checked.output.c_str() + at + 6);
}

}  // namespace vividoc_testing
