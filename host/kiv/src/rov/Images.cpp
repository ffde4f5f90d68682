/*
 * Builds images as host objects over reference-counted pixel buffers and answers questions about
 * them. A record starts bare or as a copy of another, and wrap gives it references on its colour
 * space and pixels as it becomes a container; destroyImage gives them back. Several images can
 * share one buffer, so a write through one shows in the others. Colour counting and decoding go
 * through rowsOf, which describes the buffer to the pixel decoder. A virtual image shares its
 * source's pixels as well but answers no shared buffer, and newImageStrip copies rows out as
 * separate images.
 */
#include "ImageColours.h"
#include "ImageFiles.h"
#include "RovObjects.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVColorImageLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "core/SharedBuffers.h"
#include "streams/Streams.h"
#include "zud/ZudObjects.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivhost {
namespace {

// An image over a pixel buffer it holds a reference on, with its colour space.
struct Image {
    // This handle and the others below (pixels, producer and the two for compression) each own a
    // reference or are null. Copying the struct copies the handles without their references, so a
    // copy must clear or retain them before destroyImage sees it.
    KIVContainer colorSpace = nullptr;
    // Left, top, right and bottom, the last two exclusive: {10, 20, 110, 70} is 100 pixels wide
    // and 50 rows high.
    KIVInt32 bounds[4] = {};
    KIVInt32 bitsPerPixel = 0;
    // Bytes from the start of one row to the start of the next, padding included; it may be more
    // than the pixels need.
    KIVInt32 byteWidth = 0;
    // Set for a virtual image too, although getSharedBuffer answers null for one.
    KIVSharedBuff pixels = nullptr;
    // Empty without a decode array, else a pair for each component but alpha, so six values for
    // RGB. The chroma key below is laid out the same way, with the lowest and highest sample of
    // each range.
    std::vector<float> decode;
    std::vector<KIVInt32> chromaKey;
    // The kROVImageRGBAEncoding bit puts alpha after the colour in 32-bit pixels; without it alpha
    // comes first.
    KIVInt32 encoding = 0;
    // A virtual image answers no shared buffer: its pixels come tile by tile,
    // from the image it was made over (its producer, held with a reference).
    bool isVirtual = false;
    KIVContainer producer = nullptr;
    // Passed on to images made over this one, unless newImageTwin is given a positive height.
    KIVInt32 tileHeight = 64;
    // Rows the pixel buffer holds when a virtual image is taller than its
    // pixels: its rows repeat them from the top (0: the buffer holds every row).
    KIVInt32 repeatRows = 0;
    // A JPEG file's compression, kept as the file had it.
    KIVContainer compressionParameters = nullptr;
    KIVContainer compressionStream = nullptr;
};

// Pixel buffers beyond this are refused rather than attempted.
constexpr int64_t kLargestPixelBuffer = int64_t{1} << 28;

// Many images have no producer or compression, so this relies on the drops accepting null.
void KIV_CALL destroyImage(void* instance) {
    auto* image = static_cast<Image*>(instance);
    dropBuffer(image->pixels);
    dropContainer(image->colorSpace);
    dropContainer(image->producer);
    dropContainer(image->compressionParameters);
    dropContainer(image->compressionStream);
    delete image;
}

Image* imageOf(KIVContainer container, const char* procedure) {
    return static_cast<Image*>(hostInstance(container, kImageSignature, procedure));
}

KIVErr invalidArgument(const char* procedure) { return hostError(HostErrorCode::InvalidArgument, procedure); }

// The result points into the image's pixels and holds only as long as they do. Its size is worked
// out from the byte width and the row count, not asked of the buffer, so those fields must
// describe the buffer truly.
PixelRows rowsOf(const Image& image) {
    PixelRows rows;
    rows.data = static_cast<const std::uint8_t*>(bufferData(image.pixels));
    rows.width = image.bounds[2] - image.bounds[0];
    // A repeating image stands taller than its buffer: with 10 rows held and bounds 25 high,
    // describing 25 rows would send readers past the end.
    rows.height = image.repeatRows > 0 ? image.repeatRows : image.bounds[3] - image.bounds[1];
    rows.size = std::size_t(image.byteWidth) * std::size_t(std::max(rows.height, 0));
    rows.bitsPerPixel = image.bitsPerPixel;
    rows.byteWidth = image.byteWidth;
    rows.encoding = image.encoding;
    return rows;
}

bool knownDepth(KIVInt32 bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// The padded row width, or 0 for bounds or depths no image has.
KIVInt32 rowBytes(const KIVInt32 bounds[4], KIVInt32 bitsPerPixel) {
    // Widened before subtracting, because two 32-bit bounds can lie further apart than 32 bits can
    // hold.
    const int64_t width = int64_t{bounds[2]} - bounds[0];
    const int64_t height = int64_t{bounds[3]} - bounds[1];
    if (width <= 0 || height <= 0 || !knownDepth(bitsPerPixel)) return 0;
    // Rounds up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, 271 with the 31 added,
    // which makes 8 words or 32 bytes.
    const int64_t row = (width * bitsPerPixel + 31) / 32 * 4;
    // Divided, not multiplied: bounds spanning all 32 bits overflow the product.
    return row > kLargestPixelBuffer / height ? 0 : static_cast<KIVInt32>(row);
}

// The record's handles are still null here; wrap fills in the colour space and pixels.
Image* newImageRecord(const KIVInt32 bounds[4], KIVInt32 bitsPerPixel, KIVInt32 byteWidth) {
    auto* image = new Image;
    std::copy(bounds, bounds + 4, image->bounds);
    image->bitsPerPixel = bitsPerPixel;
    image->byteWidth = byteWidth;
    return image;
}

// Takes the colour space and the pixels with references of the image's own.
KIVContainer wrap(Image* image, KIVContainer colorSpace, KIVSharedBuff pixels) {
    image->colorSpace = retainContainer(colorSpace);
    image->pixels = retainBuffer(pixels);
    // From here the container owns the record, and destroyImage deletes it.
    return newHostObject(kImageSignature, {"ROVImageInterface"}, image, &destroyImage);
}

KIVErr KIV_CALL newAlloc(KIVContainer* out, KIVContainer colorSpace, const KIVInt32 bounds[4],
                         KIVInt32 bitsPerPixel, KIVInt32, KIVInt32, KIVInt32, KIVInt32, KIVInt32 encoding,
                         KIVInt32) {
    static const char* procedure = "ROVNewImageAllocProcV5";
    // Cleared first, so a refused call leaves no stale handle with the caller.
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (colorSpaceOf(colorSpace, procedure) == nullptr)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    // Missing bounds, empty bounds, unknown depths and oversized images all end up as 0, so a
    // single test below refuses them.
    const KIVInt32 row = bounds ? rowBytes(bounds, bitsPerPixel) : 0;
    if (out == nullptr || row == 0) return invalidArgument(procedure);
    // The product cannot wrap, since rowBytes has already held row times height to the buffer
    // limit.
    KIVSharedBuff pixels = newHostBuffer(static_cast<KIVUInt32>(row) * (bounds[3] - bounds[1]));
    if (pixels == nullptr) return outOfMemoryError();
    auto* image = newImageRecord(bounds, bitsPerPixel, row);
    image->encoding = encoding;
    *out = wrap(image, colorSpace, pixels);
    // The new buffer came with a reference of this call's own and wrap took another. Without this
    // drop the pixels would outlive the image.
    dropBuffer(pixels);
    return nullptr;
}

// An image over the pixels of another with values of its own, virtual or not.
KIVErr imageOverPixels(KIVContainer* out, KIVContainer colorSpace, const KIVInt32 bounds[4],
                       KIVInt32 bitsPerPixel, KIVInt32 byteWidth, const float* decode,
                       const KIVInt32* chromaKey, KIVInt32 encoding, KIVContainer pixelsOf, bool isVirtual,
                       const char* procedure) {
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    ColorSpace* cs = colorSpaceOf(colorSpace, procedure);
    Image* source = imageOf(pixelsOf, procedure);
    if (cs == nullptr || source == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    const KIVInt32 row = bounds ? rowBytes(bounds, bitsPerPixel) : 0;
    // Both totals are 64-bit, so a large byte width cannot wrap round and pass. Over a source of
    // 32 bytes by 10 rows, 64 bytes by 5 rows needs 320 of 320 and is taken, while 64 by 6 needs
    // 384 and is refused.
    const int64_t needed = int64_t{byteWidth} * (bounds ? int64_t{bounds[3]} - bounds[1] : 0);
    const int64_t available = int64_t{source->byteWidth} * (source->bounds[3] - source->bounds[1]);
    if (out == nullptr || row == 0 || byteWidth < row || needed > available)
        return invalidArgument(procedure);
    auto* image = newImageRecord(bounds, bitsPerPixel, byteWidth);
    // Alpha has neither a decode pair nor a key range. RGB with alpha counts 4 less 1, so 6 values
    // are read from each array given, and the caller must supply that many.
    const size_t components = static_cast<size_t>(numComponents(*cs) - (hasAlpha(*cs) ? 1 : 0));
    if (decode) image->decode.assign(decode, decode + 2 * components);
    if (chromaKey) image->chromaKey.assign(chromaKey, chromaKey + 2 * components);
    image->encoding = encoding;
    image->isVirtual = isVirtual;
    // Held so that getVirtualImage can answer the image this one was made over; a plain image
    // leaves it null.
    if (isVirtual) image->producer = retainContainer(pixelsOf);
    image->tileHeight = source->tileHeight;
    *out = wrap(image, colorSpace, source->pixels);
    return nullptr;
}

// The source lends its pixels and tile height, while colour space, bounds, decode array and key
// come from the arguments. The same bytes can thus be read as a different image without a copy.
KIVErr KIV_CALL newImage(KIVContainer* out, KIVContainer colorSpace, const KIVInt32 bounds[4],
                         KIVInt32 bitsPerPixel, KIVInt32 byteWidth, const float* decode,
                         const KIVInt32* chromaKey, KIVInt32 encoding, KIVInt32, KIVContainer pixelsOf,
                         KIVInt32) {
    return imageOverPixels(out, colorSpace, bounds, bitsPerPixel, byteWidth, decode, chromaKey, encoding,
                           pixelsOf, false, "ROVNewImageProcV6");
}

// A virtual image over the tiles of another.
KIVErr KIV_CALL newImageProducer(KIVContainer* out, KIVContainer colorSpace, KIVContainer source,
                                 const KIVInt32 bounds[4], KIVInt32 bitsPerPixel, KIVInt32 byteWidth,
                                 const float* decode, const KIVInt32* chromaKey, KIVInt32 encoding,
                                 KIVContainer, KIVInt32) {
    return imageOverPixels(out, colorSpace, bounds, bitsPerPixel, byteWidth, decode, chromaKey, encoding,
                           source, true, "ROVNewImageProducerProcV2");
}

// Runs one getter on a live image.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Image>(container, kImageSignature, procedure, hasOut, answer);
}

// Lends the image's own handle without adding a reference, unlike getVirtualImage.
KIVErr KIV_CALL getColorSpace(KIVContainer image, KIVContainer* colorSpace) {
    return query(image, "ROVImageGetColorSpaceV3", colorSpace,
                 [&](const Image& i) { *colorSpace = i.colorSpace; });
}
// Null without an error is the answer for a virtual image, so callers must be ready for it.
KIVErr KIV_CALL getSharedBuffer(KIVContainer image, KIVSharedBuff* pixels) {
    return query(image, "ROVImageGetSharedBuffer", pixels,
                 [&](const Image& i) { *pixels = i.isVirtual ? nullptr : i.pixels; });
}
KIVErr KIV_CALL getBounds(KIVContainer image, KIVInt32 bounds[4]) {
    return query(image, "ROVImageGetBounds", bounds, [&](const Image& i) {
        for (int k = 0; k < 4; ++k) bounds[k] = i.bounds[k];
    });
}
KIVErr KIV_CALL getBitsPerPixel(KIVContainer image, KIVInt32* bits) {
    return query(image, "ROVImageGetBitsPerPixelV2", bits, [&](const Image& i) { *bits = i.bitsPerPixel; });
}
KIVErr KIV_CALL getByteWidth(KIVContainer image, KIVInt32* width) {
    return query(image, "ROVImageGetByteWidth", width, [&](const Image& i) { *width = i.byteWidth; });
}
KIVErr KIV_CALL getBufferSize(KIVContainer image, KIVInt32* size) {
    return query(image, "ROVImageGetBufferSize", size,
                 [&](const Image& i) { *size = i.byteWidth * (i.bounds[3] - i.bounds[1]); });
}
// The pointer leads into the image's own vector and holds while the image lives. Null means there
// is no decode array; getChromaKey answers in the same way.
KIVErr KIV_CALL getDecode(KIVContainer image, const float** decode) {
    return query(image, "ROVImageGetDecode", decode,
                 [&](const Image& i) { *decode = i.decode.empty() ? nullptr : i.decode.data(); });
}
KIVErr KIV_CALL getChromaKey(KIVContainer image, const KIVInt32** key) {
    return query(image, "ROVImageGetChromaKey", key,
                 [&](const Image& i) { *key = i.chromaKey.empty() ? nullptr : i.chromaKey.data(); });
}
KIVErr KIV_CALL getEncoding(KIVContainer image, KIVInt32* encoding) {
    return query(image, "ROVImageGetEncoding", encoding, [&](const Image& i) { *encoding = i.encoding; });
}
KIVErr KIV_CALL isVirtual(KIVContainer image, KIVInt32* answer) {
    return query(image, "ROVImageIsVirtual", answer, [&](const Image& i) { *answer = i.isVirtual ? 1 : 0; });
}
// Retained for the caller, who owes a matching release. An image with no producer answers null.
KIVErr KIV_CALL getVirtualImage(KIVContainer image, KIVContainer* producer) {
    return query(image, "ROVImageGetVirtualImage", producer,
                 [&](const Image& i) { *producer = i.producer ? retainContainer(i.producer) : nullptr; });
}
// No image of this host carries OPI information.
KIVErr KIV_CALL getOPI(KIVContainer image, KIVContainer* opi) {
    return query(image, "ROVImageGetOPI", opi, [&](const Image&) { *opi = nullptr; });
}

// Null unless the image, or the one it was twinned from, was given JPEG data. The handle is lent,
// as is the stream's below.
KIVErr KIV_CALL getExistingCompressionParams(KIVContainer image, KIVContainer* parameters) {
    return query(image, "ROVImageGetExistingCompressionParams", parameters,
                 [&](const Image& i) { *parameters = i.compressionParameters; });
}
KIVErr KIV_CALL getExistingCompressionStream(KIVContainer image, KIVContainer* stream) {
    return query(image, "ROVImageGetExistingCompressionStream", stream,
                 [&](const Image& i) { *stream = i.compressionStream; });
}

// The image's distinct colours up to the limit, or none beyond it.
// An image whose pixels do not fit its buffer or table answers an error.
KIVErr coloursOf(KIVContainer container, const char* procedure, std::size_t limit,
                 std::optional<std::vector<std::uint8_t>>& colours) {
    HostLock lock(hostMutex());
    const Image* image = imageOf(container, procedure);
    // A missing image leaves the space null as well, so one test covers both lookups.
    const ColorSpace* space = image ? colorSpaceOf(image->colorSpace, procedure) : nullptr;
    if (space == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    ColourList found =
        distinctColours(rowsOf(*image), *space, image->decode.empty() ? nullptr : image->decode.data(),
                        image->chromaKey.empty() ? nullptr : image->chromaKey.data(), limit);
    if (!found.consistent) return invalidArgument(procedure);
    // An empty optional means more colours than the limit, which is a valid answer; pixels that
    // cannot be read have already returned an error.
    colours = std::move(found.colours);
    return nullptr;
}

// Smooth: more than 256 distinct colours, a picture rather than a drawing.
KIVErr KIV_CALL isSmoothPressel(KIVContainer image, KIVInt32* smooth, KIVInt32) {
    static const char* procedure = "ROVImageIsSmoothPressel";
    if (smooth) *smooth = 0;
    if (smooth == nullptr) return invalidArgument(procedure);
    std::optional<std::vector<std::uint8_t>> colours;
    // 256 colours still fit the limit and give 0; the 257th empties the list and gives 1.
    if (KIVErr error = coloursOf(image, procedure, 256, colours)) return error;
    *smooth = colours ? 0 : 1;
    return nullptr;
}

KIVErr KIV_CALL usesLessThan256Colors(KIVContainer image, KIVInt32* yes, KIVSharedBuff* palette) {
    static const char* procedure = "ROVImageUsesLessThan256Colors";
    if (yes) *yes = 0;
    if (palette) *palette = nullptr;
    if (yes == nullptr || palette == nullptr) return invalidArgument(procedure);
    std::optional<std::vector<std::uint8_t>> colours;
    // The limit is 255, so an image with exactly 256 colours already answers no.
    if (KIVErr error = coloursOf(image, procedure, 255, colours)) return error;
    // Bytes, not colours: 10 colours take 30 bytes, or 40 when the space has alpha. Beyond the
    // limit the size is 0, and the caller still receives a buffer, an empty one.
    const std::size_t size = colours ? colours->size() : 0;
    KIVSharedBuff answer = newHostBuffer(static_cast<KIVUInt32>(size));
    if (answer == nullptr) return outOfMemoryError();
    if (size) std::copy(colours->begin(), colours->end(), static_cast<std::uint8_t*>(bufferData(answer)));
    *yes = colours ? 1 : 0;
    *palette = answer;
    return nullptr;
}

}  // namespace

bool decodeImage(KIVContainer container, DecodedImage& out, const char* procedure) {
    HostLock lock(hostMutex());
    const Image* image = imageOf(container, procedure);
    const ColorSpace* space = image ? colorSpaceOf(image->colorSpace, procedure) : nullptr;
    if (space == nullptr) return false;
    // Written before the pixels are decoded, so the bounds may be filled even when the call
    // answers false. The decoded pixels are a copy and do not depend on the image afterwards.
    std::copy_n(image->bounds, 4, out.bounds);
    out.oneBit = image->bitsPerPixel == 1;
    return decodedPixels(rowsOf(*image), *space, image->decode.empty() ? nullptr : image->decode.data(),
                         image->chromaKey.empty() ? nullptr : image->chromaKey.data(), out.argb);
}

// Gives direct access to the image's own buffer, so writes change the image and others sharing it.
// No reference is added and the lock ends with the call, so the caller must keep the image alive
// while using the pointer. An image that does not qualify yields the untouched default canvas.
ImageCanvas imageCanvas(KIVContainer container, const char* procedure) {
    HostLock lock(hostMutex());
    ImageCanvas canvas;
    const Image* image = imageOf(container, procedure);
    const ColorSpace* space = image ? colorSpaceOf(image->colorSpace, procedure) : nullptr;
    if (space == nullptr || space->family != kROVFamilyRGB) return canvas;
    // The depth has to agree with the space, four bytes a pixel with alpha and three without,
    // because a canvas carries no colour space to tell them apart.
    if (image->bitsPerPixel != (hasAlpha(*space) ? 32 : 24)) return canvas;
    const PixelRows rows = rowsOf(*image);
    if (rows.data == nullptr || rows.width <= 0 || rows.height <= 0 ||
        image->byteWidth < rowBytes(image->bounds, image->bitsPerPixel))
        return canvas;
    canvas.data = static_cast<std::uint8_t*>(bufferData(image->pixels));
    std::copy_n(image->bounds, 4, canvas.bounds);
    canvas.bitsPerPixel = image->bitsPerPixel;
    canvas.byteWidth = image->byteWidth;
    canvas.alphaLast = (image->encoding & kROVImageRGBAEncoding) != 0;
    return canvas;
}

KIVContainer newImageFromFile(const wchar_t* path) {
    LoadedPicture picture;
    if (!loadPicture(path, picture)) return nullptr;
    const KIVInt32 bounds[4] = {0, 0, picture.width, picture.height};
    const KIVInt32 bits = picture.alpha ? 32 : 24;
    const KIVInt32 row = rowBytes(bounds, bits);
    // Here 0 can only mean too large, since loadPicture has refused empty sizes and the depth is
    // 24 or 32.
    if (row == 0) return nullptr;
    KIVContainer space = newRgbColorSpace(picture.alpha);
    KIVSharedBuff pixels = newHostBuffer(static_cast<KIVUInt32>(row) * picture.height);
    // One may exist although the other failed, so both are dropped, whichever is null.
    if (space == nullptr || pixels == nullptr) {
        dropContainer(space);
        dropBuffer(pixels);
        return nullptr;
    }
    // Loaded rows have no padding but the buffer's do: for 10 pixels of 24 bits, 30 bytes are
    // copied and the next row starts at byte 32.
    const size_t tight = size_t(picture.width) * (bits / 8);
    auto* out = static_cast<std::uint8_t*>(bufferData(pixels));
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rows.begin() + size_t(y) * tight, tight, out + size_t(y) * row);
    // The encoding stays 0, which stands for alpha first, the order loadPicture writes.
    auto* image = newImageRecord(bounds, bits, row);
    // The original JPEG bytes travel with the decoded pixels. The two new objects are stored
    // without a retain, because their first references pass to the image.
    if (isJpegData(picture.file)) {
        image->compressionParameters = newJpegCompressionParameters();
        image->compressionStream =
            newStreamOverBytes(picture.file.data(), static_cast<KIVInt32>(picture.file.size()));
    }
    KIVContainer made = wrap(image, space, pixels);
    // wrap took references of its own, so the two held by this call go back.
    dropBuffer(pixels);
    dropContainer(space);
    return made;
}

KIVContainer newImageTwin(KIVContainer container, bool isVirtual, KIVInt32 tileHeight) {
    HostLock lock(hostMutex());
    const Image* source = imageOf(container, "KIVHost_NewVirtualImage");
    if (source == nullptr) return nullptr;
    // The copy duplicates handles without their references, so each is cleared or retained below.
    // One left as copied would be given back by both images though it was taken once.
    auto* image = new Image(*source);
    // Cleared because wrap sets this and the pixels, each with a new reference.
    image->colorSpace = nullptr;
    image->pixels = nullptr;
    image->producer = isVirtual ? retainContainer(container) : nullptr;
    image->compressionParameters =
        source->compressionParameters ? retainContainer(source->compressionParameters) : nullptr;
    image->compressionStream =
        source->compressionStream ? retainContainer(source->compressionStream) : nullptr;
    image->isVirtual = isVirtual;
    // Zero or less keeps the source's tile height.
    if (tileHeight > 0) image->tileHeight = tileHeight;
    return wrap(image, source->colorSpace, source->pixels);
}

KIVContainer newImageWithJpegData(KIVContainer container, const void* bytes, KIVInt32 size) {
    if (bytes == nullptr || size <= 0) return nullptr;
    // A plain twin shares the source's pixels, so the JPEG data is attached without touching the
    // source image.
    KIVContainer made = newImageTwin(container, false, 0);
    if (made == nullptr) return nullptr;
    KIVContainer parameters = newJpegCompressionParameters();
    KIVContainer stream = newStreamOverBytes(bytes, size);
    HostLock lock(hostMutex());
    Image* image = imageOf(made, "KIVHost_NewImageWithJpegData");
    // The twin may have brought its source's compression along with references of its own, which
    // must go back before the fields are replaced.
    dropContainer(image->compressionParameters);
    dropContainer(image->compressionStream);
    image->compressionParameters = parameters;
    image->compressionStream = stream;
    return made;
}

KIVContainer newRepeatingVirtualImage(KIVContainer container, KIVInt32 height, KIVInt32 tileHeight) {
    KIVContainer made = newImageTwin(container, true, tileHeight);
    // Without a positive height the twin is returned at its source's own height.
    if (made == nullptr || height <= 0) return made;
    HostLock lock(hostMutex());
    Image* image = imageOf(made, "KIVHost_NewRepeatingVirtualImage");
    // Must come before the bounds change, while they still give the rows held. A source that
    // already repeats has passed its count on through the twin, and that count stays: 10 rows
    // stretched to 25 and then to 40 still repeat every 10.
    if (image->repeatRows == 0) image->repeatRows = image->bounds[3] - image->bounds[1];
    image->bounds[3] = image->bounds[1] + height;
    return made;
}

KIVContainer newImageStrip(KIVContainer container, KIVInt32 firstRow, KIVInt32 rows,
                           KIVInt32 stripBounds[4]) {
    HostLock lock(hostMutex());
    const Image* source = imageOf(container, "ROVVirtualImageIteratorContainerGetTile");
    const KIVInt32 height = source ? source->bounds[3] - source->bounds[1] : 0;
    if (source == nullptr || firstRow < 0 || rows <= 0 || firstRow >= height) return nullptr;
    // The last strip is cut short: asking for 64 rows from row 64 of 100 gives 36.
    rows = std::min(rows, height - firstRow);
    // The strip keeps the source's coordinates, so those 36 rows run from the source's top plus 64
    // to its top plus 100.
    const KIVInt32 bounds[4] = {source->bounds[0], source->bounds[1] + firstRow, source->bounds[2],
                                source->bounds[1] + firstRow + rows};
    // The rows are copied into a buffer of the strip's own, at the source's byte width, so padding
    // comes along and later writes to the source do not reach the strip.
    KIVSharedBuff pixels = newHostBuffer(static_cast<KIVUInt32>(source->byteWidth) * rows);
    if (pixels == nullptr) return nullptr;
    const auto* from = static_cast<const std::uint8_t*>(bufferData(source->pixels));
    auto* to = static_cast<std::uint8_t*>(bufferData(pixels));
    // Rows wrap round at what the buffer holds: with 10 rows held, row 23 is read from row 3. An
    // image that does not repeat holds its full height, and the remainder then changes nothing.
    const KIVInt32 held = source->repeatRows > 0 ? source->repeatRows : height;
    for (KIVInt32 row = 0; row < rows; ++row)
        std::copy_n(from + size_t((firstRow + row) % held) * source->byteWidth, source->byteWidth,
                    to + size_t(row) * source->byteWidth);
    // Copying the record brings the decode array, chroma key and encoding along. Its handles carry
    // no references, so all five are cleared before wrap; otherwise destroyImage would give back
    // references the strip had not taken.
    auto* strip = new Image(*source);
    std::copy_n(bounds, 4, strip->bounds);
    std::copy_n(bounds, 4, stripBounds);
    strip->colorSpace = nullptr;
    strip->pixels = nullptr;
    strip->producer = nullptr;
    strip->compressionParameters = nullptr;
    strip->compressionStream = nullptr;
    strip->isVirtual = false;
    KIVContainer made = wrap(strip, source->colorSpace, pixels);
    dropBuffer(pixels);
    return made;
}

// Answers the buffer of a virtual image too, which getSharedBuffer withholds. The handle is lent
// without a reference.
KIVSharedBuff imageBuffer(KIVContainer container, KIVInt32& byteWidth) {
    HostLock lock(hostMutex());
    const Image* image = imageOf(container, "ROVVirtualImageTileGetBuffer");
    byteWidth = image ? image->byteWidth : 0;
    return image ? image->pixels : nullptr;
}

// Both heights are filled in for a plain image as well, and left as they were when the container
// is not an image.
bool isVirtualImage(KIVContainer container, KIVInt32& tileHeight, KIVInt32& height) {
    HostLock lock(hostMutex());
    const Image* image = imageOf(container, "ROVImageInstantiateImageV3");
    if (image == nullptr) return false;
    tileHeight = image->tileHeight;
    height = image->bounds[3] - image->bounds[1];
    return image->isVirtual;
}

// Lent without a reference, so a caller that keeps it beyond the image's life must retain it.
KIVContainer imageColorSpace(KIVContainer container, const char* procedure) {
    HostLock lock(hostMutex());
    Image* image = imageOf(container, procedure);
    return image ? image->colorSpace : nullptr;
}

// Each row ties a member name to a procedure string and its function. The functions repeat the
// same strings when they report errors, so a changed string has to change in both places.
void registerImageInterfaces() {
    registerHostInterface<ROVNewImageList>(
        "ROVNewImageInterface", {
                                    {"NewAlloc", "ROVNewImageAllocProcV5", &newAlloc},
                                    {"NewImage", "ROVNewImageProcV6", &newImage},
                                    {"NewImageProducer", "ROVNewImageProducerProcV2", &newImageProducer},
                                });
    registerHostInterface<ROVImageList>(
        "ROVImageInterface",
        {
            {"GetColorSpace", "ROVImageGetColorSpaceV3", &getColorSpace},
            {"GetSharedBuffer", "ROVImageGetSharedBuffer", &getSharedBuffer},
            {"GetBounds", "ROVImageGetBounds", &getBounds},
            {"GetBufferSize", "ROVImageGetBufferSize", &getBufferSize},
            {"GetChromaKey", "ROVImageGetChromaKey", &getChromaKey},
            {"GetBitsPerPixel", "ROVImageGetBitsPerPixelV2", &getBitsPerPixel},
            {"GetByteWidth", "ROVImageGetByteWidth", &getByteWidth},
            {"GetDecode", "ROVImageGetDecode", &getDecode},
            {"GetOPI", "ROVImageGetOPI", &getOPI},
            {"GetEncoding", "ROVImageGetEncoding", &getEncoding},
            {"IsVirtual", "ROVImageIsVirtual", &isVirtual},
            {"IsSmoothPressel", "ROVImageIsSmoothPressel", &isSmoothPressel},
            {"UsesLessThan256Colors", "ROVImageUsesLessThan256Colors", &usesLessThan256Colors},
            {"GetVirtualImage", "ROVImageGetVirtualImage", &getVirtualImage},
            {"GetExistingCompressionParams", "ROVImageGetExistingCompressionParams",
             &getExistingCompressionParams},
            {"GetExistingCompressionStream", "ROVImageGetExistingCompressionStream",
             &getExistingCompressionStream},
        });
    // InstantiateImage and the tiles it hands out.
    registerVirtualImageInterfaces();
}

}  // namespace kivhost
