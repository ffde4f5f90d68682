// The YRF port at the end of the capture pipeline: the host's painter draws
// hostdoc pages through the capture's graphics port into it. A gradient's
// bitmap matches the host's own rendering; generated pages of every kind of
// drawing leave well-formed documents whose references resolve and no symbol
// open; failures injected at any drawing call fail the export with its codes,
// write no main document and leave the host with what it had.
#include "YRFWriterFixture.h"

#include "FilledImages.h"
#include "HostBalances.h"
#include "PlugInClientTesting.h"
#include "RandomPageParts.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"
#include "support/WindowsProgram.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/VividocROVPort.h"

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

namespace {

using namespace vividoc;
using vividoc_testing::PlainState;
using vividoc_testing::Rectangle;

// Walks a written folder as its reader would: the main document's includes
// and bitmap items must be files, every instance and bitmap fill must name a
// symbol or bitmap of the library, blend modes and alpha multipliers must be
// values the format has, and every file must be in the one namespace.
constexpr const char kReferenceChecker[] = R"(
import os, sys, urllib.parse, xml.etree.ElementTree as ET
folder = sys.argv[1]
NS = 'urn:brivane:yrf:document'
MODES = {'normal', 'layer', 'multiply', 'screen', 'lighten', 'darken', 'difference', 'add', 'subtract',
         'invert', 'alpha', 'erase', 'overlay', 'hardlight'}
def local(path):
    parts = [urllib.parse.unquote(p, encoding='latin-1') for p in path.split('/')]
    for base in (folder, os.path.join(folder, 'LIBRARY')):
        if os.path.isfile(os.path.join(base, *parts)): return os.path.join(base, *parts)
    return None
def tag(e): return e.tag.split('}')[-1]
def namespace(e): return e.tag[1:].split('}')[0] if e.tag.startswith('{') else ''
problems = []
main = ET.parse(os.path.join(folder, 'DOMDocument.xml')).getroot()
names, files = set(), [main]
for e in main.iter():
    if tag(e) == 'Include':
        found = local(e.get('href'))
        if not found: problems.append('include ' + e.get('href')); continue
        symbol = ET.parse(found).getroot()
        names.add(symbol.get('name')); files.append(symbol)
    elif tag(e) == 'DOMBitmapItem':
        if not local(e.get('href')): problems.append('bitmap ' + e.get('href'))
        names.add(e.get('name'))
for root in files:
    for e in root.iter():
        if namespace(e) != NS: problems.append('namespace ' + e.tag)
        if tag(e) in ('DOMSymbolInstance', 'DOMBitmapInstance') and e.get('libraryItemName') not in names:
            problems.append('instance of ' + str(e.get('libraryItemName')))
        if tag(e) == 'BitmapFill' and e.get('bitmapPath') not in names:
            problems.append('fill of ' + str(e.get('bitmapPath')))
        if e.get('blendMode') is not None and e.get('blendMode') not in MODES:
            problems.append('blend mode ' + e.get('blendMode'))
        if e.get('alphaMultiplier') is not None and not 0 <= float(e.get('alphaMultiplier')) <= 1:
            problems.append('alpha ' + e.get('alphaMultiplier'))
for p in sorted(set(problems)): print(p)
)";

// Random pages of every kind of drawing the painter makes.
class PageWriter : public vividoc_testing::RandomPageParts {
public:
    explicit PageWriter(std::mt19937& random) : RandomPageParts(random, 6) {}

    // Every page draws from one shared table of images and paints, so the names Paint() and Item()
    // pick have to be defined here: a paint missing from this table would leave an item with a
    // reference that leads nowhere. The first page writes no comma before itself, which also keeps
    // the list valid JSON when only one page is asked for.
    std::string Document(int pages) {
        std::ostringstream out;
        out << R"({"hostdoc": 1,
  "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24},
             "Gray": {"generate": "checker", "size": [4, 4], "bits": 8}},
  "colorSpaces": {"Gold": {"separation": "Gold", "alternate": "rgb", "tintOne": [1, 0.8, 0]}},
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgba": [0, 0, 1, 0.5]}, "Ink": {"spot": "Gold", "tint": 0.7},
             "Ramp": {"axial": {"from": [0, 0], "to": [200, 0], "stops": [[1, 0, 0, 1], [0, 0, 1, 0.5]]}},
             "Glow": {"radial": {"from": [100, 100], "to": [100, 100], "r0": 0, "r1": 80}},
             "Tiles": {"pattern": {"step": [8, 8], "image": "Checker"}}},
  "pages": [)";
        for (int page = 0; page < pages; ++page)
            out << (page ? ", " : "") << R"({"uid": )" << ++uid_ << R"(, "bounds": [0, 0, 300, 300], "items": [)"
                << Items(0) << "]}";
        out << "]}";
        return out.str();
    }

