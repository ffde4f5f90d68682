// The image objects a movie provider writes posters through, the file
// stream modes and temporary files it uses, and the location it is given.
#include "lintel/ImageObjects.h"

#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/FileUtils.h"
#include "lintel/IMediaAccessProvider.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "support/FileBytes.h"
#include "support/JpegCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

namespace {

using harness::HostSession;

// Wide text goes straight through, as a path's c_str() is wide on Windows.
BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

// Top left, top right, bottom left, bottom right, each as R, G, B. The order is that of
// quadrantOf(), and expectQuadrantJpeg() repeats the same colours as hex text, so the two lists
// have to change together.
constexpr std::array<std::array<std::uint8_t, 3>, 4> kQuadrants = {
    {{0xE0, 0x20, 0x20}, {0x20, 0xC0, 0x20}, {0x20, 0x20, 0xE0}, {0xF0, 0xF0, 0x20}}};

// With an odd side the middle column or row goes to the right or lower half: 57 by 41 splits at x
// = 28 and y = 20, so (28, 19) is quadrant 1 and (27, 20) is quadrant 2.
int quadrantOf(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
}

// A picture as a 32-bit pixel map holds it: pad, red, green, blue, rows
// padded and the pixel-map flag in the stored row bytes.
struct DirectPicture {
    std::int32_t width, height;
    std::int16_t rowBytes;
    std::vector<std::uint8_t> pixels;

    // Rows get 8 bytes more than the pixels need: 40 wide gives 168 bytes, of which 160 are
    // pixels. The 0x55 fill stays in that padding, so a reader that steps by width * 4 instead of
    // by the row bytes picks up wrong colours.
    DirectPicture(std::int32_t w, std::int32_t h) : width(w), height(h), rowBytes(std::int16_t(w * 4 + 8)) {
        pixels.assign(std::size_t(rowBytes) * std::size_t(h), 0x55);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                std::uint8_t* pixel = &pixels[std::size_t(y) * std::size_t(rowBytes) + std::size_t(x) * 4];
                pixel[0] = 0;
                std::copy_n(kQuadrants[quadrantOf(x, y, w, h)].data(), 3, pixel + 1);
            }
    }
    // The result points into `pixels`, so this object has to outlive every use of the PictureInfo.
    PictureInfo info() {
        PictureInfo picture{};
        picture.componentCount = 3;
        picture.bitsPerComponent = 8;
        // The flag takes the top bit, which makes the stored value negative: 168 becomes 0x80A8.
        // The real row length must therefore stay below 0x8000.
        picture.rowBytes = std::int16_t(rowBytes | 0x8000);
        picture.bitsPerPixel = 32;
        picture.verticalResolution = picture.horizontalResolution = 72 << 16;
        picture.height = height;
        picture.width = width;
        picture.baseAddress = pixels.data();
        return picture;
    }
};

// Size and resolution come from the picture, but the component count is the caller's, so that one
// picture can describe both ends of a conversion. An empty palette sets no palette tag at all,
// which is how the tests ask for indexed samples without one.
InterfacePtr<IImageAttributes> attributes(const PictureInfo& picture, std::int32_t components,
                                          const std::vector<std::uint8_t>& palette = {}) {
    InterfacePtr<IImageAttributes> made(CreateObject<IImageAttributes>(kImageAttributesBoss));
    if (!palette.empty())
        made->SetAttribute(kPaletteTag, palette.data(), static_cast<std::uint32_t>(palette.size()));
    made->SetInt32(kColorSpaceTag, kRGBColorSpace);
    made->SetInt32(kComponentCountTag, components);
    made->SetInt32(kBitsPerComponentTag, 8);
    made->SetInt32(kImageWidthTag, picture.width);
    made->SetInt32(kImageHeightTag, picture.height);
    made->SetInt32(kInterleavedTag, 1);
    made->SetInt32(kHorizontalResolutionTag, picture.horizontalResolution);
    made->SetInt32(kVerticalResolutionTag, picture.verticalResolution);
    return made;
}

