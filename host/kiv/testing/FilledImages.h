// Host images whose pixels a test writes itself, made through the binding
// host's own procedures.
#pragma once

#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kivhost_testing {

template <class Procedure>
Procedure hostProcedure(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// A width by height image in the space at the bits per pixel, its pixel
// bytes written by fill(x, y, bytes), where bytes is the byte that holds the
// pixel's first bit. The caller owns the one reference answered.
template <class Fill>
KIVContainer newFilledImage(KIVContainer space, std::int32_t bitsPerPixel, std::int32_t width, std::int32_t height,
                            Fill fill) {
    const KIVInt32 bounds[4] = {0, 0, width, height};
    KIVContainer image = nullptr;
    EXPECT_EQ(hostProcedure<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5")(
                  &image, space, bounds, bitsPerPixel, 0, 0, 0, 0, 0, 0),
              nullptr);
    if (image == nullptr) return nullptr;
    KIVSharedBuff pixels = nullptr;
    KIVInt32 byteWidth = 0;
    hostProcedure<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(image, &pixels);
    hostProcedure<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(image, &byteWidth);
    auto* bytes = static_cast<std::uint8_t*>(
        hostProcedure<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(pixels));
    EXPECT_TRUE(bytes);
    for (std::int32_t y = 0; bytes && y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            fill(x, y, bytes + std::ptrdiff_t(y) * byteWidth + std::ptrdiff_t(x) * bitsPerPixel / 8);
    return image;
}

}  // namespace kivhost_testing