private:
    std::string Number() { return std::to_string(Pick(280)); }
    // Picks 0 to 3 give the edge shapes and the remaining 4, 5 and 6 an ordinary closed outline of
    // a line and a curve, so both sorts turn up often. The start point is drawn first because the
    // edge shapes repeat its x or y.
    std::string PathText() {
        const std::string x = Number(), y = Number();
        switch (Pick(7)) {
        case 0: return "M " + x + " " + y;                                               // empty
        case 1: return "M " + x + " " + y + " L " + x + " " + y;                         // a dot
        case 2: return "M " + x + " " + y + " L " + x + " 1e30 L 1e30 " + y + " Z";      // huge
        // 290 lies beyond anything Number() draws, so the first line runs right and the second has
        // to turn back left. With x 10, y 100 and a last number of 104, the corner at 290 folds
        // back on itself within 4 units of height, which is where the stroke's miter limit
        // matters.
        case 3: return "M " + x + " " + y + " L 290 " + y + " L " + x + " " + Number();  // a sharp corner
        default:
            return "M " + x + " " + y + " L " + Number() + " " + Number() + " C " + Number() + " " + Number() + " " +
                   Number() + " " + Number() + " " + Number() + " " + Number() + " Z";
        }
    }
    std::string Paint() {
        static const char* const paints[] = {"Red", "Blue", "Ink", "Ramp", "Glow", "Tiles"};
        // The count has to equal the length of the array: a larger one would read past its end,
        // and a smaller one would leave the last paints undrawn.
        return paints[Pick(6)];
    }
    // The width may come out as 0, while the miter limit starts at 1. The first dash number is at
    // least 1 and only the second may be 0, so no dash list consists of zeros alone.
    std::string Stroke() {
        std::string stroke = R"({"paint": ")" + Paint() + R"(", "width": )" + std::to_string(Pick(8)) +
                             R"(, "cap": )" + std::to_string(Pick(3)) + R"(, "join": )" + std::to_string(Pick(3)) +
                             R"(, "miter": )" + std::to_string(1 + Pick(12));
        if (Pick(3) == 0) stroke += R"(, "dash": [)" + std::to_string(1 + Pick(6)) + ", " + std::to_string(Pick(4)) + "]";
        return stroke + "}";
    }
    // Each optional property is drawn on its own, so a clip, an alpha, a blend mode and a matrix
    // can all meet on one item. The shape comes last because its branch also closes the JSON
    // object.
    std::string Item(int depth) override {
        std::string item = R"({"uid": )" + std::to_string(++uid_);
        if (Pick(4) == 0) item += R"(, "clip": ")" + PathText() + R"(")";
        if (Pick(3) == 0) item += R"(, "alpha": )" + std::string(Pick(2) ? "0.5" : "0.25");
        // Sixteen blend numbers are drawn, but the reference checker knows fourteen mode names. A
        // number the port turned into any other name would be printed there as a problem.
        if (Pick(3) == 0) item += R"(, "blend": )" + std::to_string(Pick(16));
        if (Pick(5) == 0) item += R"(, "matrix": [1.5, 0, 0, 0.5, 5, 7])";
        // At depth 3 the pick stops short of the group branch, which ends the recursion: groups
        // open at depths 0, 1 and 2, and the items at depth 3 are plain shapes or images.
        switch (depth < 3 ? Pick(5) : Pick(4)) {
        case 0: return item + R"(, "rect": )" + Rect(60) + R"(, "fill": ")" + Paint() + "\"}";
        case 1: return item + R"(, "path": ")" + PathText() + R"(", "stroke": )" + Stroke() + "}";
        case 2:
            return item + R"(, "path": ")" + PathText() + R"(", "fill": ")" + Paint() + R"(", "stroke": )" + Stroke() +
                   "}";
        case 3: {
            item += R"(, "image": "Checker", "box": )" + Rect(60);
            if (Pick(3) == 0) item += R"(, "softMask": "Gray")";
            return item + "}";
        }
        default: return item + R"(, "group": "Outer", "items": [)" + Items(depth + 1) + "]}";
        }
    }
    // Pages and items share this counter and raise it before use, so no uid occurs twice in a
    // document; the first page gets 2.
    int uid_ = 1;
};

