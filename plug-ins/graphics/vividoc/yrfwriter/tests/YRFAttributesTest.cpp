// The attribute and element writers: colour bytes and texts, reals through the
// host's number format, matrices that leave the identity out, and element
// trees with text, empty elements and deep nesting, judged by xmllint.
#include "YRFWriterFixture.h"
#include "vividoc_yrfwriter/YRFAttributes.h"

#include <cmath>
#include <limits>

namespace {

using namespace vividoc;

// Joins the list as name=value pairs in list order, with a space after each pair; that is why the
// expected texts end in a space. Values appear as stored, without XML escaping, and an empty list
// gives an empty text.
std::string textOf(const XMLAttributeList& list) {
    std::string text;
    for (const auto& attribute : list) text += ToUTF8(attribute.name) + "=" + ToUTF8(attribute.value) + " ";
    return text;
}

// Truncation shows where rounding would differ: 0.999 * 255 is 254.745 and must give 254. NaN and
// the infinities are included because converting a float outside the integer's range is undefined
// in C++, so they have to be dealt with before the cast.
TEST(YRFColors, FloatToColorByteClampsAndTruncates) {
    const struct {
        float value;
        int byte;
    } cases[] = {{-0.2f, 0}, {1.5f, 255}, {0.5f, 127}, {0.0f, 0}, {1.0f, 255},
                 {0.999f, 254}, {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 255}, {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases) EXPECT_EQ(FloatToColorByte(c.value), c.byte) << c.value;
}

TEST(YRFColors, HexTextsAreUpperCaseWithEitherPrefix) {
    // The byte 0x0A checks the leading zero as well as the upper-case digit.
    EXPECT_EQ(FormatColorHex(0x4F, 0xFF, 0x0A, true), "#4FFF0A");
    EXPECT_EQ(FormatColorHex(0x4F, 0xFF, 0x0A, false), "0x4FFF0A");
    EXPECT_EQ(FormatColorHexAlpha(1, 2, 0xAB, 0xCD, true), "#0102ABCD");
    EXPECT_EQ(FormatColorHexAlpha(1, 2, 0xAB, 0xCD, false), "0x0102ABCD");
    XMLAttributeList list;
    AddColorAttribute(list, L"color", 0x4FFF4F, true);
    // 0.5 gives 127.5, cut to 7F, in a colour component here and in the alpha below; -1 is clamped
    // to 00.
    AddRGBAttribute(list, L"rgb", 1.0f, 0.5f, -1.0f, true);
    AddRGBAAttribute(list, L"rgba", 0.0f, 0.0f, 1.0f, 0.5f, true);
    EXPECT_EQ(textOf(list), "color=#4FFF4F rgb=#FF7F00 rgba=#0000FF7F ");
}

TEST(YRFAttributes, ValuesKeepTheirOrderAndSpelling) {
    XMLAttributeList list;
    AddTextAttribute(list, L"name", L"Layer 1");
    AddBoolAttribute(list, L"yes", true);
    AddBoolAttribute(list, L"no", false);
    AddIntAttribute(list, L"index", -42);
    AddRealAttribute(list, L"alphaMultiplier", 0.5);
    AddRealAttribute(list, L"one", 1.0);
    // The list holds the raw text. Escaping belongs to writing the element, which the page test
    // below checks.
    AddStringAttribute(list, L"href", TSString(L"a<&>\"b"));
    EXPECT_EQ(textOf(list), "name=Layer 1 yes=true no=false index=-42 alphaMultiplier=0.5 one=1 href=a<&>\"b ");
    // Single-precision values keep their own shortest digits.
    XMLAttributeList floats;
    AddFloatAttribute(floats, L"alpha", 0.6f);
    // A very small value must keep its exponent and not collapse to 0.
    AddFloatAttribute(floats, L"tiny", 1e-30f);
    EXPECT_EQ(textOf(floats), "alpha=0.6 tiny=1e-30 ");
}

// An entry is left out for equalling the identity's, not for being zero: the quarter turn writes
// a=0 and d=0 because the identity has 1 there. In the last case 1e-9 is far below the spacing of
// floats just above 1, about 1.2e-7, so the sum is exactly 1 and nothing is written.
TEST(YRFAttributes, MatricesWriteOnlyWhatLeavesTheIdentity) {
    const struct {
        float matrix[6];
        const char* attributes;
    } cases[] = {
        {{1, 0, 0, 1, 0, 0}, ""},
        {{1, 0, 0, 1, 12.5f, 0}, "tx=12.5 "},
        {{2, 0, 0, 1, 0, -3}, "a=2 ty=-3 "},
        {{0, 1, -1, 0, 0, 0}, "a=0 b=1 c=-1 d=0 "},
        {{1.0f + 1e-9f, 0, 0, 1, 0, 0}, ""},
    };
    for (const auto& c : cases) {
        XMLAttributeList list;
        AddMatrixAttributes(list, c.matrix);
        EXPECT_EQ(textOf(list), c.attributes);
    }
    XMLAttributeList fromHost;
    AddTSMatrixAttributes(fromHost, TSMatrix{1, 0, 0, 1, 0, 7});
    EXPECT_EQ(textOf(fromHost), "ty=7 ");
}

using YRFElements = vividoc_testing::YRFWriterTest;

TEST_F(YRFElements, MatrixElementsAndNodeTreesAreWrittenWellFormed) {
    expectNoError(beginPage());
    // The current context is the open page's symbol, so it exists after beginPage() and all direct
    // writing has to come before EndPage.
    XMLContext& drawing = *port_->GetCurrentContext();
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    const float moved[6] = {1, 0, 0, 1, 5, 0};
    WriteMatrixElement(drawing, identity);
    WriteMatrixElement(drawing, moved);
    // A static text's tree: characters stay beside their end tag, an empty
    // element and siblings follow, and a deep chain nests without trouble.
    const auto root = NewTextFlowNode(kDOMStaticText, {{TSString(L"width"), TSString(L"10")}}, false);
    ITextFlowNode* runs = root->AddChild(kTextRuns, {}, false);
    ITextFlowNode* run = runs->AddChild(kDOMTextRun, {}, false);
    // AddChild returns the new child, so the chain descends from the characters element to its
    // text node, which receives the text.
    run->AddChild(kCharacters, {}, false)->AddChild(kTextNode, {}, false)->SetText(TSString(L"a<b & \"c\""));
    run->AddChild(kTextAttrs, {}, false)->AddChild(kDOMTextAttrs, {{TSString(L"size"), TSString(L"12")}}, true);
    // A second run without children; the script below counts two runs, so it must be written
    // although it is empty.
    runs->AddChild(kDOMTextRun, {}, true);
    ITextFlowNode* deep = root->AddChild(kMatrixProperty, {}, false);
    // 200 levels below the first one make 201 nested elements, the number the script expects. The
    // matrix written directly to the page lies outside the static text and is not counted.
    for (int i = 0; i < 200; ++i) deep = deep->AddChild(kMatrixProperty, {}, false);
    WriteNodeTree(drawing, nullptr);
    WriteNodeTree(drawing, root.get());
    expectNoError(port_->EndPage(&state_));
    expectNoError(port_->EndDocument());
    finish();
    expectWellFormed();
    const std::string page = symbol(L"Page_");
    EXPECT_NE(page.find("<Matrix tx=\"5\"/>"), std::string::npos) << page;
    // Matching the tags and the text in one piece also proves that no indentation slipped in
    // between them, which would become part of the text.
    EXPECT_NE(page.find("<characters>a&lt;b &amp; &quot;c&quot;</characters>"), std::string::npos) << page;
    // Reads the page back through an XML parser, so the characters are compared unescaped. The
    // script prints something just where a check fails.
    expectPython(R"(
import sys, xml.etree.ElementTree as ET
ns = '{urn:brivane:yrf:document}'
root = ET.parse(sys.argv[1] + '/LIBRARY/Page_.xml').getroot()
text = root.find('.//' + ns + 'DOMStaticText')
runs = [r for r in text.iter(ns + 'DOMTextRun')]
if len(runs) != 2: print('runs', len(runs))
if runs[0].find(ns + 'characters').text != 'a<b & "c"': print('characters')
if runs[0].find(ns + 'textAttrs/' + ns + 'DOMTextAttrs').get('size') != '12': print('attrs')
if len(list(text.iter(ns + 'matrix'))) != 201: print('nesting', len(list(text.iter(ns + 'matrix'))))
)");
}

}  // namespace
