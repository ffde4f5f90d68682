// The session's fonts over the binding host's font engine: a TrueType font's
// kind, name, GDI face and metrics; its instances' glyphs, advances and ink
// bounds against fontTools' reading of the file; a composite's component
// fonts; the document's vertical metrics; and the live-text verdict.
#include "FontOutlines.h"
#include "KIVFixture.h"
#include "harness/HostSession.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "lintel/IHostFonts.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "support/Python.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// Of the letter "A": glyph id, advance, ink bounds, and the units per em.
constexpr const char* kLetterFacts = R"(import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1])
name = font.getBestCmap()[ord('A')]
g = font['glyf'][name]
print(font.getGlyphID(name), font['hmtx'][name][0], g.xMin, g.yMin, g.xMax, g.yMax, font['head'].unitsPerEm)
)";

// Filled in the order the script prints. A failed read leaves unitsPerEm at 0, as it comes last,
// so the test's check that it is positive covers the whole line.
struct LetterFacts {
    unsigned id = 0;
    double advance = 0, xMin = 0, yMin = 0, xMax = 0, yMax = 0, unitsPerEm = 0;
};

// Gives each test a session, its font service and one loaded TrueType font. The fixture holds its
// own reference to the font, apart from the one the service takes.
class HostFonts : public kivhost_testing::KIVFixture {
protected:
    void SetUp() override {
        KIVFixture::SetUp();
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        // The service is an interface of the session, so the session has to exist first.
        fonts_ = InterfacePtr<IHostFontService>(GetExecutionContextSession(), kHostFontServiceIID);
        ASSERT_TRUE(fonts_);
        font_ = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
        ASSERT_NE(font_, nullptr);
    }
    // Undoes SetUp backwards: the service pointer goes before the session, and the font after the
    // service that may hold it. font_ is null if SetUp stopped early.
    void TearDown() override {
        fonts_ = {};
        session_.reset();  // the service gives back the fonts it held
        if (font_) release(font_);
        KIVFixture::TearDown();
    }
    // Gives back one reference through the engine's own procedure, as the service does for its
    // fonts.
    static void release(KIVContainer container) {
        reinterpret_cast<KIVReleaseContainerProc>(
            KIVHost_GetAcquireProc()("KIVContainerInterface", "Release", "KIVReleaseContainerProc"))(container);
    }
    std::unique_ptr<harness::HostSession> session_;
    InterfacePtr<IHostFontService> fonts_;
    KIVContainer font_ = nullptr;
};

