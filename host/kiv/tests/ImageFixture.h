// A fixture for tests of the host's images: colour spaces and images made
// through the rows any client uses, released at the end of the test.
#pragma once

#include "HostProcs.h"
#include "KIVFixture.h"
#include "kiv/kiv_rov.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kivhost_tests {

using Bytes = std::vector<std::uint8_t>;
using kivhost_testing::KIVFixture;

class HostImages : public KIVFixture {
protected:
    void TearDown() override {
        for (KIVContainer c : held_)
            hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(c);
        KIVFixture::TearDown();
    }
    KIVContainer keep(KIVContainer c) {
        if (c) held_.push_back(c);
        return c;
    }
    KIVContainer baseSpace(KIVInt32 family, bool alpha) {
        KIVContainer out = nullptr;
        EXPECT_EQ(
            hostProc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(
                &out, family, alpha ? kROVColorSpaceWithAlpha : 0),
            nullptr);
        return keep(out);
    }
    KIVContainer indexedSpace(KIVContainer base, KIVInt32 entries, const Bytes& table) {
        KIVContainer out = nullptr;
        EXPECT_EQ(hostProc<ROVNewColorSpaceIndexedProcV5>(
                      "ROVNewColorSpaceInterface", "ROVNewColorSpaceIndexedProcV5")(&out, base, entries,
                                                                                    table.data()),
                  nullptr);
        return keep(out);
    }
    // An image of the rows (unpadded), copied into its padded buffer; its
    // bounds start at (5, 7) unless given.
    KIVContainer image(KIVContainer space, KIVInt32 width, KIVInt32 height, KIVInt32 bits, KIVInt32 encoding,
                       const Bytes& rows) {
        const KIVInt32 bounds[4] = {5, 7, 5 + width, 7 + height};  // an origin away from 0
        KIVContainer out = nullptr;
        EXPECT_EQ(hostProc<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5")(
                      &out, space, bounds, bits, 0, 0, 0, 0, encoding, 0),
                  nullptr);
        KIVSharedBuff pixels = nullptr;
        KIVInt32 byteWidth = 0;
        hostProc<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(out, &pixels);
        hostProc<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(out, &byteWidth);
        auto* data = static_cast<std::uint8_t*>(hostProc<KIVSharedBuffGetBufferProc>(
            "KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(pixels));
        const size_t rowBytes = rows.size() / size_t(height);
        for (size_t y = 0; y < size_t(height); ++y)
            std::copy_n(rows.begin() + y * rowBytes, rowBytes, data + y * size_t(byteWidth));
        return keep(out);
    }

private:
    std::vector<KIVContainer> held_;
};

// The pixel buffer of an image, as the host holds it.
inline std::uint8_t* imagePixels(KIVContainer image) {
    KIVSharedBuff pixels = nullptr;
    hostProc<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(image, &pixels);
    return static_cast<std::uint8_t*>(
        hostProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(pixels));
}

}  // namespace kivhost_tests
