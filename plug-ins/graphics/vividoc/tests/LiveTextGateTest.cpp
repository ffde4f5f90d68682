// The gate before a text is cut into runs: unequal scales, a font whose
// descriptor forbids live text, and a glyph the host refuses each keep the
// whole text from becoming live text.
#include "vividoc_textruns/LiveTextGate.h"

#include "FontClientTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vividoc;

using LiveTextGate = vividoc_testing::FontClientTest;

TEST_F(LiveTextGate, OnlyEvenlyScaledTextInAnAllowingFontWithNoRefusedGlyphPasses) {
    const std::vector<GlyphRecord> glyphs{{43, 0, 0}, {44, 10, 0}};
    const auto refuseSecond = [](std::size_t glyph) { return glyph != 1; };
    struct Case {
        const char* what;
        TSMatrix matrix;
        std::int32_t descriptor;
        bool judged;
        bool passes;
    };
    const Case cases[] = {
        {"even scales", {12, 0, 0, -12, 0, 0}, 2, false, true},
        {"even scales, rotated", {0, 12, -12, 0, 5, 5}, 2, false, true},
        {"scales differing by a hundredth", {12, 0, 0, 12.01, 0, 0}, 2, false, false},
        {"a font forbidding live text", {12, 0, 0, 12, 0, 0}, 2 | kNoLiveTextFontFlag, false, false},
        {"a glyph the host refuses", {12, 0, 0, 12, 0, 0}, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(KIVHost_SetFontDescriptor(font, c.descriptor), 1);
        const std::function<bool(std::size_t)> verdict =
            c.judged ? std::function<bool(std::size_t)>(refuseSecond) : std::function<bool(std::size_t)>();
        EXPECT_EQ(CanExportAsLiveText(font, glyphs.data(), glyphs.size(), c.matrix, verdict), c.passes);
    }
    ASSERT_EQ(KIVHost_SetFontDescriptor(font, 2), 1);
    EXPECT_TRUE(CanExportAsLiveText(font, nullptr, 0, TSMatrix{}, refuseSecond)) << "no glyph to refuse";
}

}  // namespace
