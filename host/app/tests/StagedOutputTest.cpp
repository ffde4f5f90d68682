// An output is staged in a folder of its own beside its place: another output
// of the same name, or whatever an earlier process left under the name, is
// neither used nor removed, and each output reaches its place whole.
#include "StagedOutput.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::readFileBytes;
using testing_support::writeFileBytes;

// Every entry of the folder, with the bytes of its files.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        found[name] = entry.is_directory() ? "<folder>" : readFileBytes(entry.path());
    }
    return found;
}

TEST(StagedOutputs, TwoOutputsOfOneNameInOneRunEachReachTheirPlace) {
    const testing_support::TempDir folder(L"staged-twice");
    const fs::path target = folder / L"picture.png";
    std::optional<brivane::StagedOutput> first(std::in_place, target);
    brivane::StagedOutput second(target);
    ASSERT_EQ(first->problem(), "");
    ASSERT_EQ(second.problem(), "");
    EXPECT_NE(first->temporary().parent_path(), second.temporary().parent_path());
    writeFileBytes(first->temporary(), "first");
    writeFileBytes(second.temporary(), "second");

    std::string error;
    ASSERT_TRUE(first->commit(error)) << error;
    EXPECT_EQ(readFileBytes(target), "first");
    first.reset();
    ASSERT_TRUE(second.commit(error)) << error;
    EXPECT_EQ(readFileBytes(target), "second");
}

// What stands under the staging folder's first name (left by a process that
// had this one's id) stays as it was; the output takes another name.
TEST(StagedOutputs, WhatStandsUnderTheStagingNameIsNeitherUsedNorRemoved) {
    const std::wstring firstName = L".~brivane-" + std::to_wstring(GetCurrentProcessId()) + L"-picture.png";
    const struct {
        const char* what;
        void (*leave)(const fs::path& at);
    } occupants[] = {
        {"a folder with files",
         [](const fs::path& at) {
             fs::create_directory(at);
             writeFileBytes(at / L"picture.png", "an earlier process's picture");
             writeFileBytes(at / L"notes.txt", "kept");
         }},
        {"a file", [](const fs::path& at) { writeFileBytes(at, "a file of that name"); }},
    };
    for (const auto& occupant : occupants) {
        const testing_support::TempDir folder(L"staged-taken");
        occupant.leave(folder / firstName);
        const auto before = contents(folder.path());
        {
            brivane::StagedOutput output(folder / L"picture.png");
            ASSERT_EQ(output.problem(), "") << occupant.what;
            writeFileBytes(output.temporary(), "new");
            std::string error;
            ASSERT_TRUE(output.commit(error)) << occupant.what << ": " << error;
        }
        auto after = contents(folder.path());
        EXPECT_EQ(after["picture.png"], "new") << occupant.what;
        after.erase("picture.png");
        EXPECT_EQ(after, before) << occupant.what;
    }
}

}  // namespace
