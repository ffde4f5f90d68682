// A composite font's scaled components, read from its component metrics
// table, with tables and indices that do not fit saying "not scaled"; and the
// font engine's style as a run's bold and italic.
#include "vividoc_textruns/ComponentFonts.h"

#include "FontClientTest.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;

// Style 1 is italic, 2 is bold and 3 is both, so the two are independent bits. Style 4 gives
// neither, which shows that a higher bit is not mistaken for one of them.
TEST(RunFontStyle, TheEnginesStyleIsBoldAndItalic) {
    EXPECT_FALSE(RunFontStyleOf(0).bold);
    EXPECT_TRUE(RunFontStyleOf(1).italic);
    EXPECT_FALSE(RunFontStyleOf(1).bold);
    EXPECT_TRUE(RunFontStyleOf(2).bold);
    EXPECT_FALSE(RunFontStyleOf(2).italic);
    EXPECT_TRUE(RunFontStyleOf(3).bold && RunFontStyleOf(3).italic);
    EXPECT_FALSE(RunFontStyleOf(4).bold || RunFontStyleOf(4).italic);
}

using ComponentFonts = vividoc_testing::FontClientTest;

// A glyph counts as scaled only when its matrix and the table entry for its component agree.
// Anything that does not fit must answer false.
TEST_F(ComponentFonts, AScaledComponentIsMarkedByItsMatrixAndTheTable) {
    // Both components use the same font and differ only in their matrix: index 0 is at full size
    // and index 1 at half.
    const KIVHostFontComponent components[2] = {{font, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0},
                                                {font, {0.5f, 0, 0, 0.5f, 0, 0}, nullptr, 0, 0}};
    KIVContainer composite = KIVHost_NewCompositeFont("Composite", components, 2);
    ASSERT_NE(composite, nullptr);
    const std::vector<std::uint8_t> table = ReadComponentMetricsTable(composite);
    EXPECT_EQ(table.size(), 20u);
    EXPECT_TRUE(ReadComponentMetricsTable(font).empty()) << "no table but a composite's";
    // The table was returned as a vector of its own, so the composite can go before the cases are
    // run.
    vividoc_testing::releaseContainer(composite);

    // The second matrix moves by 3 and 4 but keeps unit scale, so an offset alone must not count
    // as scaling.
    const TSMatrix half{0.5, 0, 0, 0.5, 0, 0}, whole{1, 0, 0, 1, 3, 4};
    struct Case {
        const char* what;
        TSMatrix matrix;
        std::vector<std::uint8_t> table;
        std::int32_t index;
        bool scaled;
    };
    const std::vector<std::uint8_t> shortTable(table.begin(), table.end() - 1);
    std::vector<std::uint8_t> badHead = table;
    // One early byte is changed and the length stays the same, so this table has to be refused for
    // its content and not for its size.
    badHead[3] = 0;
    // The first row is the one that fits. The rows after it change a single input each, except the
    // last, which has no table and uses index 0.
    const Case cases[] = {
        {"the scaled component", half, table, 1, true},
        {"a component the table leaves unscaled", half, table, 0, false},
        {"a matrix of unit scale", whole, table, 1, false},
        {"an index past the components", half, table, 2, false},
        {"a negative index", half, table, -1, false},
        {"a table cut short", half, shortTable, 1, false},
        {"a table of another kind", half, badHead, 1, false},
        {"no table", half, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsScaledComponentGlyph(c.matrix, c.table, c.index), c.scaled);
    }
}

}  // namespace
