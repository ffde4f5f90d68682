// Font-engine holders against rows the test answers (this stand-in opens no
// fonts yet): references go through the engine's base AddRef and Release.
#include "HandleTesting.h"
#include "kiv/kiv_fz.h"
#include "kivhandles/FontHandles.h"
#include "kivhandles/GraphicsHandles.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace KIV_T_MT;

// Net count per object, starting from the 0 that operator[] gives an object not seen before. Zero
// means balanced, not destroyed: the containers themselves live until TearDown releases them.
std::map<KIVContainer, int> baseReferences;
// The answering rows are plain functions with no pointer to the fixture, so the objects they hand
// out live at namespace scope; SetUp fills these two anew for each test.
KIVContainer component = nullptr;
KIVContainer cmap = nullptr;

void KIV_CALL baseAddRef(KIVContainer object) { ++baseReferences[object]; }
void KIV_CALL baseRelease(KIVContainer object) { --baseReferences[object]; }

KIVErr KIV_CALL fontName(KIVContainer, KIVAtom* name) {
    *name = KIVStringAtom("ABCDEF+Tahoma").release();
    return nullptr;
}
KIVErr KIV_CALL style(KIVContainer, KIVInt32* answer) {
    *answer = 3;
    return nullptr;
}
// Index 0 hands out the component without counting a reference, so a holder must add its own. Any
// other index leaves null in the out pointer and returns an error handle.
KIVErr KIV_CALL nthComponent(KIVContainer, KIVInt32 index, KIVContainer* out) {
    *out = index == 0 ? component : nullptr;
    return index == 0 ? nullptr : kivclient::ErrorProcs<Policy>::newError("no such component", "Test");
}
KIVErr KIV_CALL encodingCMap(KIVContainer, KIVContainer* out) {
    *out = cmap;
    return nullptr;
}
KIVErr KIV_CALL cmapName(KIVContainer, KIVAtom* name) {
    *name = KIVStringAtom("UniKIV-UTF16-H").release();
    return nullptr;
}
// Unlike nthComponent, this row counts a reference before returning, so the caller already owns
// what it receives. The font itself serves as the instance, which lets one counter show both
// holders.
KIVErr KIV_CALL newInstance(KIVContainer* out, KIVContainer font, const KIVMatrix*) {
    *out = font;
    baseAddRef(font);
    return nullptr;
}

KIVSharedBuff textBuffers[3] = {};
KIVErr KIV_CALL textFont(KIVContainer, KIVContainer* font) {
    *font = component;
    return nullptr;
}
KIVErr KIV_CALL textGlyphs(KIVContainer, KIVSharedBuff* glyphs, KIVSharedBuff* utf16, KIVInt32* byteOrder,
                           KIVSharedBuff* boundaries) {
    *glyphs = textBuffers[0];
    *utf16 = textBuffers[1];
    *byteOrder = 2;
    *boundaries = textBuffers[2];
    return nullptr;
}
KIVErr KIV_CALL vertical(KIVContainer, KIVInt32* answer) {
    *answer = 1;
    return nullptr;
}

class FontHandleTest : public handle_testing::StartedClientTest {
protected:
    void SetUp() override {
        StartedClientTest::SetUp();
        // The map outlives a single test, so counts left by an earlier one must not leak into this
        // one.
        baseReferences.clear();
        font_ = kiv_testing::newContainer("TestFont", "FZFontDictInterface");
        component = kiv_testing::newContainer("TestFont", "FZFontDictInterface");
        cmap = kiv_testing::newContainer("TestCMap", "FZCMapInterface");
        answerRow("FZBaseInterface", "FZBaseAddRefProc", &baseAddRef);
        answerRow("FZBaseInterface", "FZBaseReleaseProc", &baseRelease);
        answerRow("FZFontDictInterface", "FZFontDictGetFontNameProc", &fontName);
        answerRow("FZFontDictInterface", "FZFontDictGetStyleProc", &style);
        answerRow("FZFontDictInterface", "FZFontDictGetNthATCComponentProc", &nthComponent);
        // Both rows share a signature, so one procedure serves both: encoding 0 of a font is the
        // same container as component 0.
        answerRow("FZFontDictInterface", "FZFontDictGetNthATCEncodingProc", &nthComponent);
        answerRow("FZEncodingInterface", "FZEncodingGetCMapProc", &encodingCMap);
        answerRow("FZCMapInterface", "FZCMapGetNameProc", &cmapName);
        answerRow("FZFontInstanceInterface", "FZFontInstanceNewFontInstanceProcV3", &newInstance);
        answerRow("FZTextInterface", "FZTextGetFont", &textFont);
        answerRow("FZTextInterface", "FZTextGetGlyphsV2", &textGlyphs);
        answerRow("FZTextInterface", "FZTextHasVertGlyphs", &vertical);
    }
    void TearDown() override {
        for (KIVContainer container : {font_, component, cmap}) kiv_testing::releaseContainer(container);
        // The test's holders are out of scope by now. A count above 0 is a reference never given
        // back, one below 0 a release too many.
        for (const auto& [object, count] : baseReferences)
            EXPECT_EQ(count, 0) << "unbalanced base references";
        StartedClientTest::TearDown();
    }