// The chain a provider builds: attributes, converter, pixel source, writer.
bool writeJpeg(const PictureInfo& picture, ITSStream* stream, const std::vector<std::uint8_t>& palette = {}) {
    auto source = attributes(picture, picture.componentCount, palette);
    // The converter's destination and the writer share this one object, so what the converter
    // produces and what the writer expects cannot drift apart.
    auto destination = attributes(picture, 4);
    InterfacePtr<IImageConverter> converter(CreateObject<IImageConverter>(kImageConverterBoss));
    converter->SetSourceAttributes(source.get());
    converter->SetDestinationAttributes(destination.get());
    InterfacePtr<IPixelSource> pixels(CreateObject<IPixelSource>(kPixelSourceBoss));
    InterfacePtr<IPictureInput> input(pixels, UseDefaultIID());
    // The picture is set through a second interface of the same object. It has to be in place
    // before the converter is asked for its image.
    if (!input->SetPicture(&picture)) return false;
    converter->SetPixelSource(pixels.get());
    InterfacePtr<IPixelSource> converted(converter->GetConvertedImage());
    if (!converted) return false;
    InterfacePtr<IImageWriter> writer(CreateObject<IImageWriter>(kImageWriterBoss));
    // A stream the writer does not accept ends the attempt here, before options or attributes are
    // given. The stream itself is left open for the caller.
    if (!writer->Open(stream)) return false;
    writer->SetOption(kImageWriterFormatOption, kJPEGImageFormat);
    writer->SetAttributes(destination.get());
    // The outcome is kept before Close(), so the writer is closed after a failed write too.
    const bool written = writer->WriteImage(converted.get()) == kTrue;
    writer->Close();
    return written;
}

