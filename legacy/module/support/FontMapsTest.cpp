/*
 * Checks the installed font styles and the font name map: fc-query gives the expected style bits,
 * newly made strings test the name lookups, and injected allocation failures test the append. The
 * style tests need the fc-query tool and the Liberation Sans files on the machine.
 */
#include "marvosa/MVString.h"
#include "marvosa/inspect/MVHost.h"
#include "support/HostTool.h"
#include "testing/SupportTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FontNameMap.h"
#include "tsmodule/InstalledFontStyles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using support_testing::SupportScope;

// The style bits a font's files give by their style names, as fc-query reads them.
uint32_t stylesByFontconfig(const std::string& filePattern) {
    const auto listed = testing_support::runHostTool("fc-query -f '%{style[0]}\\n' " + filePattern);
    EXPECT_EQ(listed.exitCode, 0) << listed.output;
    std::istringstream lines(listed.output);
    uint32_t styles = 0;
    for (std::string line; std::getline(lines, line);) {
        // Whole lines are compared, as in the lookup under test, so a style named "Bold Italic"
        // adds no bit on either side.
        if (line == "Regular") styles |= InstalledFontStyles::kRegular;
        if (line == "Bold") styles |= InstalledFontStyles::kBold;
        if (line == "Italic") styles |= InstalledFontStyles::kItalic;
    }
    return styles;
}

TEST(FontStyles, AnInstalledFamilyAnswersTheStylesOfItsFiles) {
    const uint32_t expected = stylesByFontconfig("/usr/share/fonts/truetype/liberation/LiberationSans-*.ttf");
    ASSERT_NE(expected, 0u);
    SupportScope scope;
    uint32_t styles = 0;
    EXPECT_EQ(scope.support().FindFontStyles("Liberation Sans", styles), 1);
    EXPECT_EQ(styles, expected);
    // After Close the same question must get the same answer; styles is zeroed so that the old
    // value cannot pass for it.
    scope.support().Close();
    styles = 0;
    EXPECT_EQ(scope.support().FindFontStyles("Liberation Sans", styles), 1);
    EXPECT_EQ(styles, expected);
}

TEST(FontStyles, AnUnknownFontIsNotRememberedAndAskedAgain) {
    InstalledFontStyles fonts;
    uint32_t styles = 0;
    EXPECT_EQ(fonts.Find("No Such Font Family 53", styles), 0);
    EXPECT_EQ(fonts.Find("No Such Font Family 53", styles), 0);
    // Two misses leave no entry, and the two hits below leave a single one.
    EXPECT_EQ(fonts.CachedCount(), 0u);
    EXPECT_EQ(fonts.Find("Liberation Sans", styles), 1);
    EXPECT_EQ(fonts.Find("Liberation Sans", styles), 1);
    EXPECT_EQ(fonts.CachedCount(), 1u);
    EXPECT_THROW(fonts.Find(nullptr, styles), BadParameter);
}

TEST(FontNames, NamesAreMappedOnceAndUpdatedInPlace) {
    // With a step of 50 the array is made at 0 names, then grows at 49 names to 99 slots and at 98
    // to 148, so 120 names go through two copies.
    FontNameMap names(50);
    // Past the first growth step, so the names are copied into a larger array.
    for (uint32_t i = 0; i < 120; ++i) {
        // Each name is gone at the end of its round, so the lookups below need a copy held by the
        // map.
        const CMVString name(("Font " + std::to_string(i)).c_str(), 32);
        ASSERT_EQ(names.Add(&name, MVID_MVType(i, 9), TID_RIX{8, i}), 1) << i;
    }
    // A new string with the same text counts as a duplicate, since names are matched by content.
    // The refused Add must leave the values of 70 in place.
    const CMVString seventy("Font 70", 0);
    EXPECT_EQ(names.Add(&seventy, MVID_MVType(1, 1), TID_RIX{1, 1}), 0);
    MVID_MVType identifier;
    TID_RIX key;
    EXPECT_EQ(names.Find(&seventy, identifier, key), 1);
    EXPECT_EQ(identifier, MVID_MVType(70, 9));
    EXPECT_EQ(key, (TID_RIX{8, 70}));
    EXPECT_EQ(names.Update(&seventy, MVID_MVType(700, 9), TID_RIX{8, 700}), 1);
    EXPECT_EQ(names.Find(&seventy, identifier, key), 1);
    EXPECT_EQ(identifier, MVID_MVType(700, 9));

    const CMVString null;
    EXPECT_THROW(names.Add(&null, identifier, key), BadParameter);
    EXPECT_THROW(names.Find(&null, identifier, key), BadParameter);
    EXPECT_THROW(names.Update(&null, identifier, key), BadParameter);
}

TEST(FontNames, AFailedAppendLeavesTheNamesAsTheyWere) {
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    {
        FontNameMap names(2);
        const CMVString first("First", 0);
        ASSERT_EQ(names.Add(&first, MVID_MVType(1, 1), TID_RIX{1, 1}), 1);
        const CMVString second("Second", 0);
        uint32_t failures = 0;
        // Each round makes a later allocation fail until Add gets through, so the steps that
        // allocate are hit in turn.
        for (uint32_t n = 1; n <= 8; ++n) {
            mvhost::FailAllocationAt(n);
            try {
                names.Add(&second, MVID_MVType(2, 1), TID_RIX{1, 2});
                mvhost::FailAllocationAt(0);
                break;
            } catch (const FailedAllocation&) {
                ++failures;
                MVID_MVType identifier;
                TID_RIX key;
                // A failed Add must neither count the second name nor make it findable, and must
                // not lose the first.
                EXPECT_EQ(names.Count(), 1u);
                EXPECT_EQ(names.Find(&second, identifier, key), 0);
                EXPECT_EQ(names.Find(&first, identifier, key), 1);
            }
            mvhost::FailAllocationAt(0);
        }
        EXPECT_GT(failures, 0u);
        EXPECT_EQ(names.Count(), 2u);
    }
    // The map and its strings ended with the inner scope, so a higher number here means a leaked
    // block.
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