    KIVContainer font_ = nullptr;
};

TEST_F(FontHandleTest, HoldersCountThroughTheBaseTable) {
    {
        const CFZFontDict font(font_, false);
        EXPECT_EQ(baseReferences[font_], 1);
        CFZFontDict copy = font;
        EXPECT_EQ(baseReferences[font_], 2);
        // The assignment drops the old font, so font_ goes from 2 to 1, and the component ends at
        // 1 once the temporary on the right has released its own reference.
        copy = CFZFontDict(component, false);
        EXPECT_EQ(baseReferences[font_], 1);
        EXPECT_EQ(baseReferences[component], 1);
        // With true the holder adds nothing but still releases at the end of the block; without
        // the extra count on the next line font_ would finish at -1.
        const CFZFontDict adopted(font_, true);
        baseAddRef(font_);  // the reference the adopting holder took over
    }
    EXPECT_EQ(baseReferences[font_], 0);
    EXPECT_EQ(baseReferences[component], 0);
    const CFZFontDict none(nullptr, false);
    EXPECT_FALSE(none) << "a null font is held without a call";
}

TEST_F(FontHandleTest, FontsAnswerNameStyleAndComponents) {
    const CFZFontDict font(font_, false);
    const KIVStringAtom name = font.GetFontName();
    EXPECT_STREQ(name.c_str(), "ABCDEF+Tahoma");
    EXPECT_EQ(font.GetStyle(), 3);
    const CFZFontDict first = font.GetNthComponent(0);
    EXPECT_EQ(first.get(), component);
    EXPECT_EQ(baseReferences[component], 1);
    try {
        font.GetNthComponent(1);
        ADD_FAILURE() << "a missing component raised nothing";
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "no such component");
    }
    const CFZEncoding encoding = font.GetNthComponentEncoding(0);
    // GetCMap returns a temporary holder that lasts until this statement ends, so the count of
    // cmap has risen and fallen back to 0 before it is checked.
    const KIVStringAtom cmapName = encoding.GetCMap().GetName();
    EXPECT_STREQ(cmapName.c_str(), "UniKIV-UTF16-H");
    EXPECT_EQ(baseReferences[cmap], 0) << "the character map holder is gone";
}

TEST_F(FontHandleTest, AFontInstanceIsAdopted) {
    const CFZFontDict font(font_, false);
    {
        const CFZFontInstance instance(font, nullptr);
        EXPECT_EQ(instance.get(), font_);
        // One reference comes from font and one from newInstance. A constructor that added its own
        // on top would give 3 here and leave 2 after the block.
        EXPECT_EQ(baseReferences[font_], 2);
    }
    EXPECT_EQ(baseReferences[font_], 1);
}

TEST_F(FontHandleTest, TextsAnswerTheirFontGlyphsAndDirection) {
    // The sizes 12, 24 and 36 differ so that buffers returned in the wrong order fail the checks
    // below.
    for (KIVUInt32 i = 0; i < 3; ++i) textBuffers[i] = NewKIVSharedBuffer(12 * (i + 1), nullptr, nullptr, 0);
    KIVContainer text = kiv_testing::newContainer("TestText", "FZTextInterface");
    {
        const CFZText handle(text);
        EXPECT_EQ(handle.GetFont(), component);
        EXPECT_TRUE(handle.HasVertGlyphs());
        const CFZText::Glyphs glyphs = handle.GetGlyphs();
        EXPECT_EQ(glyphs.glyphs.size(), 12u);
        EXPECT_EQ(glyphs.utf16.size(), 24u);
        EXPECT_EQ(glyphs.boundaries.size(), 36u);
        EXPECT_EQ(glyphs.byteOrder, 2);
        EXPECT_EQ(kivhost_testing::hostBalances().buffers, 3) << "the buffers are shared, not copied";
    }
    auto release = CoreTables::sharedBuffers.proc<kivclient::KIVSharedBuffRows::Release>();
    for (KIVSharedBuff buffer : textBuffers) release(buffer);
    kiv_testing::releaseContainer(text);
}

}  // namespace
