// Class code as the running host gives it: the plug-in's own resources, or a
// unit the user dropped into the "Sparvel Export" presets folder.
#include "BytecodeUnitFixtures.h"
#include "VividocSession.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"
#include "vividoc_interactivity/ClassCode.h"
#include "vividoc_interactivity/ClassCodeCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using Bytes = std::vector<std::uint8_t>;

Bytes builtUnit(const char* name) {
    const std::string bytes = testing_support::readFileBytes(std::filesystem::path(VIVIDOC_RUNTIME_BUILD_DIR) / name);
    return Bytes(bytes.begin(), bytes.end());
}

class ClassCodeLoading : public vividoc_testing::VividocHostTest {
protected:
    void SetUp() override {
        VividocHostTest::SetUp();
        startHost();
        folder = session_->presetsFolder() / L"Sparvel Export";
        std::filesystem::create_directories(folder);
    }
    void dropFile(const wchar_t* name, const Bytes& bytes) {
        testing_support::writeFileBytes(folder / name, std::string(bytes.begin(), bytes.end()));
    }

    // The texts of the warnings shown since `first`.
    static std::vector<std::string> warningsSince(std::int32_t first) {
        std::vector<std::string> texts;
        for (std::int32_t i = first; i < LintelAlertCount(); ++i) {
            LintelAlertRecord alert{};
            LintelAlertAt(i, &alert);
            if (alert.kind == kLintelWarningAlert) texts.emplace_back(alert.message);
        }
        return texts;
    }

    std::filesystem::path folder;
};

TEST_F(ClassCodeLoading, WithoutAPresetsFileEachVariantIsThePlugInsResource) {
    EXPECT_EQ(LoadClassCode(ClassCodeVariant::Runtime), builtUnit("BVSWFFile.abc"));
    EXPECT_EQ(LoadClassCode(ClassCodeVariant::StopOnly), builtUnit("StopOnly.abc"));
}

TEST_F(ClassCodeLoading, AUnitInThePresetsFolderReplacesOnlyItsVariantUnchanged) {
    const Bytes dropped = builtUnit("BVSWFFileTest.abc");
    dropFile(L"BVSWFFile.abc", dropped);
    const std::int32_t alerts = LintelAlertCount();
    EXPECT_EQ(LoadClassCode(ClassCodeVariant::Runtime), dropped);
    EXPECT_EQ(LoadClassCode(ClassCodeVariant::StopOnly), builtUnit("StopOnly.abc"));
    EXPECT_TRUE(warningsSince(alerts).empty());
}

// A damaged unit would make every movie fail in the player while the export
// succeeds: the plug-in's own code is used instead, and the user is told.
TEST_F(ClassCodeLoading, ADamagedPresetsFileGivesTheResourceAndAWarning) {
    const Bytes resource = builtUnit("BVSWFFile.abc");
    for (const auto& damaged : vividoc_interactivity_testing::damagedUnits(builtUnit("BVSWFFileTest.abc"))) {
        dropFile(L"BVSWFFile.abc", damaged.bytes);
        const std::int32_t alerts = LintelAlertCount();
        EXPECT_EQ(LoadClassCode(ClassCodeVariant::Runtime), resource) << damaged.what;
        EXPECT_EQ(warningsSince(alerts),
                  std::vector<std::string>{"The class code file BVSWFFile.abc in the presets "
                                           "folder is damaged, so the movie uses the built-in "
                                           "class code."})
            << damaged.what;
    }
}

// A few hundred damaged copies of the stop-only unit (a few thousand under
// `scripts/test --long`): each is taken when it still starts as a unit, and
// otherwise the resource is.
TEST_F(ClassCodeLoading, DamagedPresetsFilesFallBackToTheResource) {
    const Bytes resource = builtUnit("StopOnly.abc");
    std::mt19937 random(596);
    const int kRounds = testing_support::testDepth(300, 3000);
    for (int round = 0; round < kRounds; ++round) {
        Bytes damaged = resource;
        damaged.resize(random() % (resource.size() + 1));
        for (int i = 0; i < 4 && !damaged.empty(); ++i)
            damaged[random() % (round % 2 ? damaged.size() : std::min<std::size_t>(damaged.size(), 4))] =
                static_cast<std::uint8_t>(random());
        dropFile(L"StopOnly.abc", damaged);
        EXPECT_EQ(LoadClassCode(ClassCodeVariant::StopOnly), IsUsableClassCode(damaged) ? damaged : resource)
            << round;
    }
}

}  // namespace