// Compares the font and a 12-unit instance with what fontTools reads from the file.
TEST_F(HostFonts, ATrueTypeFontAndItsInstanceAnswerAsTheFileDoes) {
    const auto result = testing_support::runPython(
        kLetterFacts, {testing_support::shellQuoted("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    LetterFacts a;
    std::istringstream(result.output) >> a.id >> a.advance >> a.xMin >> a.yMin >> a.xMax >> a.yMax >> a.unitsPerEm;
    ASSERT_GT(a.unitsPerEm, 0);

    const IHostFont* font = fonts_->GetHostFont(font_);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(fonts_->GetHostFont(font_), font) << "one host font a font-engine font";
    EXPECT_NE(font->GetFontType(), kCompositeHostFont);
    EXPECT_EQ(std::wstring(font->GetName(kPostScriptNameSelector).GrabTString()), L"LiberationSans");
    EXPECT_EQ(font->GetComponentFont(a.id), font);
    EXPECT_EQ(font->GetFontEngineFont(), font_);
    LOGFONTW described{};
    ASSERT_TRUE(font->GetLogFont(described));
    // The GDI face has a space where the PostScript name above has none, so the two can't be mixed
    // up unnoticed.
    EXPECT_EQ(std::wstring(described.lfFaceName), L"Liberation Sans");
    double ascent = 0, descent = 0;
    ASSERT_TRUE(font->GetAscentDescent(10, ascent, descent));
    // At size 10 the bounds are loose on purpose to the font's exact figures, but they catch a
    // missing scale or a negative descent.
    EXPECT_GT(ascent, 6);
    EXPECT_LT(ascent, 10);
    EXPECT_GT(descent, 1);
    EXPECT_LT(descent, 3);

    // Turns font units into text units: with 2048 units per em, 12 / 2048 is about 0.00586, so an
    // advance of 1366 would become about 8.
    const double size = 12, unit = size / a.unitsPerEm;
    // The translation 5, 6 must not show in the advance or the bounds checked below.
    const std::unique_ptr<IHostFontInstance> instance(fonts_->NewFontInstance(*font, {size, 0, 0, size, 5, 6}));
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetGlyph(U'A'), a.id);
    EXPECT_EQ(instance->GetGlyph(0x4E00), 0u) << "a character the font lacks";
    double ax = 0, ay = 0;
    instance->GetAdvance(a.id, ax, ay);
    EXPECT_NEAR(ax, a.advance * unit, 0.01);
    EXPECT_NEAR(ay, 0, 1e-9);
    double box[4] = {};
    instance->GetBounds(a.id, box);
    EXPECT_NEAR(box[0], a.xMin * unit, 0.02);
    EXPECT_NEAR(box[1], a.yMin * unit, 0.02);
    EXPECT_NEAR(box[2], a.xMax * unit, 0.02);
    EXPECT_NEAR(box[3], a.yMax * unit, 0.02);

    // Starting at -1 shows that the zeros are written by the call and not left over.
    double first = -1, second = -1;
    instance->GetVerticalMetrics(first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // Set after both the host font and the first instance exist. An instance reads these metrics
    // when it is made, so a new one is needed to see them: 0.875 * 12 = 10.5 and 0.125 * 12 = 1.5.
    ASSERT_EQ(KIVHost_SetFontVerticalMetrics(font_, 0.875f, 0.125f), 1);
    const std::unique_ptr<IHostFontInstance> later(fonts_->NewFontInstance(*font, {size, 0, 0, size, 0, 0}));
    ASSERT_TRUE(later);
    later->GetVerticalMetrics(first, second);
    EXPECT_NEAR(first, 0.875 * size, 1e-6);
    EXPECT_NEAR(second, 0.125 * size, 1e-6);
}

// Builds a composite of the same font twice, the second at half size, so the component chosen
// shows in the advance.
TEST_F(HostFonts, ACompositesGlyphsComeFromItsComponentFonts) {
    const KIVHostFontComponent parts[2] = {{font_, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0},
                                           {font_, {0.5f, 0, 0, 0.5f, 0, 0}, nullptr, 0, 0}};
    KIVContainer composite = KIVHost_NewCompositeFont("Pair", parts, 2);
    ASSERT_NE(composite, nullptr);
    const IHostFont* font = fonts_->GetHostFont(composite);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontType(), kCompositeHostFont);
    EXPECT_EQ(std::wstring(font->GetName(kPostScriptNameSelector).GrabTString()), L"Pair");
    LOGFONTW described{};
    EXPECT_FALSE(font->GetLogFont(described)) << "no one face for a composite";
    const IHostFont* plain = fonts_->GetHostFont(font_);
    EXPECT_EQ(font->GetComponentFont(36), plain);
    // The upper 16 bits of a composite's glyph pick the component and the lower 16 the glyph in
    // it: 1 << 16 | 36 is 65572, glyph 36 of the second part.
    EXPECT_EQ(font->GetComponentFont(1u << 16 | 36), plain);
    // Index 2 is one past the two parts.
    EXPECT_EQ(font->GetComponentFont(2u << 16 | 36), nullptr) << "past the components";

    const std::unique_ptr<IHostFontInstance> instance(fonts_->NewFontInstance(*font, {10, 0, 0, 10, 0, 0}));
    ASSERT_TRUE(instance);
    const std::unique_ptr<IHostFontInstance> plainInstance(fonts_->NewFontInstance(*plain, {10, 0, 0, 10, 0, 0}));
    EXPECT_EQ(instance->GetGlyph(U'A'), plainInstance->GetGlyph(U'A')) << "the first component's, index 0";
    double full = 0, half = 0, unused = 0;
    // Component 0 adds nothing to the upper bits, so the plain font's glyph id serves unchanged.
    instance->GetAdvance(plainInstance->GetGlyph(U'A'), full, unused);
    instance->GetAdvance(1u << 16 | plainInstance->GetGlyph(U'A'), half, unused);
    EXPECT_NEAR(half, full / 2, 1e-4) << "through the component's matrix";
    // Drops the test's own reference. The lookup below still finds the first host font, because
    // the service took a reference when it made the entry.
    release(composite);  // the service still holds it
    EXPECT_EQ(fonts_->GetHostFont(composite), font);
}

// Follows the verdict through no list, a list and a cleared list, using one host font throughout
// to show that the answer isn't cached.
TEST_F(HostFonts, TheSessionRefusesTheGlyphsTheDocumentLists) {
    const InterfacePtr<ILiveTextFonts> verdict(GetExecutionContextSession(), kLiveTextFontsIID);
    ASSERT_TRUE(verdict);
    const IHostFont* font = fonts_->GetHostFont(font_);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(verdict->MayBeLiveText(*font, 36));
    const KIVUInt32 refused[] = {36, 40};
    ASSERT_EQ(KIVHost_SetLiveTextRefusals(font_, refused, 2), 1);
    EXPECT_FALSE(verdict->MayBeLiveText(*font, 36));
    EXPECT_FALSE(verdict->MayBeLiveText(*font, 40));
    // A glyph between two listed ones stays allowed, so the list is not read as a range.
    EXPECT_TRUE(verdict->MayBeLiveText(*font, 37));
    // An empty list lifts the earlier refusals.
    ASSERT_EQ(KIVHost_SetLiveTextRefusals(font_, nullptr, 0), 1);
    EXPECT_TRUE(verdict->MayBeLiveText(*font, 36));
    // Without a font the call reports 0 and sets nothing.
    EXPECT_EQ(KIVHost_SetLiveTextRefusals(nullptr, refused, 2), 0);
}

// Both null and a container of another kind must give null. The service takes no reference on the
// paint, so the test releases just its own.
TEST_F(HostFonts, AnythingButAFontHasNoHostFont) {
    EXPECT_EQ(fonts_->GetHostFont(nullptr), nullptr);
    KIVContainer notAFont = KIVHost_NewTypedPaint(0);
    ASSERT_NE(notAFont, nullptr);
    EXPECT_EQ(fonts_->GetHostFont(notAFont), nullptr);
    release(notAFont);
}

}  // namespace
