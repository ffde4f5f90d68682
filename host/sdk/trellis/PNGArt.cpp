/*
 * Loads a PNG from a plug-in's resources, decodes it once at construction and draws it as it is,
 * in the port's current colour or faded. The bytes go from resourceBytes through decode into
 * pixels_, as tightly packed rows of four bytes a pixel. A failure at any stage leaves an empty
 * picture, which IsValid reports and the Draw methods skip. The tinted and faded forms change a
 * copy, so the decoded pixels stay as they were.
 */
#include "trellis/PNGArt.h"

#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"

// GDI+ needs the COM declarations a lean windows.h leaves out, first.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::uint32_t kPlainArtType = 578;
constexpr std::uint32_t kVariantArtType = 579;
constexpr std::uint32_t kLargestArtBytes = 16 << 20;
constexpr std::int32_t kLargestArtSide = 4096;

// Tries the types in the order given, the variant first by default. The first one that opens is
// used, even if its bytes later fail to decode; the result is empty when none opens.
std::vector<std::uint8_t> resourceBytes(PluginID plugin, std::uint32_t id,
                                        std::initializer_list<std::uint32_t> types = {kVariantArtType,
                                                                                      kPlainArtType}) {
    for (const std::uint32_t type : types) {
        const InterfacePtr<ITSStream> stream(StreamUtil::CreateResourceStreamRead(plugin, type, id));
        if (!stream) continue;
        std::vector<std::uint8_t> bytes;
        std::uint8_t chunk[4096];
        // A resource longer than the limit is cut off rather than refused.
        while (bytes.size() < kLargestArtBytes) {
            const std::uint32_t read = stream->Read(chunk, sizeof chunk);
            if (read == 0) break;
            bytes.insert(bytes.end(), chunk, chunk + read);
        }
        return bytes;
    }
    return {};
}

// A COM stream over a copy of the bytes, for GDI+ to read; null when there is
// no memory for it.
IStream* memoryStream(const std::vector<std::uint8_t>& bytes) {
    // CreateStreamOnHGlobal needs movable memory, which has to be locked to get an address to copy
    // to.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    void* at = GlobalLock(memory);
    if (!at) {
        GlobalFree(memory);
        return nullptr;
    }
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(at));
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, which frees it on its last release. If the call fails
    // the memory still belongs to this function.
    if (CreateStreamOnHGlobal(memory, TRUE, &stream) != S_OK) {
        GlobalFree(memory);
        return nullptr;
    }
    return stream;
}

// The PNG decoded by GDI+ into 32-bit BGRA rows; false for bytes it cannot read.
bool decode(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels, std::int32_t& width,
            std::int32_t& height) {
    if (bytes.empty()) return false;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    bool decoded = false;
    if (IStream* stream = memoryStream(bytes)) {
        {
            // GDI+ may read from the stream for as long as the bitmap exists, so the inner scope
            // destroys the bitmap before the stream is released and GDI+ is shut down.
            Gdiplus::Bitmap bitmap(stream);
            const auto w = static_cast<std::int32_t>(bitmap.GetWidth());
            const auto h = static_cast<std::int32_t>(bitmap.GetHeight());
            Gdiplus::Rect area(0, 0, w, h);
            Gdiplus::BitmapData data{};
            // The sides are checked before anything is allocated, which limits the pixels to 4096
            // x 4096 x 4 bytes, or 64 MiB.
            if (bitmap.GetLastStatus() == Gdiplus::Ok && w > 0 && h > 0 && w <= kLargestArtSide &&
                h <= kLargestArtSide &&
                bitmap.LockBits(&area, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) ==
                    Gdiplus::Ok) {
                pixels.resize(static_cast<std::size_t>(w) * h * 4);
                // Copied row by row because GDI+'s stride may differ from width times 4, and may
                // be negative for a bottom-up picture.
                for (std::int32_t row = 0; row < h; ++row)
                    std::copy_n(static_cast<const std::uint8_t*>(data.Scan0) +
                                    static_cast<std::ptrdiff_t>(row) * data.Stride,
                                static_cast<std::size_t>(w) * 4,
                                pixels.begin() + static_cast<std::ptrdiff_t>(row) * w * 4);
                bitmap.UnlockBits(&data);
                width = w;
                height = h;
                decoded = true;
            }
        }
        stream->Release();
    }
    Gdiplus::GdiplusShutdown(token);
    return decoded;
}

}  // namespace

PNGArt::PNGArt(PluginID plugin, std::uint32_t resourceID) { load(resourceBytes(plugin, resourceID)); }

// Asks for exactly one type, with no fallback to the other.
PNGArt::PNGArt(PluginID plugin, std::uint32_t resourceID, bool16 variant) {
    load(resourceBytes(plugin, resourceID, {variant ? kVariantArtType : kPlainArtType}));
}

// decode sets its outputs only when it succeeds; clearing them otherwise keeps the pixels and both
// sides in agreement.
void PNGArt::load(const std::vector<std::uint8_t>& bytes) {
    if (!decode(bytes, pixels_, width_, height_)) {
        pixels_.clear();
        width_ = height_ = 0;
    }
}

PNGArt::~PNGArt() = default;

bool16 PNGArt::IsValid() const { return width_ > 0 ? kTrue : kFalse; }

std::int32_t PNGArt::Width() const { return width_; }

std::int32_t PNGArt::Height() const { return height_; }

const std::uint8_t* PNGArt::Pixels() const { return pixels_.data(); }

void PNGArt::Draw(IGraphicsPort* port, const TSPoint& at) const {
    if (!port || !IsValid()) return;
    port->image(pixels_.data(), width_, height_, width_ * 4, at.x, at.y, width_, height_);
}

void ColorizedIcon::Draw(IGraphicsPort* port, const TSPoint& at) const {
    if (!port || !IsValid()) return;
    double red = 0, green = 0, blue = 0;
    port->currentrgbcolor(red, green, blue);
    const auto channel = [](double value) {
        // Out-of-range values are clamped and the 0.5 rounds to the nearest step, so 0.5 becomes
        // 128.
        return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255 + 0.5);
    };
    // Blue comes first, to match the byte order of the decoded pixels.
    const std::uint8_t colour[3] = {channel(blue), channel(green), channel(red)};
    const std::size_t size = static_cast<std::size_t>(Width()) * Height() * 4;
    std::vector<std::uint8_t> tinted(Pixels(), Pixels() + size);
    // Only the first three bytes of each pixel are replaced. The fourth, its opacity, stays, so
    // the icon keeps its shape and soft edges.
    for (std::size_t i = 0; i < size; i += 4)
        std::copy_n(colour, 3, tinted.begin() + static_cast<std::ptrdiff_t>(i));
    port->image(tinted.data(), Width(), Height(), Width() * 4, at.x, at.y, Width(), Height());
}

// A third of the picture's opacity: the face shows through, so the icon reads
// lighter and flatter, as the disabled text beside it does.
void DimmedIcon::Draw(IGraphicsPort* port, const TSPoint& at) const {
    if (!port || !IsValid()) return;
    const std::size_t size = static_cast<std::size_t>(Width()) * Height() * 4;
    std::vector<std::uint8_t> faded(Pixels(), Pixels() + size);
    // Starts at 3 to touch only the opacity bytes: 255 becomes 85 and 128 becomes 42. The colours
    // need no scaling because this pixel format does not premultiply them.
    for (std::size_t i = 3; i < size; i += 4) faded[i] = static_cast<std::uint8_t>(faded[i] / 3);
    port->image(faded.data(), Width(), Height(), Width() * 4, at.x, at.y, Width(), Height());
}
