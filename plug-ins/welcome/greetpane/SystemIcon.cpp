/*
 * Finds a button's icon and turns it into pixels with alpha. loadButtonIcon tries each module in
 * turn and falls back to a stock system icon, and LoadedIcon remembers whether the handle must be
 * destroyed. iconPixels draws the icon over black and over white and works out opacity and colour
 * from the difference, so it needs no alpha channel in the icon itself.
 */
#include "greetpane/SystemIcon.h"

#include "greetpane/IconBits.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace greetpane {

namespace {

struct DeleteDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct DeleteBitmap {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};

// The icon drawn over a ground of one grey level; its 32-bit pixels.
std::optional<std::vector<std::uint32_t>> drawnOver(HICON icon, std::uint8_t ground) {
    const BITMAPINFO info = topDownRgb32(kIconCell, kIconCell);
    void* bits = nullptr;
    const std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc> dc(CreateCompatibleDC(nullptr));
    const std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteBitmap> bitmap(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || !bits) return std::nullopt;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // Repeats the grey level in all three colour bytes: 255 gives 0xFFFFFF.
    const std::uint32_t fill = 0x010101u * ground;
    std::fill(pixels, pixels + kIconCell * kIconCell, fill);
    const HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
    const bool drawn = DrawIconEx(dc.get(), 0, 0, icon, kIconCell, kIconCell, 0, nullptr, DI_NORMAL) != FALSE;
    // GDI may batch drawing; the pixels are read directly below, so pending work must reach them
    // first.
    GdiFlush();
    // The bitmap is destroyed before the DC, and a bitmap still selected into a DC can't be
    // deleted.
    SelectObject(dc.get(), old);
    if (!drawn) return std::nullopt;
    return std::vector<std::uint32_t>(pixels, pixels + kIconCell * kIconCell);
}

std::uint8_t channel(std::uint32_t pixel, int shift) { return static_cast<std::uint8_t>(pixel >> shift); }

}  // namespace

LoadedIcon::LoadedIcon(LoadedIcon&& other) noexcept
    : icon_(std::exchange(other.icon_, nullptr)), owned_(std::exchange(other.owned_, false)) {}

LoadedIcon& LoadedIcon::operator=(LoadedIcon&& other) noexcept {
    if (this != &other) {
        // Takes over the icon held so far and destroys it, if owned, on leaving this block.
        LoadedIcon old(std::move(*this));
        icon_ = std::exchange(other.icon_, nullptr);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

LoadedIcon::~LoadedIcon() {
    if (icon_ && owned_) DestroyIcon(icon_);
}

LoadedIcon loadButtonIcon(std::uint32_t resourceID, std::span<const HMODULE> modules) {
    for (const HMODULE module : modules) {
        // Resource numbers are 16 bits wide; an ID outside 1 to 0xFFFF skips every module and ends
        // at the stock icon.
        if (!module || resourceID == 0 || resourceID > 0xFFFF) continue;
        const HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(resourceID), IMAGE_ICON, kIconCell, kIconCell, 0);
        if (icon) return LoadedIcon(static_cast<HICON>(icon), true);
    }
    // A stock icon is shared by the system, so it is marked as not owned.
    return LoadedIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(0x7F03)), false);
}

std::vector<HMODULE> hostIconModules() { return {GetModuleHandleW(L"HostArt.dll"), GetModuleHandleW(nullptr)}; }

std::optional<std::vector<std::uint8_t>> iconPixels(HICON icon) {
    if (!icon) return std::nullopt;
    const auto onBlack = drawnOver(icon, 0);
    const auto onWhite = drawnOver(icon, 255);
    if (!onBlack || !onWhite) return std::nullopt;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kIconCell * kIconCell * 4));
    for (std::size_t k = 0; k < onBlack->size(); ++k) {
        const std::uint32_t black = (*onBlack)[k], white = (*onWhite)[k];
        // What shows through of the ground is what the icon leaves transparent.
        const int through = channel(white, 8) - channel(black, 8);
        // Green 64 on black and 191 on white let 127 through, so alpha is 128, and the colour
        // below becomes 64 * 255 / 128 = 127. Pixels that invert the ground give a negative
        // difference and are clamped to opaque.
        const int alpha = std::clamp(255 - through, 0, 255);
        std::uint8_t* out = &rows[k * 4];
        for (int c = 0; c < 3; ++c)
            out[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, channel(black, 8 * c) * 255 / alpha));
        out[3] = static_cast<std::uint8_t>(alpha);
    }
    return rows;
}

}  // namespace greetpane
