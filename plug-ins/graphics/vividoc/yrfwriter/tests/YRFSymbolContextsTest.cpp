// Blend and group symbols: which drawing opens one, which closes it, the
// instance each leaves in the symbol around it (blend mode, alpha multiplier,
// isolation), soft masks, unmatched ends and deep nesting. A python checker
// reads the written folder.
#include "YRFWriterFixture.h"

#include "vividoc/HostObjects.h"
#include "vividoc_capture/TextConversionPort.h"

namespace {

using namespace vividoc;
using vividoc_testing::PlainState;

// Prints, for every symbol file reachable from the first page, its instances
// in order as "symbol: item[blendMode,alpha]", and every reference that does
// not resolve.
constexpr const char kInstanceWalk[] = R"(
import os, sys, urllib.parse, xml.etree.ElementTree as ET
folder = sys.argv[1]
ns = '{urn:brivane:yrf:document}'
root = ET.parse(folder + '/DOMDocument.xml').getroot()
files = {}
for include in root.iter(ns + 'Include'):
    path = os.path.join(folder, *[urllib.parse.unquote(p, encoding='latin-1') for p in include.get('href').split('/')])
    if not os.path.isfile(path): print('missing', include.get('href')); continue
    item = ET.parse(path).getroot()
    files[item.get('name')] = item
def walk(name, depth):
    item = files.get(name)
    if item is None: print('unresolved', name); return
    elements = item.find('.//' + ns + 'elements')
    for instance in elements.findall(ns + 'DOMSymbolInstance'):
        color = instance.find(ns + 'color/' + ns + 'Color')
        alpha = color.get('alphaMultiplier') if color is not None else ''
        print('  ' * depth + name + ': ' + instance.get('libraryItemName') + '[' + (instance.get('blendMode') or '') + ',' + alpha + ']')
        walk(instance.get('libraryItemName'), depth + 1)
for frame in root.iter(ns + 'DOMFrame'):
    for instance in frame.iter(ns + 'DOMSymbolInstance'):
        walk(instance.get('libraryItemName'), 0)
)";

// GetContextCount tells how many symbols are open while drawing, the page included; instances()
// tells what nesting was written. The count is asked first, because instances() ends the document.
class YRFSymbolContexts : public vividoc_testing::YRFWriterTest {
protected:
    void SetUp() override {
        YRFWriterTest::SetUp();
        port_->BeginDocument(nullptr, 612, 792, 1);
        expectNoError(beginPage());
    }
    // The state gets an alpha and a blend code but no paint or path here; these two are enough to
    // make the port open or close blend symbols.
    void fill(float alpha, KIVInt32 blend = 0) {
        PlainState state(alpha, blend);
        expectNoError(port_->Fill(&state));
    }
    // The bounds are left, top, right and bottom; the soft mask test depends on these numbers. The
    // caller keeps the state, to hand it to EndTransparencyGroup as well.
    void startGroup(PlainState& state, bool isolated = false) {
        const float bounds[4] = {10, 20, 110, 220};
        expectNoError(port_->StartTransparencyGroup(&bounds, nullptr, isolated, false, &state));
    }
    std::string instances() { return endAndRead(kInstanceWalk); }
};

TEST_F(YRFSymbolContexts, OpaqueNormalDrawingStaysInThePage) {
    fill(1.0f);
    fill(1.0f);
    // The one context is the page itself, and the empty walk shows that it holds no instance.
    EXPECT_EQ(port_->GetContextCount(), 1u);
    EXPECT_EQ(instances(), "");
}

TEST_F(YRFSymbolContexts, ARunOfOneAlphaSharesOneBlendSymbol) {
    fill(0.5f);
    fill(0.5f);
    EXPECT_EQ(port_->GetContextCount(), 2u);
    fill(0.25f);  // another alpha closes the first and opens its own
    fill(1.0f);   // back to opaque closes it without opening another
    // Both lines have the same indent, so the second symbol stands beside the first and not in it.
    // A name used before gets a number, and normal blending leaves the mode empty.
    EXPECT_EQ(instances(), "Page_: NormalBlendMode[,0.5]\n"
                           "Page_: NormalBlendMode2[,0.25]\n");
}

TEST_F(YRFSymbolContexts, ModesOpenSymbolsThatNestOrClose) {
    fill(1.0f, 1);
    fill(1.0f, 1);  // a second multiply nests in the first
    fill(1.0f, 0);  // normal closes both
    fill(1.0f, 9);
    fill(1.0f, 7);  // an unsupported code draws as normal
    // The alpha after the comma is empty because these states are opaque. Code 7 adds no line of
    // its own.
    EXPECT_EQ(instances(), "Page_: MultiplyBlendMode[multiply,]\n"
                           "  MultiplyBlendMode: MultiplyBlendMode2[multiply,]\n"
                           "Page_: HardlightBlendMode[hardlight,]\n");
}

