/*
 * Bridges Windows icons and the plain pixel code. One path draws an icon's mask into a small
 * one-bit bitmap to find its opaque bounds; the other pulls out colour and mask, recolours the
 * visible grey pixels and builds a new icon. GDI objects sit in owning wrappers, so early returns
 * release them, and a failing step yields no result rather than a partial one.
 */
#include "greetpane/IconBits.h"

#include <memory>
#include <vector>

namespace greetpane {

namespace {

struct DeleteDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct DeleteGdiObject {
    void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteDc>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdiObject>;

// The bitmaps GetIconInfo hands out belong to the caller.
struct IconBitmaps {
    Bitmap colour, mask;
};

std::optional<IconBitmaps> iconBitmaps(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return std::nullopt;
    // Wrapped at once, so both bitmaps are freed on every later exit.
    return IconBitmaps{Bitmap(info.hbmColor), Bitmap(info.hbmMask)};
}

// BITMAPINFO has room for one colour, but GetDIBits writes two for a one-bit bitmap; the second
// entry gives it the space.
struct MonoInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

MonoInfo monoInfo(int width, int height) {
    MonoInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;  // top row first
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.header.biXPelsPerMeter = info.header.biYPelsPerMeter = 3000;
    return info;
}

// One flag per pixel, top row first: the mask leaves it visible.
std::optional<std::vector<bool>> visiblePixels(HBITMAP mask, int width, int height) {
    MemoryDc dc(CreateCompatibleDC(nullptr));
    // One-bit rows are padded to 32 bits: a width of 32 takes 4 bytes, 33 takes 8.
    const int stride = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    auto info = monoInfo(width, height);
    if (!dc || GetDIBits(dc.get(), mask, 0, static_cast<UINT>(height), bits.data(),
                         reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != height)
        return std::nullopt;
    std::vector<bool> visible(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The leftmost pixel is a byte's highest bit, so x = 10 is bit 5 of the row's second byte. A 0
    // in the mask means the icon covers that pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            visible[static_cast<std::size_t>(y * width + x)] = ((bits[static_cast<std::size_t>(y * stride + x / 8)] >> (7 - x % 8)) & 1) == 0;
    return visible;
}

// Pixels as 0x00RRGGBB, with how far apart their channels may lie and still count as grey.
struct ColourPixels {
    std::vector<std::uint32_t> pixels;
    int tolerance = 0;
};

// A DIB section is read in its own depth and masks; any other bitmap as GDI
// converts it to 32 bits.
std::optional<ColourPixels> colourPixels(HBITMAP colour, int width, int height) {
    DIBSECTION section{};
    // GetObject fills the full DIBSECTION only for a DIB section; for other bitmaps it returns the
    // smaller BITMAP size.
    if (GetObjectW(colour, sizeof section, &section) == sizeof section && section.dsBm.bmBits) {
        const auto& h = section.dsBmih;
        ChannelMasks masks;
        // Without bit fields the masks keep their defaults, and effectiveMasks chooses by depth.
        if (h.biCompression == BI_BITFIELDS) masks = {section.dsBitfields[0], section.dsBitfields[1], section.dsBitfields[2]};
        const auto stride = static_cast<std::size_t>(section.dsBm.bmWidthBytes);
        // A positive biHeight means the bottom row is stored first.
        const SourceBitmap source{
            {static_cast<const std::uint8_t*>(section.dsBm.bmBits), stride * static_cast<std::size_t>(section.dsBm.bmHeight)},
            section.dsBm.bmWidth, section.dsBm.bmHeight, section.dsBm.bmBitsPixel, h.biHeight > 0, masks};
        auto pixels = readPixels(source);
        // A DIB section of a depth readPixels does not take ends here; it does not fall through to
        // the GDI conversion.
        if (!pixels) return std::nullopt;
        return ColourPixels{std::move(*pixels), greyTolerance(source)};
    }
    MemoryDc dc(CreateCompatibleDC(nullptr));
    BITMAPINFO info = topDownRgb32(width, height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!dc || GetDIBits(dc.get(), colour, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        return std::nullopt;
    return ColourPixels{std::move(pixels), 0};
}

}  // namespace

std::optional<OpaqueBounds> iconOpaqueBounds(HICON icon) {
    if (!icon) return std::nullopt;
    MemoryDc dc(CreateCompatibleDC(nullptr));
    Bitmap bitmap(CreateBitmap(kIconCell, kIconCell, 1, 1, nullptr));
    if (!dc || !bitmap) return std::nullopt;
    const HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
    // The mask is drawn on white and then inverted, so that the opaque pixels, 0 in the mask,
    // become the set bits findOpaqueBounds looks for.
    PatBlt(dc.get(), 0, 0, kIconCell, kIconCell, WHITENESS);
    const bool drawn = DrawIconEx(dc.get(), 0, 0, icon, kIconCell, kIconCell, 0, nullptr, DI_MASK) != FALSE;
    PatBlt(dc.get(), 0, 0, kIconCell, kIconCell, DSTINVERT);
    // GetDIBits needs the bitmap out of any device context, and so does deleting it; hence the
    // drawing result is tested only afterwards.
    SelectObject(dc.get(), old);
    if (!drawn) return std::nullopt;
    // Four bytes a row hold 32 pixels, so kIconCell must not exceed 32.
    std::vector<std::uint8_t> bits(4 * kIconCell);
    auto info = monoInfo(kIconCell, kIconCell);
    if (GetDIBits(dc.get(), bitmap.get(), 0, kIconCell, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                  DIB_RGB_COLORS) != kIconCell)
        return std::nullopt;
    // The palette GDI reports decides which bit value is the set (white) one.
    const bool whiteIsOne = info.colours[1].rgbRed != 0;
    if (!whiteIsOne)
        for (auto& b : bits) b = static_cast<std::uint8_t>(~b);
    return findOpaqueBounds(bits, 4);
}

// The caller owns the returned icon and must destroy it. Null means either that the tint would
// change nothing or that a step failed, so the original icon is the one to use.
HICON tintIcon(HICON icon, int tint, const ButtonColours& colours) {
    const auto ramp = buildRamp(tint, colours);
    if (ramp.size() < 2 || rampIsIdentity(ramp)) return nullptr;
    auto bitmaps = iconBitmaps(icon);
    // A black and white icon has no colour bitmap and is left untinted.
    if (!bitmaps || !bitmaps->colour || !bitmaps->mask) return nullptr;
    BITMAP shape{};
    if (!GetObjectW(bitmaps->colour.get(), sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0)
        return nullptr;
    const int width = shape.bmWidth, height = shape.bmHeight;
    auto pixels = colourPixels(bitmaps->colour.get(), width, height);
    auto visible = visiblePixels(bitmaps->mask.get(), width, height);
    if (!pixels || !visible) return nullptr;
    // vector<bool> packs its flags into bits, so a span of bool needs this unpacked copy.
    const std::unique_ptr<bool[]> flags(new bool[visible->size()]);
    std::copy(visible->begin(), visible->end(), flags.get());
    tintPixels(pixels->pixels, std::span(flags.get(), visible->size()), ramp, pixels->tolerance);

    const BITMAPINFO info = topDownRgb32(width, height);
    void* bits = nullptr;
    Bitmap tinted(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!tinted || !bits) return nullptr;
    // Rows of 32-bit pixels have no padding and both sides run top row first, so one straight copy
    // fits.
    std::copy(pixels->pixels.begin(), pixels->pixels.end(), static_cast<std::uint32_t*>(bits));
    // TRUE makes an icon, not a cursor. The original mask is reused, so the outline stays.
    // CreateIconIndirect copies both bitmaps, which lets the wrappers free them on return.
    ICONINFO made{TRUE, 0, 0, bitmaps->mask.get(), tinted.get()};
    return CreateIconIndirect(&made);
}

// Read from the system at each call, so a changed colour scheme shows in the next icon tinted.
ButtonColours systemButtonColours() {
    const auto rgb = [](int index) {
        const COLORREF c = GetSysColor(index);
        return Rgb{GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    return {rgb(COLOR_BTNTEXT), rgb(COLOR_BTNSHADOW), rgb(COLOR_BTNFACE), rgb(COLOR_BTNHIGHLIGHT)};
}

}  // namespace greetpane
