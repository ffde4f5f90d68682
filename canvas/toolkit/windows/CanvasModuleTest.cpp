/*
 * Checks that the built canvas library carries cursor resources 10 to 21, and none at the ids just
 * outside that range.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The canvas library beside the test program in the build's bin folder.
std::filesystem::path canvasLibrary() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path() / L"TamselCanvas.dll";
}

TEST(CanvasModule, CarriesTheToolkitsCursors) {
    // Mapped as data only, so none of the library's code runs and its dependencies are not loaded;
    // resource lookups still work on the handle.
    HMODULE canvas = LoadLibraryExW(canvasLibrary().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(canvas, nullptr);
    for (int id = 10; id <= 21; ++id) {
        EXPECT_NE(FindResourceW(canvas, MAKEINTRESOURCEW(id), RT_GROUP_CURSOR), nullptr) << id;
        // LR_SHARED leaves the cursor to the system, so the test must not destroy it.
        HCURSOR cursor = static_cast<HCURSOR>(
            LoadImageW(canvas, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
        EXPECT_NE(cursor, nullptr) << id;
    }
    EXPECT_EQ(FindResourceW(canvas, MAKEINTRESOURCEW(9), RT_GROUP_CURSOR), nullptr);
    EXPECT_EQ(FindResourceW(canvas, MAKEINTRESOURCEW(22), RT_GROUP_CURSOR), nullptr);
    FreeLibrary(canvas);
}

}  // namespace