TEST_F(YRFSymbolContexts, GroupsAreIsolatedByAlphaAndNest) {
    // An alpha below 1 makes two symbols: NormalBlendMode carries the 0.6, and the group inside it
    // becomes a layer although isolation was not asked for. The opaque inner group stays
    // non-isolated.
    PlainState outer(0.6f);
    startGroup(outer);
    fill(1.0f);
    PlainState inner(1.0f);
    startGroup(inner);
    fill(1.0f, 2);
    // The screen symbol opened by the fill above is still open here; ending the group closes it
    // too, so the next fill is back in the outer group.
    expectNoError(port_->EndTransparencyGroup(&inner));
    fill(1.0f);
    expectNoError(port_->EndTransparencyGroup(&outer));
    // Asked to be isolated while opaque, this group is a layer without a NormalBlendMode around
    // it.
    PlainState isolated(1.0f);
    startGroup(isolated, true);
    expectNoError(port_->EndTransparencyGroup(&isolated));
    EXPECT_EQ(port_->GetContextCount(), 1u);
    EXPECT_EQ(instances(), "Page_: NormalBlendMode[,0.6]\n"
                           "  NormalBlendMode: IsolatedXPGroup[layer,]\n"
                           "    IsolatedXPGroup: NonIsolatedXPGroup[,]\n"
                           "      NonIsolatedXPGroup: ScreenBlendMode[screen,]\n"
                           "Page_: IsolatedXPGroup2[layer,]\n");
}

TEST_F(YRFSymbolContexts, ASoftMaskMakesItsLayerContentsAndServer) {
    PlainState masked(1.0f);
    const CROVColorSpace gray = NewROVBaseColorSpace(0, false, false, true, false, false);
    ASSERT_FALSE(gray.empty());
    const float black[1] = {0.0f};
    const CROVPaint mask = NewROVConstantPaint(gray, black);
    ASSERT_FALSE(mask.empty());
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    masked.SetAlphaServer(&mask, &identity, 0);
    startGroup(masked);
    fill(1.0f);
    expectNoError(port_->EndTransparencyGroup(&masked));
    // AlphaLayer appears twice on the left because it holds two instances side by side: the
    // group's contents and then the mask, blended as alpha.
    EXPECT_EQ(instances(), "Page_: AlphaLayer[layer,]\n"
                           "  AlphaLayer: NonIsolatedXPGroup[,]\n"
                           "    NonIsolatedXPGroup: AlphaLayerContents[layer,0]\n"
                           "  AlphaLayer: AlphaServer[alpha,]\n");
    const std::string contents = symbol(L"AlphaLayerContents");
    // The rectangle is the group's bounds grown by half a unit on each side: 10, 20, 110, 220
    // becomes 9.5, 19.5, 110.5, 220.5. It is white, but its instance has an alpha multiplier of 0.
    EXPECT_NE(contents.find("data=\"M9.5 19.5L110.5 19.5L110.5 220.5L9.5 220.5L9.5 19.5z\""), std::string::npos)
        << contents;
    EXPECT_NE(contents.find("<SolidColor color=\"#FFFFFF\"/>"), std::string::npos) << contents;
}

TEST_F(YRFSymbolContexts, AnEndWithoutItsStartClosesNothing) {
    fill(0.5f);
    // The fill has left a blend symbol open, but no group was started. The end must answer the
    // error before closing anything, so the count stays at the page and that symbol.
    EXPECT_EQ(errorCode(port_->EndTransparencyGroup(&state_)), 0x20501);
    EXPECT_EQ(port_->GetContextCount(), 2u);
}

TEST_F(YRFSymbolContexts, FiveHundredNestedGroupsCloseInOrder) {
    PlainState state(1.0f);
    for (int i = 0; i < 500; ++i) startGroup(state);
    // The page and 500 groups. One state serves them all, since the groups differ only in depth.
    EXPECT_EQ(port_->GetContextCount(), 501u);
    for (int i = 0; i < 500; ++i) expectNoError(port_->EndTransparencyGroup(&state));
    EXPECT_EQ(port_->GetContextCount(), 1u);
    const std::string walk = instances();
    // The first group has no number, so the last is number 500, directly inside 499. The checker's
    // walk calls itself once a level, and Python's default recursion limit is 1000, so a much
    // deeper test would stop the checker.
    EXPECT_NE(walk.find("NonIsolatedXPGroup499: NonIsolatedXPGroup500[,]"), std::string::npos);
}

}  // namespace
