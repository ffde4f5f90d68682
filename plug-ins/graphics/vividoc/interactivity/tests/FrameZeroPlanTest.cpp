/*
 * Checks the blocks PlanFrameZero lists for frame 0 of a movie: their kinds, their order, their
 * class names and their bytes. Each test fills a FrameZeroInputs by hand, so no host, document or
 * movie takes part, and then looks at the blocks by index. Blocks handed in are compared byte for
 * byte, while units the planner writes itself go through the parser in classNames. The last test
 * covers inputs that give no plan.
 */
#include "ParsedUnit.h"
#include "vividoc_interactivity/FrameZero.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc;
using Kind = FrameZeroBlock::Kind;

const std::vector<std::uint8_t> kClassCode{0x10, 0x00, 0x2E, 0x00, 0xAA};
const std::vector<std::uint8_t> kEmbeddedData{'<', 'd', '/', '>'};

std::vector<std::string> classNames(const std::vector<std::uint8_t>& unit) {
    std::vector<std::string> names;
    for (const auto& entry : vividoc_abc_testing::parsedUnit(unit).classes) names.push_back(entry.name);
    return names;
}

TEST(FrameZeroPlans, AMovieWithoutInteractivityGetsTheStopOnlyClassAndItsFrameClasses) {
    FrameZeroInputs inputs;
    inputs.frameCount = 3;
    inputs.classCode = kClassCode;
    const auto blocks = PlanFrameZero(inputs);
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 3u);
    EXPECT_EQ((*blocks)[0].kind, Kind::ABC);
    EXPECT_EQ((*blocks)[0].bytes, kClassCode);
    EXPECT_EQ((*blocks)[1].kind, Kind::Symbol);
    EXPECT_EQ((*blocks)[1].className, "com.brivane.vividoc.BVSWFFile");
    EXPECT_FALSE((*blocks)[1].hyperlinkButton);
    EXPECT_EQ((*blocks)[2].kind, Kind::ABC);
    // Frame classes are numbered from 1, so a frameCount of 3 gives the suffixes 1, 2 and 3, all
    // in one unit.
    EXPECT_EQ(classNames((*blocks)[2].bytes),
              (std::vector<std::string>{"com.brivane.vividoc.BVSWF_Frame_1", "com.brivane.vividoc.BVSWF_Frame_2",
                                        "com.brivane.vividoc.BVSWF_Frame_3"}));
}

TEST(FrameZeroPlans, AnInteractiveMovieAddsItsDataThenTheHyperlinkButtonsInPlacingOrder) {
    FrameZeroInputs inputs;
    inputs.frameCount = 2;
    inputs.interactive = true;
    inputs.classCode = kClassCode;
    inputs.embeddedData = kEmbeddedData;
    // The 7 gets no class but keeps its place: the last highlight is still button 3, and as the
    // second 1 it becomes InvertHyperlinkButton_2.
    inputs.hyperlinkHighlights = {1, 2, 7, 1};
    const auto blocks = PlanFrameZero(inputs);
    ASSERT_TRUE(blocks);
    // Three blocks as in a movie without interactivity, the data at 3, symbols at 4 to 6 and one
    // unit for all button classes at 7.
    ASSERT_EQ(blocks->size(), 8u);
    EXPECT_EQ((*blocks)[3].kind, Kind::BinaryData);
    EXPECT_EQ((*blocks)[3].bytes, kEmbeddedData);
    EXPECT_EQ((*blocks)[3].className, "com.brivane.vividoc.BVSWFEmbeddedData");
    const struct {
        std::size_t button;
        const char* className;
    } kSymbols[] = {{0, "com.brivane.vividoc.InvertHyperlinkButton_1"},
                    {1, "com.brivane.vividoc.InsetHyperlinkButton_1"},
                    {3, "com.brivane.vividoc.InvertHyperlinkButton_2"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& block = (*blocks)[4 + i];
        EXPECT_EQ(block.kind, Kind::Symbol);
        EXPECT_EQ(block.hyperlinkButton, kSymbols[i].button);
        EXPECT_EQ(block.className, kSymbols[i].className);
    }
    EXPECT_EQ((*blocks)[7].kind, Kind::ABC);
    EXPECT_EQ(classNames((*blocks)[7].bytes),
              (std::vector<std::string>{"com.brivane.vividoc.InvertHyperlinkButton_1",
                                        "com.brivane.vividoc.InsetHyperlinkButton_1",
                                        "com.brivane.vividoc.InvertHyperlinkButton_2"}));
}

TEST(FrameZeroPlans, AMissingBlockLeavesTheFrameWithNothing) {
    FrameZeroInputs interactive;
    interactive.frameCount = 1;
    interactive.interactive = true;
    interactive.classCode = kClassCode;
    interactive.hyperlinkHighlights = {1};
    EXPECT_FALSE(PlanFrameZero(interactive)) << "no embedded data";

    FrameZeroInputs stopOnly;
    // Not interactive, so the empty embeddedData does not matter here; the empty classCode alone
    // refuses the plan.
    stopOnly.frameCount = 1;
    EXPECT_FALSE(PlanFrameZero(stopOnly)) << "no class code";
}

}  // namespace
