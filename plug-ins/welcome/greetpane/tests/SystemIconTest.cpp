// The system icon of a welcome button without art: found in the first module
// that has it, else the system's exclamation icon, which is never destroyed;
// its pixels keep the icon's transparency.
#include "greetpane/SystemIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace greetpane {
namespace {

HICON exclamation() { return LoadIconW(nullptr, MAKEINTRESOURCEW(0x7F03)); }

TEST(SystemIcon, TheFirstModuleWithTheIconGivesItElseTheExclamationIcon) {
    const HMODULE shell = LoadLibraryW(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    const HMODULE none = GetModuleHandleW(nullptr);  // a program without icons
    const std::vector<HMODULE> modules{nullptr, none, shell};
    {
        const LoadedIcon found = loadButtonIcon(4, modules);
        ASSERT_TRUE(found);
        EXPECT_TRUE(found.owned());
        EXPECT_NE(found.get(), exclamation());
    }
    const struct {
        std::uint32_t id;
        std::vector<HMODULE> modules;
    } fallbacks[] = {{4, {}}, {4, {none}}, {0, modules}, {0x10000, modules}, {0xFFFF, modules}};
    for (const auto& fallback : fallbacks) {
        const LoadedIcon icon = loadButtonIcon(fallback.id, fallback.modules);
        EXPECT_EQ(icon.get(), exclamation()) << fallback.id;
        EXPECT_FALSE(icon.owned());
    }
    // A moved icon is destroyed once, by its last holder; the shared one never.
    LoadedIcon moved = loadButtonIcon(4, modules);
    LoadedIcon taken(std::move(moved));
    EXPECT_FALSE(moved);
    taken = loadButtonIcon(0, modules);
    EXPECT_EQ(taken.get(), exclamation());
    FreeLibrary(shell);
}

TEST(SystemIcon, ItsPixelsKeepItsTransparencyAndColours) {
    const auto pixels = iconPixels(exclamation());
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->size(), 32u * 32u * 4u);
    int clear = 0, opaque = 0, yellow = 0;
    for (std::size_t k = 0; k < pixels->size(); k += 4) {
        const std::uint8_t blue = (*pixels)[k], green = (*pixels)[k + 1], red = (*pixels)[k + 2],
                           alpha = (*pixels)[k + 3];
        if (alpha == 0) {
            ++clear;
            EXPECT_EQ(red | green | blue, 0) << k / 4;
        }
        if (alpha == 255) ++opaque;
        if (alpha == 255 && red > 200 && green > 150 && blue < 100) ++yellow;
    }
    EXPECT_GT(clear, 0) << "the corners show through";
    EXPECT_GT(opaque, 0);
    EXPECT_GT(yellow, 0) << "the warning triangle";
    EXPECT_FALSE(iconPixels(nullptr));
}

}  // namespace
}  // namespace greetpane