hostdoc::Document ReadDocument(const std::string& text) {
    hostdoc::Document document;
    hostdoc::DocumentError problem;
    // An ASSERT cannot be used in a function that returns a value, so a test goes on after a
    // failed read with whatever the document holds. The message carries the whole text, because a
    // generated page exists nowhere else.
    EXPECT_TRUE(hostdoc::readDocument(text, "pages.json", document, problem)) << problem.text() << "\n" << text;
    return document;
}

// Adds to the writer fixture the two ways of reaching the YRF port: through the host's painter and
// the capture's port, or by calling the port directly with groups and paths that a page text does
// not describe.
class YRFCapture : public vividoc_testing::YRFWriterTest {
protected:
    // The painter's drawing of the page through the capture's port into the YRF port.
    KIVErr drawPage(const hostdoc::Document& document, int page) {
        const KIVContainer port = NewVividocROVPort(port_.get());
        EXPECT_NE(port, nullptr);
        hostdoc::PainterOptions options;
        options.initial = {1, 0, 0, 1, 0, 0};
        // The painter's own answer is held but not examined. The method returns the error the YRF
        // port has recorded, so a failure counts even if the painter did not pass it on.
        const CKIVError drawn(hostdoc::DrawPage(acquire(), port, document, page, options));
        vividoc_testing::releaseContainer(port);
        return port_->GetError();
    }
    // Groups opened on the port itself, some with a soft mask, some left for the page's end to close.
    void openGroups(std::mt19937& random, PlainState& masked) {
        const int depth = static_cast<int>(random() % 4);
        for (int i = 0; i < depth; ++i) {
            // The first corner stays below 100 and the second is fixed at 200 and 250, so the
            // bounds are never empty or reversed.
            const float bounds[4] = {float(random() % 100), float(random() % 100), 200, 250};
            PlainState plain(random() % 2 ? 1.0f : 0.6f, static_cast<KIVInt32>(random() % 16));
            const CKIVError started(port_->StartTransparencyGroup(&bounds, nullptr, random() % 2 == 0, false,
                                                                  random() % 3 == 0 ? &masked : &plain));
        }
        // At most one group is closed here. With a depth of 3, two or three stay open under the
        // page's drawing, and EndPage has to close them before the context count can be 0.
        if (depth > 0 && random() % 2) {
            const CKIVError ended(port_->EndTransparencyGroup(&state_));
        }
    }
    // Fills and strokes with coordinates no drawing should have; the host may refuse them.
    void drawHostileCoordinates() {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float points[] = {nan, 10, 50, nan, 1e30f, 1e30f, -1e30f, 5, nan, 10};
        const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine, kROVPathLine, kROVPathClose};
        // The ten floats are five x, y pairs, one for each operation; the pair of the closing
        // operation repeats the start. NaN stands once in x and once in y, and the huge values
        // appear with both signs.
        const CROVPath hostile = NewROVPath(5, points, ops, 0, false, false, false, false, 2.0f, 0);
        PlainState state;
        const CROVPaint red = vividoc_testing::SolidPaint(1, 0, 0);
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        state.SetColorServer(&red, &identity, 0);
        state.SetPath(&hostile);
        // The try block sits inside the loop so that the stroke is still attempted after the fill
        // has thrown. A returned error and a thrown CKIVError are both accepted; an exception of
        // another type would escape and fail the test.
        for (const bool fill : {true, false}) {
            try {
                const CKIVError answered(fill ? port_->Fill(&state) : port_->Stroke(&state));
            } catch (const CKIVError&) {
            }
        }
    }
};

