/*
 * Reads host images through ImagePixels and either builds new ones in another colour family or
 * writes them out as text. CMYK images become 24-bit RGB, and RGB images that hold just grays
 * become 8-bit gray. For both, newImage() allocates the picture, the calling function fills its
 * rows, and ownership passes on to that function's caller; null means no image was made.
 * writeGraphicsObject() tries its object as an image first, then as a colour space.
 */
#include "ImageReplacements.h"

#include "ImagePixels.h"
#include "lintel/IImageUtils.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace lintel {
namespace {

// A zero-filled image of the family without alpha, [new]; its rows and
// their width come back through `rows` and `byteWidth`.
KIVContainer newImage(KIVInt32 family, KIVInt32 bitsPerPixel, const ImagePixels& like, std::uint8_t*& rows,
                      KIVInt32& byteWidth) {
    const auto newSpace =
        bindingProc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5");
    const auto alloc = bindingProc<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5");
    const auto release =
        bindingProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    const auto buffer = bindingProc<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer");
    const auto width = bindingProc<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth");
    const auto data =
        bindingProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc");
    if (!newSpace || !alloc || !release || !buffer || !width || !data) return nullptr;
    KIVContainer space = nullptr, image = nullptr;
    if (!succeeded(newSpace(&space, family, 0))) return nullptr;
    const KIVInt32 bounds[4] = {0, 0, like.width, like.height};
    const bool made = succeeded(alloc(&image, space, bounds, bitsPerPixel, 0, 0, 0, 0, 0, 0));
    // The space is released whether or not the allocation worked, and `made` remembers which it
    // was.
    release(space);
    KIVSharedBuff pixels = nullptr;
    if (!made || !succeeded(buffer(image, &pixels)) || !pixels || !succeeded(width(image, &byteWidth)) ||
        !(rows = static_cast<std::uint8_t*>(data(pixels)))) {
        // Once the image exists, a later failure has to release it or it would leak. After a
        // failed allocation it can still be null, hence the test.
        if (image) release(image);
        return nullptr;
    }
    return image;
}

const std::uint8_t* rowOf(const ImagePixels& image, std::int32_t y) {
    return image.rows + std::size_t(y) * std::size_t(image.byteWidth);
}

// Only RGB pixels whose three values agree: a gray picture kept as colour.
bool holdsOnlyGrays(const ImagePixels& image) {
    for (std::int32_t y = 0; y < image.height; ++y) {
        for (std::int32_t x = 0; x < image.width; ++x) {
            std::uint8_t argb[4];
            image.argb(x, y, argb);
            // Alpha is not compared, so a caller that cares about it has to rule it out first.
            if (argb[1] != argb[2] || argb[2] != argb[3]) return false;
        }
    }
    return true;
}

bool write(ITSStream* stream, const std::string& text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    // A short write and a stream gone bad both count as failure. The 32-bit size is wide enough
    // for writeImage(), which makes at most nine characters a pixel besides its heading, with the
    // pixels capped by read().
    return stream->Write(text.data(), size) == size && stream->GetState() == kStreamGood;
}

std::int32_t writeImage(ITSStream* stream, const ImagePixels& image) {
    std::string text = "image " + std::to_string(image.width) + " " + std::to_string(image.height) +
                       " bits " + std::to_string(image.bitsPerPixel) + " family " +
                       std::to_string(image.family) + (image.alpha ? " alpha" : "") + "\n";
    static constexpr char kDigits[] = "0123456789abcdef";
    // Padding is left out because its bytes are not part of the picture. Ten pixels of 1 bit use 2
    // bytes and so give 4 digits.
    const std::size_t used = (std::size_t(image.width) * std::size_t(image.bitsPerPixel) + 7) / 8;
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint8_t* row = rowOf(image, y);
        for (std::size_t i = 0; i < used; ++i) {
            // High half first, so 0xA3 becomes a3. These are the stored samples: an indexed image
            // gives its indexes, not its colours.
            text += kDigits[row[i] >> 4];
            text += kDigits[row[i] & 15];
        }
        text += '\n';
    }
    return write(stream, text) ? 0 : kImageExportFailed;
}