// djpeg decodes the file, and PIL finds its size and the colour of each quadrant.
void expectQuadrantJpeg(const std::filesystem::path& path, std::int32_t width, std::int32_t height) {
    const auto checked = testing_support::checkJpegQuadrants(path, width, height,
                                                             {"E02020", "20C020", "2020E0", "F0F020"}, 12);
    // The checker's output becomes the failure message, which tells a wrong size from a wrong
    // colour.
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// Gives each test a running host session and an empty folder. The destructor's body runs before
// the members go, so the session is stopped, and must report no error, while the folder still
// exists. Interface pointers local to a test body have been released by then.
class ImageObjects : public ::testing::Test {
protected:
    ~ImageObjects() override { EXPECT_EQ(session_.Stop(), ""); }
    HostSession session_{{}};
    testing_support::TempDir folder_;
};

TEST_F(ImageObjects, DirectAndIndexedPicturesBecomeJpegsOfTheirSizeAndColours) {
    struct Case {
        const char* name;
        std::int32_t width, height;
        bool indexed;
    };
    // The odd size gives unequal halves in both directions. The indexed case takes the palette
    // route, with one byte a pixel and no row padding.
    const Case cases[] = {
        {"direct", 40, 30, false}, {"direct, odd size", 57, 41, false}, {"indexed", 32, 24, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirectPicture direct(c.width, c.height);
        PictureInfo picture = direct.info();
        // Both stay empty for direct pictures, which makes attributes() leave out the palette.
        // They are declared outside the branch because the picture points into `indexes` until the
        // file is written.
        std::vector<std::uint8_t> indexes, palette;
        if (c.indexed) {
            // Entries 0..3 hold the quadrant colours; 8-bit rows of one entry per pixel.
            for (const auto& colour : kQuadrants) palette.insert(palette.end(), colour.begin(), colour.end());
            indexes.resize(std::size_t(c.width) * std::size_t(c.height));
            for (std::int32_t y = 0; y < c.height; ++y)
                for (std::int32_t x = 0; x < c.width; ++x)
                    indexes[std::size_t(y) * std::size_t(c.width) + std::size_t(x)] =
                        std::uint8_t(quadrantOf(x, y, c.width, c.height));
            // These four fields turn the direct picture into an indexed one of the same size. A
            // width of 32 is stored as 0x8020, again with the flag in the top bit.
            picture.componentCount = 1;
            picture.bitsPerPixel = 8;
            picture.rowBytes = std::int16_t(c.width | 0x8000);
            picture.baseAddress = indexes.data();
        }
        const auto path = folder_.path() / (std::string(c.name) + ".jpg");
        {
            // The inner scope closes and releases the stream before the checker opens the file, so
            // that the checker sees the whole file.
            InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(
                fileAt(path), kStreamOpenWrite | kStreamOpenTruncate, 0x3F3F3F3F, 0x3F3F3F3F));
            ASSERT_TRUE(stream);
            ASSERT_TRUE(writeJpeg(picture, stream.get(), palette));
            stream->Close();
        }
        expectQuadrantJpeg(path, c.width, c.height);
    }
}

TEST_F(ImageObjects, TheWriterRefusesWhatItCannotWriteAndWritesNothing) {
    DirectPicture direct(8, 8);
    CVirtualXferBytes memory;
    // Three streams that cannot be written: one made for reading, none at all, and one already in
    // the bad state. `memory` backs both real streams, so its size of 0 shows that not even a
    // header was written.
    InterfacePtr<ITSStream> reading(StreamUtil::CreateMemoryStreamRead(&memory));
    EXPECT_FALSE(writeJpeg(direct.info(), reading.get()));
    EXPECT_FALSE(writeJpeg(direct.info(), nullptr));

    InterfacePtr<ITSStream> writing(StreamUtil::CreateMemoryStreamWrite(&memory));
    writing->SetState(kStreamBad);
    EXPECT_FALSE(writeJpeg(direct.info(), writing.get()));
    EXPECT_EQ(memory.Size(), 0u);

    // A picture that disagrees with the writer's attributes.
    InterfacePtr<ITSStream> good(StreamUtil::CreateMemoryStreamWrite(&memory));
    InterfacePtr<IImageWriter> writer(CreateObject<IImageWriter>(kImageWriterBoss));
    // Opening has to succeed here, so that the refusal below comes from WriteImage() and not from
    // the stream.
    ASSERT_TRUE(writer->Open(good.get()));
    PictureInfo other = direct.info();
    // The attributes now say 9 pixels wide, while the pixel source is set over the picture that is
    // 8 wide.
    other.width = 9;
    auto wrongSize = attributes(other, 4);
    writer->SetAttributes(wrongSize.get());
    InterfacePtr<IPixelSource> pixels(CreateObject<IPixelSource>(kPixelSourceBoss));
    const PictureInfo picture = direct.info();
    InterfacePtr<IPictureInput>(pixels, UseDefaultIID())->SetPicture(&picture);
    EXPECT_FALSE(writer->WriteImage(pixels.get()));
    EXPECT_FALSE(writer->SetOption(kImageWriterFormatOption, 7));
    EXPECT_EQ(memory.Size(), 0u);
}

TEST_F(ImageObjects, PixelSourcesAndConvertersRefuseLayoutsTheyCannotRead) {
    DirectPicture direct(6, 4);
    // Each refused picture is the good 6 by 4 one with one thing changed, so a refusal points to
    // that change.
    const auto changed = [&](auto change) {
        PictureInfo picture = direct.info();
        change(picture);
        return picture;
    };
    // The last entry has rows of 20 bytes where 6 pixels of 4 bytes need 24. The 100000 by 100000
    // one asks for ten thousand million pixels, more than 32 bits can count.
    const PictureInfo refused[] = {
        changed([](PictureInfo& p) { p.baseAddress = nullptr; }),
        changed([](PictureInfo& p) { p.width = 0; }),
        changed([](PictureInfo& p) { p.height = -3; }),
        changed([](PictureInfo& p) { p.width = p.height = 100000; }),
        changed([](PictureInfo& p) { p.bitsPerPixel = 16; }),
        changed([](PictureInfo& p) { p.rowBytes = std::int16_t(0x8000 | 20); }),
    };
    for (const PictureInfo& picture : refused) {
        InterfacePtr<IPixelSource> pixels(CreateObject<IPixelSource>(kPixelSourceBoss));
        EXPECT_FALSE(InterfacePtr<IPictureInput>(pixels, UseDefaultIID())->SetPicture(&picture));
        std::uint8_t row[64];
        // A refused picture must not be half accepted: the source has to go on refusing rows after
        // SetPicture() has failed.
        EXPECT_FALSE(pixels->ReadRow(0, row, sizeof row));
    }
    InterfacePtr<IPixelSource> pixels(CreateObject<IPixelSource>(kPixelSourceBoss));
    const PictureInfo picture = direct.info();
    ASSERT_TRUE(InterfacePtr<IPictureInput>(pixels, UseDefaultIID())->SetPicture(&picture));
    // Exactly one row as the source hands it out: 6 pixels of 3 bytes, without the pad byte of the
    // stored picture.
    std::uint8_t row[18];
    // With a height of 4, row 3 is the last and row 4 is past the end. A buffer of 17 bytes is
    // refused even for a valid row, not filled in part.
    EXPECT_TRUE(pixels->ReadRow(3, row, sizeof row));
    EXPECT_FALSE(pixels->ReadRow(4, row, sizeof row));
    EXPECT_FALSE(pixels->ReadRow(0, row, sizeof row - 1));

    // Source and destination of different sizes, and indexed samples without a palette.
    InterfacePtr<IImageConverter> converter(CreateObject<IImageConverter>(kImageConverterBoss));
    converter->SetSourceAttributes(attributes(picture, 3).get());
    // Height 5 against the source's 4: the converter is expected to refuse this, not to scale.
    converter->SetDestinationAttributes(attributes(changed([](PictureInfo& p) { p.height = 5; }), 4).get());
    converter->SetPixelSource(pixels.get());
    EXPECT_FALSE(InterfacePtr<IPixelSource>(converter->GetConvertedImage()));
    // The sizes agree again from here on, so what is left to refuse is the single component that
    // comes without a palette.
    converter->SetSourceAttributes(attributes(picture, 1).get());
    converter->SetDestinationAttributes(attributes(picture, 4).get());
    EXPECT_FALSE(InterfacePtr<IPixelSource>(converter->GetConvertedImage()));

    InterfacePtr<IImageAttributes> tags(CreateObject<IImageAttributes>(kImageAttributesBoss));
    EXPECT_FALSE(tags->SetInt32(0x63, 1));
    EXPECT_FALSE(tags->SetInt32(0x70, 1));
    EXPECT_TRUE(tags->SetInt32(0x68, 1));
    // Starts at -1 to show that asking for a tag that was not set leaves the caller's variable
    // alone.
    std::int32_t value = -1;
    EXPECT_FALSE(tags->GetInt32(kImageWidthTag, &value));
    EXPECT_EQ(value, -1);
}

TEST_F(ImageObjects, FileStreamModesWriteAnEmptiedFileAndReadItBack) {
    const BVFile file = fileAt(folder_ / L"modes.bin");
    // The old content is longer than what is written next. If the stream did not empty the file,
    // 96 of these bytes would follow the number.
    testing_support::writeFileBytes(folder_ / L"modes.bin", std::string(100, '\xEE'));
    {
        InterfacePtr<ITSStream> writing(StreamUtil::CreateFileStreamWrite(
            file, kStreamOpenWrite | kStreamOpenTruncate, 0x3F3F3F3F, 0x3F3F3F3F));
        ASSERT_TRUE(writing);
        std::int32_t number = 42;
        // The same call writes from `number` here and fills it further down; the direction is the
        // stream's. Leaving the scope releases the stream without a Close(), and the data must
        // still be in the file.
        writing->XferInt32(number);
    }
    InterfacePtr<ITSStream> reading(
        StreamUtil::CreateFileStreamRead(file, kStreamOpenRead, 0x3F3F3F3F, 0x3F3F3F3F));
    ASSERT_TRUE(reading);
    std::int32_t number = 0;
    reading->XferInt32(number);
    EXPECT_EQ(number, 42);
    std::uint8_t more;
    // Nothing may follow the four bytes of the number, which proves that the file was emptied.
    EXPECT_EQ(reading->Read(&more, 1), 0u);

    // Writing needs both flags together, so each flag alone is refused, as is no flag at all. The
    // mode is printed to tell which one failed.
    for (const std::int32_t mode : {0, std::int32_t(kStreamOpenRead), std::int32_t(kStreamOpenWrite),
                                    std::int32_t(kStreamOpenTruncate)})
        EXPECT_FALSE(InterfacePtr<ITSStream>(StreamUtil::CreateFileStreamWrite(file, mode, 0, 0))) << mode;
    for (const std::int32_t mode :
         {0, kStreamOpenWrite | kStreamOpenTruncate, std::int32_t(kStreamOpenWrite)})
        EXPECT_FALSE(InterfacePtr<ITSStream>(StreamUtil::CreateFileStreamRead(file, mode, 0, 0))) << mode;
    // The mode is a good one here, so it is the missing file that gives no stream.
    EXPECT_FALSE(InterfacePtr<ITSStream>(
        StreamUtil::CreateFileStreamRead(fileAt(folder_ / L"missing.bin"), kStreamOpenRead, 0, 0)));
}

TEST_F(ImageObjects, TemporaryFilesAreMadeFromANameTestedAndDeleted) {
    WFileUtility first, second;
    // Both ask for the same name, so the two files can differ only through SetUniqueName().
    first.SetTemporaryFile(TSString(L"TempDefaultPoster.jpg"));
    second.SetTemporaryFile(TSString(L"TempDefaultPoster.jpg"));
    ASSERT_TRUE(first.SetUniqueName());
    ASSERT_TRUE(second.SetUniqueName());
    const BVFile one = first.GetSysFile(), two = second.GetSysFile();
    EXPECT_TRUE(one != two);
    // Nothing has been written yet: SetUniqueName() has to create the file, not just choose a
    // name.
    EXPECT_TRUE(WFileUtility::FileExists(one));
    EXPECT_TRUE(WFileUtility::DeleteFileW(one));
    EXPECT_FALSE(WFileUtility::FileExists(one));
    EXPECT_TRUE(WFileUtility::DeleteFileW(one));  // already gone
    EXPECT_TRUE(WFileUtility::DeleteFileW(two));

    // A file of the caller's, not a temporary one of the host's.
    const auto own = folder_ / L"own.txt";
    testing_support::writeFileBytes(own, "123");
    EXPECT_TRUE(WFileUtility::DeleteFileW(fileAt(own)));
    // Asked of the standard library, so the check does not depend on the class under test.
    EXPECT_FALSE(std::filesystem::exists(own));
    // A folder that exists does not count as a file.
    EXPECT_FALSE(WFileUtility::FileExists(fileAt(folder_.path())));

    // Without SetTemporaryFile() there is no name to build on, so the call fails and the file
    // stays empty.
    WFileUtility unnamed;
    EXPECT_FALSE(unnamed.SetUniqueName());
    EXPECT_TRUE(unnamed.GetSysFile().IsEmpty());
}

TEST(MediaLocations, KindDecidesFileOrURLAndTheTextIsACopy) {
    // The text objects passed in are temporaries, gone by the end of each declaration. Reading the
    // location further down therefore works only if the text was copied.
    const MediaLocation file(MediaLocation::kFileKind, TSString(L"C:\\movies\\a.mov"));
    const MediaLocation url(MediaLocation::kURLKind, TSString(L"rtsp://example.invalid/a.mov"));
    // An unknown kind is kept as given and is simply not a file, whereas a default location is a
    // file with empty text.
    const MediaLocation other(7, TSString(L"x"));
    EXPECT_TRUE(file.IsFile());
    EXPECT_FALSE(url.IsFile());
    EXPECT_FALSE(other.IsFile());
    EXPECT_EQ(other.GetKind(), 7);
    EXPECT_TRUE(file.GetLocation() == TSString(L"C:\\movies\\a.mov"));
    const MediaLocation empty;
    EXPECT_TRUE(empty.IsFile());
    EXPECT_EQ(empty.GetLocation().UnitLength(), 0);
}

}  // namespace
