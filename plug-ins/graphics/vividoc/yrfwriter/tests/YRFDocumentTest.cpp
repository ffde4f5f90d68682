// The main document and the page symbols: its root and timeline with no
// pages, one frame and one "Include" per page, the layer flag, the centre of
// the frame, the symbol header, hostile names escaped, and an export whose
// assets cannot be written leaving no main document behind.
#include "YRFWriterFixture.h"

#include "support/ShellQuote.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_yrfwriter/YRFAttributes.h"

namespace {

using namespace vividoc;

// Checks the main document against what the format asks of it, from the file alone.
constexpr const char kMainDocumentCheck[] = R"(
import os, sys, xml.etree.ElementTree as ET
folder, expected = sys.argv[1], sys.argv[2].split(',') if sys.argv[2] else []
layers = sys.argv[3].split(',') if sys.argv[3] else []
ns = '{urn:brivane:yrf:document}'
xsi = '{http://www.w3.org/2001/XMLSchema-instance}'
root = ET.parse(folder + '/DOMDocument.xml').getroot()
if root.tag != ns + 'DOMDocument': print('root', root.tag)
raw = open(folder + '/DOMDocument.xml', encoding='utf-8').read()
start = raw[raw.index('<DOMDocument'):raw.index('>', raw.index('<DOMDocument'))]
order = [w.split('=')[0] for w in start.split()[1:] if '=' in w]
want = ['width', 'height', 'xmlns', 'xmlns:xsi', 'xsi:schemaLocation', 'versionInfo', 'yrfVersion', 'creatorInfo']
if order != want: print('order', order)
if root.get(xsi + 'schemaLocation') != 'urn:brivane:yrf:document ../Javascript/Scripts/YRF_schema.xsd': print('location')
if not root.get('versionInfo', '').startswith('Saved by '): print('versionInfo', root.get('versionInfo'))
if root.get('yrfVersion') != '1': print('yrfVersion', root.get('yrfVersion'))
if root.find(ns + 'media') is not None: print('media without bitmaps')
includes = [i.get('href') for i in root.iter(ns + 'Include')]
if (root.find(ns + 'symbols') is None) != (not expected): print('symbols list')
layer = root.find(ns + 'timelines/' + ns + 'DOMTimeline/' + ns + 'layers/' + ns + 'DOMLayer')
if root.find(ns + 'timelines/' + ns + 'DOMTimeline').get('name') != 'Scene 1': print('scene')
if layer.get('name') != 'Layer 1' or layer.get('color') != '#4FFF4F': print('layer', layer.attrib)
frames = layer.find(ns + 'frames')
got = []
for i, frame in enumerate(frames):
    if frame.get('index') != str(i): print('index', frame.get('index'))
    instances = frame.findall(ns + 'elements/' + ns + 'DOMSymbolInstance')
    if len(instances) != 1: print('instances', len(instances)); continue
    name = instances[0].get('libraryItemName')
    got.append(name)
    if instances[0].get('blendMode') != (('layer') if layers[i] == '1' else None): print('blendMode', i)
    point = instances[0].find(ns + 'transformationPoint/' + ns + 'Point')
    if (point.get('x'), point.get('y')) != (sys.argv[4], sys.argv[5]): print('point', point.attrib)
    href = 'LIBRARY/' + name + '.xml'
    if href not in includes: print('no include for', name)
    symbol = ET.parse(os.path.join(folder, href)).getroot()
    if symbol.tag != ns + 'DOMSymbolItem' or symbol.get('name') != name: print('symbol', symbol.tag, symbol.attrib)
    timeline = symbol.find(ns + 'timeline/' + ns + 'DOMTimeline')
    if timeline.get('name') != name: print('symbol timeline', timeline.attrib)
    slayer = timeline.find(ns + 'layers/' + ns + 'DOMLayer')
    if slayer.get('name') != 'Layer 1' or slayer.get('color') != '#4FFF4F': print('symbol layer')
    if slayer.find(ns + 'frames/' + ns + 'DOMFrame').get('index') != '0': print('symbol frame')
    if slayer.find(ns + 'frames/' + ns + 'DOMFrame/' + ns + 'elements') is None: print('symbol elements')
if got != expected: print('pages', got, expected)
)";

class YRFDocument : public vividoc_testing::YRFWriterTest {
protected:
    // The page names and layer flags are comma-separated lists that the script splits again. They
    // are quoted because either may be empty: unquoted, an empty list would vanish from the
    // command line and x would be taken for the page names. The script prints only what is wrong,
    // so any output at all is a failure, shown together with the document.
    void checkMain(const std::string& pages, const std::string& layers, const char* x, const char* y) {
        expectWellFormed();
        const auto result = testing_support::runPython(
            kMainDocumentCheck, {testing_support::hostPath(folder_.path()), testing_support::shellQuoted(pages),
                                 testing_support::shellQuoted(layers), x, y});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, "") << document();
    }
};

