#pragma once

#include "TSFileHeader.h"
#include "brkfs/TSAppID.h"
#include "support/TempDir.h"
#include "testing/StorageFileBuilder.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace brkfs::test_files {

// Every test gets a folder for its documents and one that stands in for the
// temporary folder, where working copies and new files are made; a failed
// open must leave the latter empty.
class StorageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp());
        GetEnvironmentVariableW(L"TMP", savedTmp_, MAX_PATH);
        SetEnvironmentVariableW(L"TMP", (temp().wstring() + L"\\").c_str());
        app.signature = TSFileHeader::kSignature;
        app.appVersion = 0x0632;
        app.memoryBudget = 0x10000;
        app.workingCopy = plainSpec("");
    }
    void TearDown() override { SetEnvironmentVariableW(L"TMP", savedTmp_); }

    std::filesystem::path temp() const { return dir_ / L"temp"; }
    std::filesystem::path document(const wchar_t* name) const { return dir_ / name; }
    size_t leftInTemp() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(temp()),
                                                 std::filesystem::directory_iterator()));
    }

    TSAppID app;

private:
    testing_support::TempDir dir_{L"storage"};
    wchar_t savedTmp_[MAX_PATH] = {};
};

}  // namespace brkfs::test_files