// The host's raster of the same page, cut to the bitmap fill's place, matches
// the rendered gradient inside the rectangle.
TEST_F(YRFCapture, AGradientsBitmapMatchesTheHostsRendering) {
    // The ramp runs from x 20 to 220, exactly the width of the rectangle, so its full range of
    // color is compared. Both stops are opaque, which lets the script drop the alpha channel on
    // both sides.
    const std::string text = R"({"hostdoc": 1,
      "paints": {"Ramp": {"axial": {"from": [20, 0], "to": [220, 0], "stops": [[1, 0, 0, 1], [0, 0.5, 1, 1]]}}},
      "pages": [{"uid": 1, "bounds": [0, 0, 300, 200], "items": [{"uid": 2, "rect": [20, 30, 220, 130], "fill": "Ramp"}]}]})";
    const hostdoc::Document document = ReadDocument(text);
    port_->BeginDocument(nullptr, 300, 200, 1);
    expectNoError(beginPage());
    expectNoError(drawPage(document, 0));
    const std::string found = endAndRead(std::string(vividoc_testing::kIncludedSymbols) + R"(
for item in included_symbols():
    for fill in item.iter(ns + 'BitmapFill'):
        m = fill.find(ns + 'matrix/' + ns + 'Matrix')
        print(fill.get('bitmapPath'), m.get('tx'), m.get('ty'))
)");
    std::istringstream words(found);
    std::string name, tx, ty;
    // These three words are pasted into the Python text below, so the test has to stop here if one
    // is missing.
    ASSERT_TRUE(words >> name >> tx >> ty) << found;
    const auto page = folder_ / L"page.json";
    // The host replays the very text that was drawn through the port, so the two pictures cannot
    // differ because of their input.
    testing_support::writeFileBytes(page, text);
    const auto replayed = testing_support::runWindowsProgram(
        testing_support::programBeside(L"kivhost-replay.exe"),
        L"\"" + page.wstring() + L"\" --png \"" + (folder_ / L"host.png").wstring() + L"\"", folder_.path());
    ASSERT_EQ(replayed.exitCode, 0u) << replayed.output;
    const auto check = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(folder_ / L"host.png"));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // Inside the rectangle, a point in from its edges: every channel within 8 of the host's.
    expectPython(R"(
import sys
from PIL import Image
folder, name, tx, ty = sys.argv[1], ')" + name + "', " + tx + ", " + ty + R"(
ours = Image.open(folder + '/LIBRARY/' + name + '.png').convert('RGB')
host = Image.open(folder + '/host.png').convert('RGB')
worst = 0
for y in range(31, 129):
    for x in range(21, 219):
        a, b = ours.getpixel((int(x - tx), int(y - ty))), host.getpixel((x, y))
        worst = max(worst, max(abs(p - q) for p, q in zip(a, b)))
if worst > 8: print('differs by', worst)
)");
}