// With no page expected, the script demands that the symbols list is absent, not merely empty. It
// compares the centre point only for frames, so the 306 and 396 passed here are not tested.
TEST_F(YRFDocument, NoPagesWriteTheRootAndAnEmptyTimeline) {
    port_->BeginDocument(nullptr, 612, 792, 0);
    KIVInt32 width = 0, height = 0;
    port_->GetDocumentSize(&width, &height);
    EXPECT_EQ(width, 612);
    EXPECT_EQ(height, 792);
    expectNoError(port_->EndDocument());
    finish();
    EXPECT_EQ(document().find("DOMFrame"), std::string::npos) << document();
    checkMain("", "", "306", "396");
}

TEST_F(YRFDocument, EachPageIsAFrameWithItsSymbolAndTheLayerFlag) {
    // The odd size shows how the centre is rounded: half of 613 is 306.5 and half of 793 is 396.5,
    // and the frames must carry 306 and 396.
    port_->BeginDocument(nullptr, 613, 793, 3);
    for (const bool layer : {false, true, false}) {
        expectNoError(beginPage(layer));
        // The page's own symbol is the one open context; EndPage has to close it before the next
        // page begins, or the counts would climb from page to page.
        EXPECT_EQ(port_->GetContextCount(), 1u);
        expectNoError(port_->EndPage(&state_));
        EXPECT_EQ(port_->GetContextCount(), 0u);
    }
    expectNoError(port_->EndDocument());
    finish();
    // The first page's name ends without a number and the count starts with the second. Only the
    // second frame may carry the layer blend mode; on the other two the attribute has to be
    // absent.
    checkMain("Page_,Page_2,Page_3", "0,1,0", "306", "396");
}

TEST_F(YRFDocument, APageLeftOpenIsClosedWithThePort) {
    port_->BeginDocument(nullptr, 100, 100, 1);
    expectNoError(beginPage());
    // EndPage is left out on purpose: ending the document has to succeed all the same, and the
    // page's frame, its include and a complete symbol file must still be there.
    expectNoError(port_->EndDocument());
    finish();
    checkMain("Page_", "0", "50", "50");
}

TEST_F(YRFDocument, HostileSymbolNamesAndTextsAreEscaped) {
    // The markup characters have to be escaped, while the character 1 has no legal form in XML 1.0
    // and cannot be kept at all. The ten thousand letters after them make the name far longer than
    // a file name may be.
    const std::wstring hostile = L"<a href=\"x\">&'\x01\x7F" + std::wstring(10000, L'\x00E9');
    GraphicsSmartPtr<Symbol> symbol = NewSymbol(port_->GetDocumentModel(), TSString(hostile.c_str()));
    ASSERT_TRUE(symbol);
    XMLAttributeList attributes;
    AddStringAttribute(attributes, L"name", TSString(hostile.c_str()));
    WriteEmptyElement(*symbol, L"DOMSymbolInstance", attributes);
    // The symbol is let go before the document ends, since its file has to be complete when the
    // script parses it.
    symbol = {};
    expectNoError(port_->EndDocument());
    finish();
    expectWellFormed();
    // Each href is split at its slashes before the parts are decoded, so an escaped slash would
    // stay inside a file name. The script lets the symbol's name be shortened, though not below
    // 100 characters; the attribute text must still begin with the original markup characters once
    // parsed.
    expectPython(R"(
import os, sys, urllib.parse, xml.etree.ElementTree as ET
ns = '{urn:brivane:yrf:document}'
root = ET.parse(sys.argv[1] + '/DOMDocument.xml').getroot()
for include in root.iter(ns + 'Include'):
    path = os.path.join(sys.argv[1], *[urllib.parse.unquote(p, encoding='latin-1') for p in include.get('href').split('/')])
    if not os.path.isfile(path): print('missing', include.get('href')); continue
    item = ET.parse(path).getroot()
    if len(item.get('name')) < 100: print('name cut', len(item.get('name')))
    if not item.find('.//' + ns + 'DOMSymbolInstance').get('name').startswith('<a href="x">&'): print('text')
)");
}

TEST_F(YRFDocument, AssetsThatCannotBeWrittenLeaveNoMainDocument) {
    // A file where the asset folder should go: no asset can open.
    testing_support::writeFileBytes(folder_ / L"LIBRARY", "in the way");
    port_->BeginDocument(nullptr, 612, 792, 1);
    // The failure shows at the first page, as soon as its symbol needs a file. The page must then
    // leave no trace: no open context and no entry in the model, which would otherwise refer to a
    // symbol that was never written.
    EXPECT_EQ(errorCode(beginPage()), 0x20501);
    EXPECT_EQ(port_->GetContextCount(), 0u);
    EXPECT_TRUE(port_->GetDocumentModel().pages.empty());
    EXPECT_TRUE(port_->GetDocumentModel().symbolIncludes.empty());
    // The code reported by the page has to be the one the whole export ends with.
    expectFailedExport(0x20501);
}

}  // namespace
