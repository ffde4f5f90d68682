/*
 * Checks that the canvas library carries a decodable PNG for each name in the list below, both
 * plain and with "_D". One helper finds the library beside the test program and another builds the
 * names; the test then opens the library as data, looks each name up and decodes it.
 */
#include "canvas_controls/UI_ImageCheckbox.h"
#include "testing/ControlTesting.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

std::filesystem::path canvasLibrary() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path() / L"TamselCanvas.dll";
}

// Every image a control asks for, without the light theme's "_D".
std::vector<std::string> requestedImages() {
    std::vector<std::string> names{UI_ImageCheckbox::kWellImage};
    for (int frame = 0; frame < 5; ++frame)
        names.push_back("KW4_DisclosureTriangle_0" + std::to_string(frame));
    // Two selection states times three looks give six names, for example
    // "KW4_P_DisclosureTriangleSelected_Sm_R".
    for (const char* selected : {"", "Selected"})
        for (const char* look : {"_Sm_P", "_Sm_R", "_Sm_N"})
            names.push_back(std::string("KW4_P_DisclosureTriangle") + selected + look);
    for (const char* name :
         {"ConstrainedProportions", "UnconstrainedProportions", "Locked_Sm_R", "Locked_Sm_N", "Unlocked_Sm_R",
          "Unlocked_Sm_N", "Pickwhip_R", "Pickwhip_N", "ClearEditControlDown", "ClearEditControlNormal",
          "close_down", "close_over", "close_normal", "flyout", "flyout_over", "gripper"})
        names.push_back(std::string("KW4_") + name);
    return names;
}

class ModuleImages : public ToolkitTest {};

TEST_F(ModuleImages, EveryRequestedImageIsAPngInTheCanvasLibrary) {
    // Loading as a data file maps the resources without running the library's entry point.
    HMODULE canvas = LoadLibraryExW(canvasLibrary().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(canvas, nullptr);
    int found = 0;
    for (const std::string& base : requestedImages())
        for (const std::string& name : {base, base + "_D"}) {
            // Widens char by char, which is right only while the names are plain ASCII.
            const std::wstring wide(name.begin(), name.end());
            HRSRC resource = FindResourceW(canvas, wide.c_str(), L"png");
            ASSERT_NE(resource, nullptr) << name;
            const void* bytes = LockResource(LoadResource(canvas, resource));
            const DWORD size = SizeofResource(canvas, resource);
            zelui::drawbot::FileImageP image(*supplier, zelui::drawbot::ImageFileFormat::PNG, bytes, size);
            EXPECT_GT(image->GetWidth(), 0u) << name;
            ++found;
        }
    // A made-up name must fail, or the lookups above would prove nothing.
    EXPECT_EQ(FindResourceW(canvas, L"KW4_NO_SUCH_IMAGE", L"png"), nullptr);
    EXPECT_GT(found, 0);
    // Comes after the loop because `bytes` points into the mapped library.
    FreeLibrary(canvas);
}

}  // namespace
