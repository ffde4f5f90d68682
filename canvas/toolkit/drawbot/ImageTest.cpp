/*
 * Tests image decoding, images over raw pixels, the memory stream and the image cache. Decoded
 * pixels are brought into one packed RGBA form by rgbaOf and compared with what PIL reads from the
 * same bytes on disk. Damaged input must end in an image or in one recorded report, and a loop of
 * loads watches the memory of the process. The cache test uses a second supplier class to show
 * what separates its entries.
 */
#include "IMemoryStream.h"
#include "OSImageInterface.h"
#include "canvas_drawbot/DrawbotImageResourceCache.h"
#include "canvas_drawbot/Handles.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <cstring>
#include <random>
#include <sstream>

namespace {

using namespace zelui::drawbot;

// The resource name is fixed and the type selects the PNG or the JPG fixture. The bytes come back
// as a string, which the tests can cut, alter and write to a file.
std::string moduleResource(const wchar_t* type) {
    drawbot_testing::ModuleResources resources;
    std::vector<std::uint8_t> bytes;
    resources.LoadResourceData(L"QUADRANTS", type, bytes);
    return {bytes.begin(), bytes.end()};
}

// Our decoding as non-premultiplied RGBA, packed as PIL prints it.
std::vector<std::uint32_t> rgbaOf(ImageInterface& image) {
    // The cast to a reference throws std::bad_cast if the image is of another kind.
    auto* bitmap = dynamic_cast<OSImageInterface&>(image).bitmap();
    const UINT width = image.GetWidth(), height = image.GetHeight();
    std::vector<std::uint32_t> pixels;
    Gdiplus::GpRect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    // Asking for 32bppARGB makes GDI+ convert whatever format the bitmap has. If the lock fails,
    // the result is an empty vector.
    if (gdip::GdipBitmapLockBits(bitmap, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
        Gdiplus::Ok)
        return pixels;
    for (UINT y = 0; y < height; ++y) {
        // Stride counts bytes, so the step to row y is made on a BYTE pointer before it is read as
        // 32-bit pixels.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        for (UINT x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            // Rotating left by eight moves alpha from the top byte to the bottom: 0xFF112233
            // becomes 0x112233FF.
            pixels.push_back((argb << 8) | (argb >> 24));
        }
    }
    // The row pointers are valid only while the bitmap is locked, so the unlock comes after the
    // last read.
    gdip::GdipBitmapUnlockBits(bitmap, &data);
    return pixels;
}

// Python prints one decimal number per pixel, row by row with red in the top byte, which is the
// order and packing of rgbaOf. The two vectors can therefore be compared directly.
std::vector<std::uint32_t> pilRgba(const std::filesystem::path& file) {
    const auto pil = testing_support::runPython(R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGBA")
print(" ".join("%d" % ((r << 24) | (g << 16) | (b << 8) | a) for r, g, b, a in image.getdata()))
)",
                                                {testing_support::hostPath(file)});
    std::vector<std::uint32_t> pixels;
    std::istringstream in(pil.output);
    for (std::uint32_t pixel; in >> pixel;) pixels.push_back(pixel);
    return pixels;
}

