// A run packed for the YRF writer: its text escaped, "normal" character
// position, the unused flag clear, and the fill's colour with the state's
// alpha times a constant paint's own.
#include "vividoc_textruns/TextRunPacking.h"

#include "PlugInClientTesting.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/GStateImpl.h"
#include "vividoc_capture/GStateSnapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vividoc;

// Checks how a run's fill is read from a graphics state and how a run is packed with its
// placement, font and fill. The fixture starts the plug-in client and builds a new state snapshot
// for each test; fillWith puts a constant paint into it, SetAlpha adds the state's alpha, and
// FillOf reads both back as one colour. PackTextRun takes nothing from the snapshot, only the
// values handed to it.
class TextRunPacking : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        GStateImpl none{CROVGStatePort(), CROVPath(), CROVPath()};
        gs = std::make_unique<GStateSnapshot>(none);
    }
    void TearDown() override {
        // The snapshot goes before the base fixture is torn down, so it does not outlive the
        // client it was made under.
        gs.reset();
        PlugInClientTest::TearDown();
    }
    // With alpha in the colour space the first value is the paint's alpha and the colour follows:
    // {0.5, 1, 0, 0} is red at half alpha.
    void fillWith(bool withAlpha, const std::vector<float>& values) {
        const CROVPaint paint = NewROVConstantPaint(
            NewROVBaseColorSpace(kROVFamilyRGB, withAlpha, false, false, false, false), values.data());
        gs->SetColorServer(&paint, nullptr, 0);
    }
    std::unique_ptr<GStateSnapshot> gs;
};

TEST_F(TextRunPacking, TheFillIsThePaintsColourWithTheStatesAlphaTimesThePaints) {
    struct Case {
        const char* what;
        bool withAlpha;
        std::vector<float> values;
        float stateAlpha;
        RunFill fill;
    };
    const Case cases[] = {
        {"an opaque colour", false, {0.2f, 0.4f, 0.6f}, 1, {0.2f, 0.4f, 0.6f, 1}},
        {"a colour of its own alpha, half shown", true, {0.5f, 1, 0, 0}, 0.5f, {1, 0, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillWith(c.withAlpha, c.values);
        // The two alphas multiply: 0.5 here times the paint's 0.5 gives the expected 0.25.
        gs->SetAlpha(c.stateAlpha, false);
        const RunFill fill = FillOf(gs.get());
        EXPECT_FLOAT_EQ(fill.red, c.fill.red);
        EXPECT_FLOAT_EQ(fill.green, c.fill.green);
        EXPECT_FLOAT_EQ(fill.blue, c.fill.blue);
        EXPECT_FLOAT_EQ(fill.alpha, c.fill.alpha);
        EXPECT_FLOAT_EQ(float(GetEffectiveAlpha(gs.get())), c.fill.alpha);
    }
}

TEST_F(TextRunPacking, ARunsTextIsEscapedAndItsFieldsCarried) {
    WalkedRun run;
    run.text = L"a<b & c";
    run.letterSpacing = 0.25;
    TextRunPlacement placement;
    placement.left = 4;
    placement.top = 5;
    placement.matrix = {2, 0, 0, 2, 6, 7};
    const TextRunAttributes packed = PackTextRun(run, placement, TSString(L"Liberation Sans"), 12,
                                                 RunFontStyle{true, false}, {0.1f, 0.2f, 0.3f, 0.5f});
    // Markup characters become decimal references, the less-than sign as code 60 and the ampersand
    // as code 38, while letters and spaces pass unchanged.
    EXPECT_EQ(packed.text, L"a&#60;b &#38; c");
    EXPECT_EQ(packed.left, 4);
    EXPECT_EQ(packed.top, 5);
    EXPECT_EQ(packed.matrix, (TSMatrix{2, 0, 0, 2, 6, 7}));
    EXPECT_TRUE(packed.face == TSString(L"Liberation Sans"));
    EXPECT_EQ(packed.size, 12);
    EXPECT_TRUE(packed.bold);
    EXPECT_FALSE(packed.italic);
    EXPECT_FALSE(packed.unusedFlag);
    EXPECT_TRUE(packed.characterPosition == TSString(L"normal"));
    EXPECT_EQ(packed.letterSpacing, 0.25);
    EXPECT_EQ(packed.alpha, 0.5f);
    EXPECT_EQ(packed.blue, 0.3f);
}

}  // namespace
