// Bitmaps as assets: pictures PIL writes and images filled in place, loaded
// into the binding host, and one call of WriteImage with what it answered.
#pragma once

#include "FilledImages.h"
#include "SettingsTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_rov.h"
#include "kivclient/KIV_NT_NMT.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "vividoc_yrf/AssetManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vividoc_testing {

using vividoc::CROVColorSpace;
using vividoc::CROVImage;
using vividoc::GraphicsSmartPtr;

// Pictures PIL makes: a gradient JPEG, an RGBA PNG with a transparent half,
// an RGB PNG of fewer than 256 colours, a smooth RGB PNG of a thousand and an
// RGB PNG that holds only grays.
inline constexpr const char* kPictureWriter = R"(
import sys
from PIL import Image
path, kind = sys.argv[1], sys.argv[2]
if kind == 'jpeg':
    Image.frombytes('RGB', (40, 30), bytes((x * 6 + c * 70) % 256 for y in range(30) for x in range(40) for c in range(3))).save(path, 'JPEG', quality=90)
elif kind == 'alpha':
    picture = Image.new('RGBA', (20, 10), (200, 30, 40, 255))
    for y in range(10):
        for x in range(10, 20):
            picture.putpixel((x, y), (10, 120, 250, 0 if y < 5 else 128))
    picture.save(path, 'PNG')
elif kind == 'rgb':
    Image.frombytes('RGB', (24, 16), bytes((x * 10 + y * 7 + c * 50) % 256 for y in range(16) for x in range(24) for c in range(3))).save(path, 'PNG')
elif kind == 'smooth':
    Image.frombytes('RGB', (32, 32), bytes(v for y in range(32) for x in range(32) for v in (x * 8, y * 8, (x + y) * 4))).save(path, 'PNG')
elif kind == 'grays':
    Image.frombytes('RGB', (16, 8), bytes((x * 16) for y in range(8) for x in range(16) for c in range(3))).save(path, 'PNG')
)";

// Exits 0 when both files hold the same pixels, alpha included.
inline constexpr const char* kSamePixels = R"(
import sys
from PIL import Image
a, b = (Image.open(p).convert('RGBA') for p in sys.argv[1:3])
assert a.size == b.size, (a.size, b.size)
diff = [(i, p, q) for i, (p, q) in enumerate(zip(a.getdata(), b.getdata())) if p != q]
assert not diff, diff[:4]
)";

// A point of a picture and the colour PIL should find there.
struct PixelColour {
    int x, y, red, green, blue;
};

// pngcheck accepts the PNG, and PIL finds its size and the colours at the points.
inline void expectPngPixels(const std::filesystem::path& png, int width, int height,
                            std::initializer_list<PixelColour> pixels) {
    const auto checked = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    std::vector<std::string> words = {testing_support::hostPath(png), std::to_string(width), std::to_string(height)};
    for (const PixelColour& p : pixels)
        for (const int value : {p.x, p.y, p.red, p.green, p.blue}) words.push_back(std::to_string(value));
    const auto colours = testing_support::runPython(R"(
import sys
from PIL import Image
rgb = Image.open(sys.argv[1]).convert('RGB')
size = (int(sys.argv[2]), int(sys.argv[3]))
assert rgb.size == size, rgb.size
values = [int(v) for v in sys.argv[4:]]
for i in range(0, len(values), 5):
    x, y, want = values[i], values[i + 1], tuple(values[i + 2:i + 5])
    assert rgb.getpixel((x, y)) == want, (x, y, rgb.getpixel((x, y)), want)
)",
                                                    words);
    EXPECT_EQ(colours.exitCode, 0) << colours.output;
}

class ImageAssets : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        ASSERT_EQ(KIV_NT_NMT::StartKIVClient(acquire()), 1);
    }
    void stopClients() override {
        images_.clear();
        KIV_NT_NMT::StopKIVClient();
        SettingsTest::stopClients();
    }

    std::filesystem::path picture(const std::wstring& name, const char* kind) {
        const auto path = folder_ / name;
        const auto made = testing_support::runPython(kPictureWriter, {testing_support::hostPath(path), kind});
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return path;
    }
    const CROVImage& load(const std::filesystem::path& path) {
        images_.emplace_back(KIVHost_NewImageFromFile(path.c_str()), true);
        EXPECT_FALSE(images_.back().empty());
        return images_.back();
    }
    // A width by height image of the family without alpha at the bits per
    // pixel, its bytes written by fill; the test keeps it.
    template <class Fill>
    const CROVImage& filled(KIVInt32 family, std::int32_t bitsPerPixel, std::int32_t width,
                            std::int32_t height, Fill fill) {
        KIVContainer space = nullptr;
        kivhost_testing::hostProcedure<ROVNewColorSpaceBaseProcV5>(
            "ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(&space, family, 0);
        images_.emplace_back(kivhost_testing::newFilledImage(space, bitsPerPixel, width, height, fill), true);
        kivhost_testing::hostProcedure<KIVReleaseContainerProc>("KIVContainerInterface",
                                                                "KIVReleaseContainerProc")(space);
        return images_.back();
    }
    // A 1-bit gray image, 16 by 8, white on its right half.
    const CROVImage& bilevel() {
        return filled(kROVFamilyGray, 1, 16, 8, [](std::int32_t x, std::int32_t, std::uint8_t* out) {
            if (x >= 8) *out |= std::uint8_t(0x80 >> (x % 8));
        });
    }

    struct Written {
        bool answer = false;
        std::wstring name, path;
        std::int32_t format = -1, status = -1;
    };
    static Written write(vividoc::AssetManager& manager, const CROVImage& image, const UIDRef& item = {},
                         const CROVColorSpace& itemColorSpace = {}) {
        Written out;
        TSString name, path;
        out.answer = manager.WriteImage(TSString(L"image"), image, name, path, item, itemColorSpace,
                                        out.format, out.status);
        out.name.assign(name.GrabTString(), name.UnitLength());
        out.path.assign(path.GrabTString(), path.UnitLength());
        return out;
    }
    GraphicsSmartPtr<vividoc::AssetManager> manager(std::int32_t rasterFormat = vividoc::kAssetAutomatic) {
        BVFile document;
        document.SetTString((folder_ / L"doc.xml").c_str());
        vividoc::AssetOptions options;
        options.rasterFormat = rasterFormat;
        return vividoc::NewDirectoryAssetManager(document, TSString(L"LIBRARY"), options);
    }

    testing_support::TempDir folder_;
    std::deque<CROVImage> images_;  // references stay good as it grows
};

}  // namespace vividoc_testing