// The steps share one stream position, so their order matters: each read starts where the seek or
// read before it left off.
TEST(MemoryStream, EntriesAnswerTheirResults) {
    std::vector<std::uint8_t> bytes(100);
    // Each byte holds its own index, so a value read also tells the position it came from.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    IMemoryStream stream(bytes.data(), bytes.size());
    IStream* asStream = &stream;
    void* found = nullptr;
    EXPECT_EQ(asStream->QueryInterface(IID_ISequentialStream, &found), S_OK);
    EXPECT_EQ(found, asStream);
    EXPECT_EQ(asStream->QueryInterface(IID_IUnknown, &found), S_OK);
    EXPECT_EQ(asStream->QueryInterface(IID_IPersist, &found), E_NOINTERFACE);
    EXPECT_EQ(asStream->AddRef(), 1u);
    EXPECT_EQ(asStream->Release(), 1u);

    ULARGE_INTEGER position{};
    LARGE_INTEGER offset{};
    // Four bytes before the end of 100 is position 96. The read of 10 then delivers bytes 96 to
    // 99, and the last of them lands in buffer[3].
    offset.QuadPart = -4;
    EXPECT_EQ(asStream->Seek(offset, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 96u);
    std::uint8_t buffer[10] = {};
    // A start value that no read here would return shows that the count is really written.
    ULONG read = 99;
    EXPECT_EQ(asStream->Read(buffer, 10, &read), S_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(buffer[3], 99);
    EXPECT_EQ(asStream->Read(buffer, 10, &read), S_FALSE) << "at the end";
    EXPECT_EQ(read, 0u);

    offset.QuadPart = 1000;
    EXPECT_EQ(asStream->Seek(offset, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(asStream->Read(buffer, 10, &read), S_FALSE) << "past the end";
    // From 1000, a move of -2000 gives -1000, which as an unsigned number is 2^64 - 1000 and so
    // beyond the size.
    offset.QuadPart = -2000;
    EXPECT_EQ(asStream->Seek(offset, STREAM_SEEK_CUR, nullptr), S_OK);
    EXPECT_EQ(asStream->Read(buffer, 10, &read), S_FALSE) << "below the start wraps far past the end";
    offset.QuadPart = 5;
    // The three defined origins are 0, 1 and 2. The offset of 5 must have no effect, and the
    // position is still the wrapped one.
    EXPECT_EQ(asStream->Seek(offset, 7, &position), S_OK);
    EXPECT_EQ(position.QuadPart, static_cast<ULONGLONG>(-1000)) << "an unknown origin leaves the position";
    offset.QuadPart = 10;
    asStream->Seek(offset, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(asStream->Read(buffer, 0, &read), S_FALSE) << "zero bytes";
    EXPECT_EQ(asStream->Read(nullptr, 4, &read), E_POINTER);
    // The count pointer is optional. This read also proves that neither of the two calls before it
    // moved the position from 10.
    EXPECT_EQ(asStream->Read(buffer, 1, nullptr), S_OK);
    EXPECT_EQ(buffer[0], 10) << "a zero-byte read left the position";

    IMemoryStream empty(nullptr, 0);
    // A stream without bytes answers an error, unlike one that was read to its end, which answers
    // S_FALSE.
    EXPECT_EQ(empty.Read(buffer, 1, &read), E_UNEXPECTED);

    STATSTG stat;
    // Filling the structure with a pattern first shows that the zeros checked below were written
    // by Stat.
    std::memset(&stat, 0xCD, sizeof stat);
    EXPECT_EQ(asStream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 100u);
    EXPECT_EQ(stat.pwcsName, nullptr);
    EXPECT_EQ(stat.type, 0u);

    ULARGE_INTEGER size{};
    IStream* clone = nullptr;
    EXPECT_EQ(asStream->Write(buffer, 1, nullptr), E_NOTIMPL);
    EXPECT_EQ(asStream->SetSize(size), E_NOTIMPL);
    EXPECT_EQ(asStream->CopyTo(nullptr, size, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(asStream->Commit(0), E_NOTIMPL);
    EXPECT_EQ(asStream->Revert(), E_NOTIMPL);
    EXPECT_EQ(asStream->LockRegion(size, size, 0), E_NOTIMPL);
    EXPECT_EQ(asStream->UnlockRegion(size, size, 0), E_NOTIMPL);
    EXPECT_EQ(asStream->Clone(&clone), E_NOTIMPL);
}

// The supplier is destroyed before the recorder and the GDI+ session, because members go in
// reverse order of declaration.
class Images : public testing::Test {
protected:
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    testing_support::TempDir dir{L"images"};
};

TEST_F(Images, PngFilesDecodeAsPilDecodesThem) {
    // Sorting before taking the first six makes the choice of icons the same for an unchanged
    // theme.
    const auto listing =
        testing_support::runHostTool("find /usr/share/icons/Adwaita/16x16 /usr/share/icons/Adwaita/48x48 "
                                     "-name '*.png' | sort | head -n 6");
    std::istringstream names(listing.output);
    int compared = 0;
    for (std::string name; std::getline(names, name);) {
        // Wine by default maps drive Z: to the root of the host's file system, so the host path
        // from find can be opened here.
        const std::filesystem::path file = L"Z:" + std::filesystem::path(name).wstring();
        const std::string bytes = testing_support::readFileBytes(file);
        FileImageP image(*supplier, ImageFileFormat::PNG, bytes.data(),
                         static_cast<std::uint32_t>(bytes.size()));
        // PNG is lossless, so the pixels must be equal and no tolerance is needed.
        EXPECT_EQ(rgbaOf(*image), pilRgba(file)) << name;
        ++compared;
    }
    // Without this check an empty listing would let the loop pass without having compared
    // anything.
    EXPECT_GT(compared, 0) << "no PNG of the icon theme found: " << listing.output;
    const std::string ours = moduleResource(L"PNG");
    // PIL reads from a file, so the embedded fixture is written out first; both decoders then get
    // the same bytes.
    testing_support::writeFileBytes(dir / L"quadrants.png", ours);
    FileImageP image(*supplier, ImageFileFormat::PNG, ours.data(), static_cast<std::uint32_t>(ours.size()));
    EXPECT_EQ(image->GetWidth(), 16u);
    EXPECT_EQ(image->GetHeight(), 12u);
    EXPECT_EQ(rgbaOf(*image), pilRgba(dir / L"quadrants.png"));
}

TEST_F(Images, JpegFromCjpegDecodesCloseToPil) {
    const auto jpeg = dir / L"made.jpg";
    // The picture is a smooth ramp: red reaches 39 * 6 = 234 and green 29 * 8 = 232, so neither
    // wraps at 256. Smooth content keeps JPEG losses small.
    const auto made = testing_support::runPython(R"(
import subprocess, sys
w, h = 40, 30
rows = bytes(v for y in range(h) for x in range(w) for v in ((x * 6) % 256, (y * 8) % 256, 128))
ppm = b"P6\n%d %d\n255\n" % (w, h) + rows
open(sys.argv[1], "wb").write(subprocess.run(["cjpeg", "-quality", "90"], input=ppm, capture_output=True, check=True).stdout)
)",
                                                 {testing_support::hostPath(jpeg)});
    // Without the file nothing below could be compared, so the test stops here and shows Python's
    // output.
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string bytes = testing_support::readFileBytes(jpeg);
    FileImageP image(*supplier, ImageFileFormat::JPEG, bytes.data(),
                     static_cast<std::uint32_t>(bytes.size()));
    const auto ours = rgbaOf(*image);
    const auto theirs = pilRgba(jpeg);
    // The loop below indexes both vectors by the length of ours, so a difference in size must stop
    // the test first.
    ASSERT_EQ(ours.size(), theirs.size());
    ASSERT_EQ(ours.size(), 40u * 30u);
    int worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst =
                std::max(worst, std::abs(int((ours[i] >> shift) & 0xFF) - int((theirs[i] >> shift) & 0xFF)));
    // The largest difference over every channel of every pixel, alpha included. JPEG decoders may
    // round differently, so a few steps are allowed where the PNG test wants equality.
    EXPECT_LE(worst, 6);
}

TEST_F(Images, UndecodableBytesAreReported) {
    const std::string junk = "not an image at all";
    // The pairs spell out their types because both entries of the list need the same one, which
    // nullptr and 0 would not give. Junk and no data at all must lead to the same single report.
    for (const auto& [data, size] :
         {std::pair<const void*, std::uint32_t>{junk.data(), std::uint32_t(junk.size())},
          std::pair<const void*, std::uint32_t>{nullptr, 0}}) {
        errors->reports.clear();
        EXPECT_THROW(FileImageP(*supplier, ImageFileFormat::PNG, data, size), int);
        ASSERT_EQ(errors->reports.size(), 1u);
        EXPECT_EQ(errors->reports[0].code, 28);
        EXPECT_EQ(errors->reports[0].messageKey,
                  "$$$/zel/drawbot/Error/OSSupplier/UnableToReadImageFile=Unable to read image file.");
    }
}

TEST_F(Images, PixelImagesShareTheCallersPixels) {
    // Declared before the image and therefore destroyed after it, so the pixel memory outlives the
    // image made from it.
    std::vector<std::uint32_t> pixels(3 * 2, 0xFF00FF00);
    // The stride of 12 is 3 pixels of 4 bytes. The pixel read below, (2, 1), is the last of the
    // six, so a wrong stride or height would show there.
    ImageP image(supplier->MakeImageFromPixels(3, 2, 12, PixelFormat::ARGB32, pixels.data()));
    EXPECT_EQ(image->GetWidth(), 3u);
    EXPECT_EQ(drawbot_testing::pixelAt(dynamic_cast<OSImageInterface&>(*image).bitmap(), 2, 1), 0xFF00FF00u);
    // The unknown format gives the pixel format's code, 22, while a width of zero with a valid
    // format gives 29. Reports pile up in this test, hence back().
    EXPECT_THROW(supplier->MakeImageFromPixels(3, 2, 12, static_cast<PixelFormat>(5), pixels.data()), int);
    EXPECT_EQ(errors->reports.back().code, 22);
    EXPECT_THROW(supplier->MakeImageFromPixels(0, 2, 12, PixelFormat::ARGB32, pixels.data()), int);
    EXPECT_EQ(errors->reports.back().code, 29);
}

// PagefileUsage is the memory committed by the process, so pages that were merely swapped out
// still count.
SIZE_T privateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// Truncated and bit-flipped copies of both fixtures each end with an image or the
// read error.
TEST_F(Images, DamagedImagesEndWithAnImageOrTheReadError) {
    const std::string originals[] = {moduleResource(L"PNG"), moduleResource(L"JPG")};
    // The fixed seed repeats the same damage in each run, so a failing round can be reproduced.
    std::mt19937 random(38);
    int decoded = 0, refused = 0;
    const int kRounds = testing_support::testDepth(600, 30000);
    for (int round = 0; round < kRounds; ++round) {
        // The remainder by 2 picks the format and the remainder by 3 the damage, so both formats
        // meet both kinds: round 0 cuts the PNG, round 3 cuts the JPG, rounds 1 and 2 flip bits.
        std::string bytes = originals[round % 2];
        if (round % 3 == 0) {
            // The new length runs from 0 to one less than the old, so at least one byte is lost
            // and the data may become empty.
            bytes.resize(random() % bytes.size());
        } else {
            // One to four single bits are flipped. Two flips may hit the same bit and cancel each
            // other, so an unchanged copy is possible.
            for (int flips = 1 + random() % 4; flips > 0; --flips)
                bytes[random() % bytes.size()] ^= char(1 << (random() % 8));
        }
        errors->reports.clear();
        try {
            // The format has to follow the same parity as the choice of the original above.
            FileImageP image(*supplier, round % 2 ? ImageFileFormat::JPEG : ImageFileFormat::PNG,
                             bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            (void)image->GetWidth();
            ++decoded;
        } catch (int) {
            // The list is cleared in each round, so a refusal must have made exactly one report.
            ASSERT_EQ(errors->reports.size(), 1u);
            EXPECT_EQ(errors->reports[0].code, 28);
            ++refused;
        }
    }
    // Both outcomes have to occur, or the damage would exercise just one of the two paths.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

// Images made and released, and bytes refused, leave the process no larger: a bitmap
// that outlived its image, or a stream that outlived a refusal, would grow it. (The
// damaged copies above are left out: Wine's own PNG decoder keeps memory behind for
// some of them.)
TEST_F(Images, ImagesGiveBackWhatTheyTook) {
    // A whole PNG, a whole JPG, the first 40 bytes of the PNG and plain text are used in turn.
    // Each is announced as PNG, the JPG too.
    const std::string inputs[] = {moduleResource(L"PNG"), moduleResource(L"JPG"),
                                  moduleResource(L"PNG").substr(0, 40), std::string(100, 'x')};
    const auto run = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            const std::string& bytes = inputs[round % 4];
            try {
                FileImageP image(*supplier, ImageFileFormat::PNG, bytes.data(),
                                 static_cast<std::uint32_t>(bytes.size()));
            } catch (int) {}
        }
    };
    // The first 400 rounds let one-time allocations happen before the baseline is taken, so that
    // the 4000 after it show what is kept per round.
    run(400);
    const SIZE_T baseline = privateBytes();
    run(4000);
    const SIZE_T growth = privateBytes() - baseline;
    // 512 KiB over 4000 rounds is about 131 bytes a round, so even a small block left behind each
    // time would exceed the limit.
    EXPECT_LT(growth, SIZE_T(512) << 10) << "private bytes grew by " << growth;
}

// A supplier whose class differs from the real one, which is what the cache test needs. It
// forwards MakeImageFromData; the other makers answer null and the support queries false.
class OtherSupplierKind : public SupplierInterface {
public:
    explicit OtherSupplierKind(SupplierInterface& real) : real_(real) {}
    SurfaceInterface* MakeLayerSurface(SurfaceInterface*, bool, const RectT<long>*) override {
        return nullptr;
    }
    SurfaceInterface* MakeBitmapSurface(long, long) override { return nullptr; }
    SurfaceInterface* MakeBufferSurface(long, long, long, PixelFormat, void*) override { return nullptr; }
    PenInterface* MakePen(const ColorRGBA&, float) override { return nullptr; }
    BrushInterface* MakeSolidBrush(const ColorRGBA&) override { return nullptr; }
    bool SupportsLinearShader() override { return false; }
    LinearShaderInterface* MakeLinearShader(const PointT<float>&, const PointT<float>&, const ColorRGBA*,
                                            const float*, std::int32_t) override {
        return nullptr;
    }
    bool SupportsRadialShader() override { return false; }
    RadialShaderInterface* MakeRadialShader(const PointT<float>&, const PointT<float>&, const ColorRGBA&,
                                            const ColorRGBA&) override {
        return nullptr;
    }
    bool SupportsFonts() override { return false; }
    FontInterface* MakeFont(const wchar_t*, const wchar_t*, float) override { return nullptr; }
    ImageInterface* MakeImageFromData(ImageFileFormat format, const void* data,
                                      std::uint32_t count) override {
        // The image comes from the real supplier, so a separate cache entry for it can only be due
        // to the class of the supplier that was asked.
        return real_.MakeImageFromData(format, data, count);
    }
    ImageInterface* MakeImageFromPixels(long, long, long, PixelFormat, void*) override { return nullptr; }
    PathInterface* MakePath() override { return nullptr; }
    SurfaceInterface* MakeWindowSurface(HDC, HRGN) override { return nullptr; }

private:
    // Not owned: the real supplier must outlive this object.
    SupplierInterface& real_;
};

// Follows the number of resource loads and of cache entries through hits, misses and failures. The
// counts build on each other, so a request added in the middle changes the numbers expected after
// it.
TEST_F(Images, CacheSharesBySupplierKindNameAndFormat) {
    DrawbotImageResourceCache cache;
    drawbot_testing::ModuleResources resources;
    zelui::utility::SharedPImpl<SupplierInterface> second = drawbot_testing::makeSupplier();
    OtherSupplierKind other(*supplier);

    const ImageP png = cache.GetResourceImage("QUADRANTS", resources, *supplier, ImageFileFormat::PNG);
    EXPECT_EQ(png->GetWidth(), 16u);
    EXPECT_EQ(cache.GetResourceImage("QUADRANTS", resources, *supplier, ImageFileFormat::PNG).Get(),
              png.Get());
    EXPECT_EQ(cache.GetResourceImage("QUADRANTS", resources, *second, ImageFileFormat::PNG).Get(), png.Get())
        << "suppliers of one class share";
    // Three requests so far, but only the first had to load the resource.
    EXPECT_EQ(resources.loads, 1);
    const ImageP jpeg = cache.GetResourceImage("QUADRANTS", resources, *supplier, ImageFileFormat::JPEG);
    EXPECT_NE(jpeg.Get(), png.Get());
    const ImageP foreign = cache.GetResourceImage("QUADRANTS", resources, other, ImageFileFormat::PNG);
    EXPECT_NE(foreign.Get(), png.Get()) << "a supplier of another class gets its own";
    // The JPEG and the foreign supplier each caused one more load, and each added an entry.
    EXPECT_EQ(resources.loads, 3);
    EXPECT_EQ(cache.size(), 3u);
    // The other reference is the handle png itself; the temporary handles compared above are gone
    // by now.
    EXPECT_EQ(png->refCount(), 2) << "the cache keeps one reference";

    // Without data GetImage is a pure lookup: an unknown name gives an empty handle and adds no
    // entry.
    EXPECT_FALSE(cache.GetImage(*supplier, nullptr, 0, "unknown", ImageFileFormat::PNG));
    EXPECT_EQ(cache.size(), 3u);
    const std::string bytes = moduleResource(L"PNG");
    const ImageP made =
        cache.GetImage(*supplier, bytes.data(), std::uint32_t(bytes.size()), "made", ImageFileFormat::PNG);
    // The same call with null data succeeds for a name stored before and answers the stored image.
    EXPECT_EQ(cache.GetImage(*supplier, nullptr, 0, "made", ImageFileFormat::PNG).Get(), made.Get());

    EXPECT_THROW(cache.GetResourceImage("MISSING", resources, *supplier, ImageFileFormat::PNG), int);
    EXPECT_EQ(errors->reports.back().code, 28);
    // The three resource images and the one named made add up to four.
    EXPECT_EQ(cache.size(), 4u) << "nothing is cached for a failure";
}

}  // namespace
