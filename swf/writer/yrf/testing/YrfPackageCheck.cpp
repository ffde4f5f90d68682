/*
 * Runs an embedded Python script over a batch of packages and turns its printed lines into one
 * report per package. The C++ side writes the expected pixels and a tab-separated list of packages
 * to a temporary folder, passes the list and the namespace to the script, and sorts the output by
 * its line prefixes. The position of a package in the list is the only link between its input, its
 * "PKG" line and its report. A separate helper reads a single entry's text through the package
 * library instead.
 */
#include "YrfPackageCheck.h"

#include "pkg/Package.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "swf/YRFNames.h"

#include <gtest/gtest.h>

#include <sstream>

namespace swf::testing {
namespace {

// Reads a list file of "package<TAB>expectation folder" lines; prints per package "PKG i", then
// "entry <name>", "fail <what>" and "png/jpeg/xml" lines.
constexpr const char* kChecker = R"(
import io, os, subprocess, sys, tempfile, zipfile, xml.etree.ElementTree as ET
from PIL import Image
namespace = sys.argv[2]
def run(words):
    done = subprocess.run(words, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return done.returncode, done.stdout.decode("utf-8", "replace")
for index, line in enumerate(open(sys.argv[1], encoding="utf-8").read().splitlines()):
    package, expected = line.split("\t")
    print("PKG", index)
    def fail(what):
        print("fail", what.replace("\n", " | ")[:400])
    code, out = run(["unzip", "-tq", package])
    if code != 0: fail("unzip -t: " + out)
    code, out = run(["7z", "t", package])
    if code != 0: fail("7z t: " + out)
    try:
        archive = zipfile.ZipFile(package)
    except Exception as error:
        fail("zipfile: %r" % error)
        continue
    bad = archive.testzip()
    if bad is not None: fail("testzip: " + bad)
    names = archive.namelist()
    for name in names: print("entry", name)
    with tempfile.TemporaryDirectory() as folder:
        xmls, pngs = [], []
        for number, name in enumerate(names):
            data = archive.read(name)
            path = os.path.join(folder, "%d%s" % (number, os.path.splitext(name)[1]))
            open(path, "wb").write(data)
            if name.endswith(".xml"):
                xmls.append(path)
                try:
                    root = ET.fromstring(data)
                except Exception as error:
                    fail("etree %s: %r" % (name, error))
                    continue
                outside = [e.tag for e in root.iter() if not e.tag.startswith("{%s}" % namespace)]
                if outside: fail("outside the namespace in %s: %s" % (name, outside[:3]))
                print("xml", name, root.tag.split("}")[-1])
            elif name.endswith(".png"):
                pngs.append(path)
                try:
                    image = Image.open(io.BytesIO(data))
                    image.load()
                except Exception as error:
                    fail("Pillow %s: %r" % (name, error))
                    continue
                print("png", name, "%dx%d" % image.size, image.mode)
                want = os.path.join(expected, name.replace("/", "_")) if expected else ""
                if want and os.path.exists(want):
                    if image.convert("RGB").tobytes() != open(want, "rb").read():
                        fail("pixels of " + name)
            elif name.endswith(".jpg"):
                try:
                    image = Image.open(io.BytesIO(data))
                    image.load()
                    if image.format != "JPEG": fail("not a JPEG: " + name)
                    print("jpeg", name, "%dx%d" % image.size)
                except Exception as error:
                    fail("Pillow %s: %r" % (name, error))
        # Every instance names an included symbol, every bitmap fill a bitmap item.
        trees = {}
        for name in names:
            if name.endswith(".xml"):
                try: trees[name] = ET.fromstring(archive.read(name))
                except Exception: pass
        main = trees.get(names[-1]) if names else None
        if main is not None:
            q = lambda tag: "{%s}%s" % (namespace, tag)
            included = {e.get("href") for e in main.iter(q("Include"))}
            items = {e.get("name") for e in main.iter(q("DOMBitmapItem"))}
            for item in main.iter(q("DOMBitmapItem")):
                if item.get("href") not in names: fail("item without its file: " + item.get("href"))
            for href in included:
                if href not in names: fail("include without its document: " + href)
            for instance in main.iter(q("DOMSymbolInstance")):
                if "library/%s.xml" % instance.get("libraryItemName") not in included:
                    fail("instance of a missing item: " + instance.get("libraryItemName"))
            for name, tree in trees.items():
                for fill in tree.iter(q("BitmapFill")):
                    if fill.get("bitmapPath") not in items: fail("fill of a missing bitmap: " + fill.get("bitmapPath"))
        if xmls:
            code, out = run(["xmllint", "--noout"] + xmls)
            if code != 0: fail("xmllint: " + out)
        if pngs:
            code, out = run(["pngcheck", "-v"] + pngs)
            if code != 0: fail("pngcheck: " + out)
)";

}  // namespace

// One Python process serves the whole batch. For each package the script runs the archive tools,
// then decodes each XML, PNG and JPEG entry, then checks that names used in the documents resolve,
// and last passes the XML and PNG files to their command-line checkers. A package that zipfile
// cannot open gets its "fail" lines and no "entry" lines, and the script goes on to the next.
std::vector<YrfPackageReport> checkYrfPackages(const std::vector<YrfPackage>& packages) {
    // Must stay in scope until the script has ended, because the list and the pixel files are in
    // it.
    testing_support::TempDir folder(L"yrfcheck");
    std::string list;
    for (size_t i = 0; i < packages.size(); ++i) {
        std::string expected;
        // Without lossless bitmaps the second column stays empty, and the script then skips the
        // pixel comparison.
        if (!packages[i].pngPixels.empty()) {
            const auto pixels = folder / (L"pixels" + std::to_wstring(i));
            std::filesystem::create_directory(pixels);
            for (const auto& [name, rgb] : packages[i].pngPixels) {
                std::string file = name;
                // The script applies the same replacement when it looks for the file, so both must
                // change together: "library/Bitmap 3.png" is stored as "library_Bitmap 3.png".
                for (char& c : file) c = c == '/' ? '_' : c;
                testing_support::writeFileBytes(pixels / std::filesystem::u8path(file), rgb);
            }
            expected = testing_support::hostPath(pixels);
        }
        // hostPath quotes for the shell; the list wants the bare path.
        auto bare = [](std::string quoted) {
            // Cuts off the first and last character, the quotes, and leaves anything shorter than
            // two characters as it is.
            return quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : quoted;
        };
        // The script splits each line at the tab into exactly two parts, so the tab is written
        // even when no pixels are expected.
        list += bare(testing_support::hostPath(packages[i].path)) + "\t" +
                (expected.empty() ? "" : bare(expected)) + "\n";
    }
    const auto listFile = folder / L"packages.txt";
    testing_support::writeFileBytes(listFile, list);
    // These two become sys.argv[1] and sys.argv[2]. Unlike the paths inside the list, they go in
    // quoted.
    const auto result = testing_support::runPython(
        kChecker, {testing_support::hostPath(listFile), testing_support::shellQuoted(yrf::kNamespace)});
    // ASSERT_EQ needs a function that returns void. Going on after a failure also keeps the
    // reports of the packages checked before the script stopped.
    EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 4000);
    // Sized once up front, so the pointer into it stays valid and each package has a report. One
    // the script never reached has an empty entry list and no failures, which is why a caller
    // should test the entries as well.
    std::vector<YrfPackageReport> reports(packages.size());
    YrfPackageReport* current = nullptr;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("PKG ", 0) == 0) {
            const size_t index = std::stoul(line.substr(4));
            // A number beyond the batch clears the pointer, so the lines after it are dropped
            // until the next valid "PKG" line. Output before the first one is dropped the same
            // way.
            current = index < reports.size() ? &reports[index] : nullptr;
        } else if (!current) {
            continue;
        } else if (line.rfind("entry ", 0) == 0) {
            current->entries.push_back(line.substr(6));
        } else if (line.rfind("fail ", 0) == 0) {
            // One line is one failure: the script turns line breaks inside a message into " | "
            // and cuts it to 400 characters.
            current->failures.push_back(line.substr(5));
        } else {
            // Takes the "png", "jpeg" and "xml" lines and anything else printed after a "PKG"
            // line.
            current->lines.push_back(line);
        }
    }
    return reports;
}

std::string entryText(const std::filesystem::path& package, const std::string& name) {
    auto opened =
        pkg::zip::ZipPackageFactory::Instance().OpenPackage(testing_support::utf8(package), pkg::kOpenIn);
    const pkg::IPkgStreamPtr input = opened->GetFile(name, true)->GetStream(pkg::kStreamRead, false);
    std::ostringstream text;
    // Copies the whole entry in one go. An empty entry sets the fail bit of text, but str() still
    // returns an empty string.
    text << input->rdbuf();
    // The entry's stream is closed before the package it came from.
    input->Close();
    opened->Close();
    return text.str();
}

}  // namespace swf::testing
