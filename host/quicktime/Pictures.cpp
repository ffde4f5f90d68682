/*
 * Packs an image into a single block behind a handle and later draws it, scaled, into a port.
 * newPicture writes a header, a mark and the pixel dimensions, then copies the pixels in after
 * them, so the caller's image need not outlive the call. isPicture and drawPicture both go through
 * blockOf, which accepts a handle only when its mark and its size agree with the stored
 * dimensions.
 */
#include "Pictures.h"

#include "GrafPorts.h"
#include "HandleStore.h"

#include <cstring>

namespace quicktime {
namespace {

constexpr std::uint32_t kPictureMark = fourCharCode("QSPC");

struct PictureBlock {
    Picture header;
    std::uint32_t mark = kPictureMark;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

const PictureBlock* blockOf(PicHandle picture) {
    const Handle handle = reinterpret_cast<Handle>(picture);
    // The size is tested before the block is read, since a shorter handle would not hold the mark
    // and dimensions.
    if (!isHandle(handle) || std::size_t(handleSize(handle)) < sizeof(PictureBlock)) return nullptr;
    const auto* block = reinterpret_cast<const PictureBlock*>(*handle);
    const std::size_t pixels = std::size_t(block->width) * std::size_t(block->height);
    // The size must match exactly: a 2 by 3 image has 6 pixels, so its handle holds the
    // PictureBlock plus 24 bytes.
    if (block->mark != kPictureMark || std::size_t(handleSize(handle)) != sizeof(PictureBlock) + pixels * 4)
        return nullptr;
    return block;
}

}  // namespace

PicHandle newPicture(const Rect& frame, const std::uint32_t* image, int width, int height) {
    // Without an image both dimensions become zero, so only the PictureBlock is stored and
    // drawPicture returns early on the zero width.
    if (!image) width = height = 0;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    const Handle handle = newHandle(long(sizeof(PictureBlock) + pixels * 4));
    if (!handle) return nullptr;
    PictureBlock block;
    block.header.picSize = static_cast<std::int16_t>(sizeof(PictureBlock));
    block.header.picFrame = frame;
    block.width = width;
    block.height = height;
    std::memcpy(*handle, &block, sizeof block);
    if (pixels) std::memcpy(*handle + sizeof block, image, pixels * 4);
    return reinterpret_cast<PicHandle>(handle);
}

bool isPicture(PicHandle picture) { return blockOf(picture) != nullptr; }

void drawPicture(GrafPort& port, PicHandle picture, const Rect& destination) {
    const PictureBlock* block = blockOf(picture);
    if (!block || block->width == 0) return;
    const auto* image =
        reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(block) + sizeof *block);
    drawImage(port, destination, image, block->width, block->height);
}

}  // namespace quicktime