TEST_F(YRFCapture, GeneratedPagesLeaveResolvedDocumentsAndNoOpenSymbol) {
    // The fixed seed lets a failing page, named by the trace below, be drawn again. The writer and
    // openGroups share this generator, and the whole document is drawn before the first group, so
    // changing the page count also changes which groups are opened.
    std::mt19937 random(20261215);
    const int kPages = testing_support::testDepth(48, 2400);
    PageWriter writer(random);
    const hostdoc::Document document = ReadDocument(writer.Document(kPages));
    PlainState masked(0.6f);
    KIVContainer gray = nullptr;
    kivhost_testing::hostProcedure<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface",
                                                               "ROVNewColorSpaceBaseProcV5")(&gray, kROVFamilyGray, 0);
    // Columns run from 0 to 15, so the gray values climb from 0 to 240 and x * 16 never overflows
    // the byte.
    const CROVImage ramp(kivhost_testing::newFilledImage(gray, 8, 16, 16,
                                                         [](std::int32_t x, std::int32_t, std::uint8_t* out) {
                                                             *out = std::uint8_t(x * 16);
                                                         }),
                         true);
    vividoc_testing::releaseContainer(gray);
    const KIVMatrix unit{8, 0, 0, 8, 0, 0};
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    const CROVPaint mask(KIVHost_NewSoftMaskPaint(ramp.get(), &unit), true);
    // Without the mask paint, the masked state would open ordinary groups and the soft mask would
    // go untested unnoticed.
    ASSERT_FALSE(mask.empty());
    masked.SetAlphaServer(&mask, &identity, 0);
    port_->BeginDocument(nullptr, 300, 300, kPages);
    for (int page = 0; page < kPages; ++page) {
        SCOPED_TRACE(page);
        expectNoError(beginPage());
        // The groups are opened before the painter runs so that the page's drawing lands inside
        // them, and EndPage then meets both finished drawing and open groups.
        openGroups(random, masked);
        expectNoError(drawPage(document, page));
        expectNoError(port_->EndPage(&state_));
        // This stops at the first page that leaves a symbol open, since the following pages would
        // otherwise be drawn on top of that leftover.
        ASSERT_EQ(port_->GetContextCount(), 0u);
    }
    expectNoError(port_->EndDocument());
    finish();
    expectWellFormed();
    expectPython(kReferenceChecker);
    // One pngcheck over all the PNGs, which fails when any of them fails and names it.
    const auto images = testing_support::runHostTool(
        "cd " + testing_support::hostPath(folder_.path()) +
        " && pngs=$(find . -name '*.png') && jpegs=$(find . -name '*.jpg')"
        " && { test -z \"$pngs\" || pngcheck -q $pngs; }"
        " && for f in $jpegs; do djpeg \"$f\" > /dev/null || exit 1; done && echo $pngs $jpegs | wc -w");
    EXPECT_EQ(images.exitCode, 0) << images.output;
    // More than one bitmap file in 24 pages, so the pages drew bitmaps at any depth.
    EXPECT_GT(std::stoi(images.output), kPages / 24) << "the pages drew bitmaps";
    EXPECT_EQ(kivhost_testing::takeProtocolLog(), "");
}

// NaN and 1e30 in a path crash nothing and leave no symbol open; what is
// written is well formed.
TEST_F(YRFCapture, HostileCoordinatesCrashNothing) {
    port_->BeginDocument(nullptr, 300, 300, 1);
    expectNoError(beginPage());
    drawHostileCoordinates();
    // The errors of the page and of the document are kept rather than expected to be empty,
    // because refusing such a path is a valid outcome. The context count has to be 0 either way.
    const CKIVError ended(port_->EndPage(&state_));
    EXPECT_EQ(port_->GetContextCount(), 0u);
    const CKIVError documentEnded(port_->EndDocument());
    // The port and the main context are let go before the manager ends the export, whether by
    // Abort or by Finish. After an error the export is dropped, and there is no document left to
    // check.
    port_ = {};
    main_ = {};
    if (ended.handle() || documentEnded.handle()) {
        manager_->Abort();
        return;
    }
    ASSERT_EQ(manager_->Finish(), 0);
    expectWellFormed();
    expectPython(kReferenceChecker);
}

// The YRF port failing its n-th drawing call as it fails when an asset
// cannot be written: with 0x20501 for a symbol, 0x20507 for an image.
class FailingYRFPort : public YRFPort {
public:
    // A failAt of 0 matches no call, because the counter is raised before it is compared; that
    // gives a run without an injected failure.
    FailingYRFPort(XMLContext* mainContext, AssetManager* assets, int failAt)
        : YRFPort(mainContext, nullptr, assets), failAt_(failAt) {}