std::int32_t writeColorSpace(ITSStream* stream, KIVContainer space) {
    const auto family =
        bindingProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface", "ROVColorSpaceGetFamilyProc");
    const auto count = bindingProc<ROVColorSpaceNumComponentsProc>("ROVColorSpaceInterface",
                                                                   "ROVColorSpaceNumComponentsProc");
    const auto alpha =
        bindingProc<ROVColorSpaceHasAlphaProc>("ROVColorSpaceInterface", "ROVColorSpaceHasAlphaProc");
    KIVInt32 familyValue = 0, components = 0, withAlpha = 0;
    if (!family || !count || !alpha || !succeeded(family(space, &familyValue)) ||
        !succeeded(count(space, &components)) || !succeeded(alpha(space, &withAlpha)))
        return kImageExportFailed;
    return write(stream, "colorspace family " + std::to_string(familyValue) + " components " +
                             std::to_string(components) + (withAlpha ? " alpha" : "") + "\n")
               ? 0
               : kImageExportFailed;
}

bool isColorSpace(KIVContainer object) {
    const auto family =
        bindingProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface", "ROVColorSpaceGetFamilyProc");
    KIVInt32 value = 0;
    // Asking for the family is the test itself; an error means the object is not a colour space,
    // and succeeded() drops it.
    return family && succeeded(family(object, &value));
}

}  // namespace

bool needsReplacement(KIVContainer image) {
    ImagePixels pixels;
    // The same test newReplacementImage() starts with. An image that cannot be read counts as
    // needing no replacement.
    return pixels.read(image, true) && pixels.family == kROVFamilyCMYK;
}

// C, M, Y, K to R, G, B by the simple formulas: no colour management.
KIVContainer newReplacementImage(KIVContainer image) {
    ImagePixels pixels;
    // With CMYK let in, read() still accepts gray, RGB and indexed images, so the family has to be
    // checked as well.
    if (!pixels.read(image, true) || pixels.family != kROVFamilyCMYK) return nullptr;
    std::uint8_t* rows = nullptr;
    KIVInt32 byteWidth = 0;
    const KIVContainer rgb = newImage(kROVFamilyRGB, 24, pixels, rows, byteWidth);
    if (!rgb) return nullptr;
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* in = rowOf(pixels, y);
        // Steps by the new image's own row width, which the host chooses and which can exceed
        // width * 3.
        std::uint8_t* out = rows + std::size_t(y) * std::size_t(byteWidth);
        for (std::int32_t x = 0; x < pixels.width; ++x, in += 4, out += 3) {
            // in[3] is K, added to each ink and capped: C 100 with K 50 gives R 105, and C 200
            // with K 100 gives R 0, where without the cap it would wrap round to 211.
            for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(255 - std::min(255, in[c] + in[3]));
        }
    }
    return rgb;
}

KIVContainer newSubstituteImage(KIVContainer image) {
    ImagePixels pixels;
    // Alpha is refused because the gray image has none and would lose it. The pixel scan comes
    // last, as it is the costly test.
    if (!pixels.read(image) || pixels.family != kROVFamilyRGB || pixels.alpha || !holdsOnlyGrays(pixels))
        return nullptr;
    std::uint8_t* rows = nullptr;
    KIVInt32 byteWidth = 0;
    const KIVContainer gray = newImage(kROVFamilyGray, 8, pixels, rows, byteWidth);
    if (!gray) return nullptr;
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        for (std::int32_t x = 0; x < pixels.width; ++x) {
            std::uint8_t argb[4];
            pixels.argb(x, y, argb);
            // The three values are known to be equal, so any one of them is the gray level.
            rows[std::size_t(y) * std::size_t(byteWidth) + std::size_t(x)] = argb[1];
        }
    }
    return gray;
}

std::int32_t writeGraphicsObject(ITSStream* stream, KIVContainer object) {
    if (!stream || stream->GetState() != kStreamGood || !object) return kImageExportFailed;
    ImagePixels pixels;
    // CMYK can be let in here because writeImage() copies raw samples and does not go through
    // argb().
    if (pixels.read(object, true)) return writeImage(stream, pixels);
    return isColorSpace(object) ? writeColorSpace(stream, object) : kImageExportFailed;
}

}  // namespace lintel
