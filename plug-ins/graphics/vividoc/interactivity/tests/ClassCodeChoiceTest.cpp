/*
 * Checks how ChooseClassCode picks between an optional presets file and an optional resource, with
 * plain byte vectors in place of real files. A table covers the chosen cases, and a seeded random
 * run compares the choice with IsUsableClassCode on many damaged files. The last test pins the
 * resource ID and file name of both variants.
 */
#include "BytecodeUnitFixtures.h"
#include "support/TestDepth.h"
#include "vividoc_interactivity/ClassCode.h"
#include "vividoc_interactivity/ClassCodeCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace {

using namespace vividoc;
using Bytes = std::vector<std::uint8_t>;

// Too short to be a whole unit, yet expected back unchanged: the fallback is not held to the check
// that the presets file must pass.
const Bytes kResource{0x10, 0x00, 0x2E, 0x00, 0x01, 0x02};
const Bytes kOverride = vividoc_interactivity_testing::UnitParts().bytes();

TEST(ClassCodeChoices, ThePresetsFileReplacesTheResourceOnlyWhenItIsUsableClassCode) {
    // Starts with the real unit, so its version bytes alone cannot be what refuses it.
    Bytes tooLarge(kMaxClassCodeSize, 0);
    std::copy(kOverride.begin(), kOverride.end(), tooLarge.begin());
    const struct {
        const char* what;
        std::optional<Bytes> presetsFile;
        std::optional<Bytes> resource;
        Bytes chosen;
    } kCases[] = {
        {"no presets file", std::nullopt, kResource, kResource},
        {"a unit", kOverride, kResource, kOverride},
        {"a unit, no resource", kOverride, std::nullopt, kOverride},
        {"empty", Bytes{}, kResource, kResource},
        {"truncated", Bytes{0x10, 0x00}, kResource, kResource},
        {"another version", Bytes{0x0F, 0x00, 0x2E, 0x00, 0x01}, kResource, kResource},
        {"too large", tooLarge, kResource, kResource},
        {"nothing usable", Bytes{0x01}, std::nullopt, Bytes{}},
    };
    for (const auto& entry : kCases) {
        EXPECT_EQ(ChooseClassCode(entry.presetsFile, entry.resource), entry.chosen) << entry.what;
    }
}

// Damaged presets files: each gives either itself, when it still is a unit, or the resource.
TEST(ClassCodeChoices, DamagedPresetsFilesFallBackToTheResource) {
    // The fixed seed repeats the same files on each run, so a failing round number can be
    // replayed.
    std::mt19937 random(72);
    const int kRounds = testing_support::testDepth(300, 3000);
    for (int round = 0; round < kRounds; ++round) {
        Bytes file = kOverride;
        // Lengths run from 0 to 11, well short of the 45-byte unit, so this only ever cuts the
        // file.
        file.resize(random() % 12);
        for (auto& byte : file)
            if (random() % 3 == 0) byte = static_cast<std::uint8_t>(random());
        const Bytes chosen = ChooseClassCode(file, kResource);
        EXPECT_EQ(chosen, IsUsableClassCode(file) ? file : kResource) << round;
    }
}

TEST(ClassCodeChoices, EachVariantHasItsResourceAndFileName) {
    EXPECT_EQ(ClassCodeResourceID(ClassCodeVariant::StopOnly), 100u);
    EXPECT_EQ(ClassCodeResourceID(ClassCodeVariant::Runtime), 110u);
    EXPECT_STREQ(ClassCodeFileName(ClassCodeVariant::StopOnly), L"StopOnly.abc");
    EXPECT_STREQ(ClassCodeFileName(ClassCodeVariant::Runtime), L"BVSWFFile.abc");
}

}  // namespace