    KIVErr Fill(GState* gs) override { return failed() ? GetError() : YRFPort::Fill(gs); }
    KIVErr Stroke(GState* gs) override { return failed() ? GetError() : YRFPort::Stroke(gs); }
    KIVErr StartTransparencyGroup(const float (*bounds)[4], CROVColorSpace* space, bool isolated, bool second,
                                  GState* gs) override {
        return failed() ? GetError() : YRFPort::StartTransparencyGroup(bounds, space, isolated, second, gs);
    }

private:
    // One counter runs over fills, strokes and group starts, and exactly one call fails; later
    // calls reach YRFPort again with the error already reported. Halving failAt makes both codes
    // occur over the odd numbers the test uses: 1 and 5 give the export failure, 3 and 7 the image
    // error.
    bool failed() {
        if (++calls_ != failAt_) return false;
        const CKIVError reported(
            ReportHostError((failAt_ / 2) % 2 ? kVividoc_ImageConvertError : kVividoc_ExportFailureError));
        return true;
    }
    int failAt_;
    int calls_ = 0;
};

TEST_F(YRFCapture, AFailureAtAnyCallWritesNoMainDocumentAndLeavesTheHostAsItWas) {
    std::mt19937 random(7);
    PageWriter writer(random);
    // The document is read once and drawn in every run, so a given failAt meets the same sequence
    // of drawing calls.
    const hostdoc::Document document = ReadDocument(writer.Document(3));
    const auto xml = vividoc_testing::utils<IXMLUtils>();
    ASSERT_TRUE(xml);
    int failed = 0;
    // The first run also fills the host's caches, which stay; the counts are compared from the second on.
    for (int failAt = 0; failAt <= 30; failAt += (failAt ? 2 : 1)) {
        SCOPED_TRACE(failAt);
        const std::string before = vividoc_testing::hostBalancesText();
        testing_support::TempDir folder;
        {
            // This inner block ends before the balances are compared, so that the manager, the
            // writer and the file are gone by then and do not count as leftovers.
            BVFile file;
            file.SetTString((folder / L"DOMDocument.xml").c_str());
            const auto manager = NewDirectoryAssetManager(file, TSString(L"LIBRARY"), {});
            const InterfacePtr<IXMLOutStream> writer(
                xml->CreateXMLOutStream(manager->GetDocumentStream(), kXMLEncodingUTF8, 1));
            GraphicsSmartPtr<XMLContext> mainContext(new XMLContext(writer.get()));
            GraphicsSmartPtr<FailingYRFPort> port(new FailingYRFPort(mainContext.get(), manager.get(), failAt));
            port->BeginDocument(nullptr, 300, 300, 3);
            for (int page = 0; page < 3; ++page) {
                const KIVInt32 bounds[4] = {0, 0, 300, 300};
                // None of the three results in this loop is examined. The remaining pages are
                // drawn even after the failure, and each EndPage still has to close what was
                // opened.
                const CKIVError begun(port->BeginPage(nullptr, &bounds, &state_, 0));
                const KIVContainer rov = NewVividocROVPort(port.get());
                hostdoc::PainterOptions options;
                const CKIVError drawn(hostdoc::DrawPage(acquire(), rov, document, page, options));
                vividoc_testing::releaseContainer(rov);
                const CKIVError ended(port->EndPage(&state_));
                EXPECT_EQ(port->GetContextCount(), 0u);
            }
            // The injected error must survive until here, however early it was reported. A code of
            // 0 means the pages made fewer calls than failAt, and the run then has to finish as a
            // good export.
            const std::int32_t code = errorCode(port->EndDocument());
            if (code != 0) {
                ++failed;
                EXPECT_EQ(code, (failAt / 2) % 2 ? 0x20507 : 0x20501);
            }
            // The port goes first, as it was built on the context, and the context next, as it was
            // built on the writer. Only then is the manager told to abort or finish.
            port = {};
            mainContext = {};
            if (code != 0) {
                manager->Abort();
            } else {
                EXPECT_EQ(manager->Finish(), 0);
            }
            const auto main = folder / L"DOMDocument.xml";
            // A file without the root element's name counts as no main document, so an empty file
            // left behind by an aborted export is accepted.
            EXPECT_EQ(std::filesystem::exists(main) &&
                          testing_support::readFileBytes(main).find("DOMDocument") != std::string::npos,
                      code == 0);
        }
        if (failAt > 0) {
            EXPECT_EQ(vividoc_testing::hostBalancesText(), before);
        }
    }
    // Runs whose failAt lies beyond the last call do not fail, so this makes sure that enough
    // failures really happened.
    EXPECT_GT(failed, 5);
}

}  // namespace
