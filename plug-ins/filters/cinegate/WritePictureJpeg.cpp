/*
 * Turns a drawn picture into a JPEG by chaining the host's image objects. The picture is described
 * twice, once as it is and once as the wanted output; the converter sits between the pixel source
 * and the writer, which pulls the converted image into the stream.
 */
#include "WritePictureJpeg.h"

#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "quicktime/QuickTimeClient.h"

#include <vector>

namespace cinegate {
namespace {

// The converter is asked for four components of 8 bits, so 32 bits a pixel, whatever the depth of
// the source.
constexpr std::int32_t kDestinationComponents = 4;
constexpr std::int32_t kDestinationBits = 8;

// The high byte of each colour-table entry's red, green and blue, in table order.
std::vector<std::uint8_t> paletteOf(const PictureInfo& picture) {
    // A handle is a pointer to a pointer, so both levels are checked before the table is read;
    // either being null gives an empty palette.
    const auto table = static_cast<quicktime::CTabHandle>(picture.colorTable);
    if (!table || !*table) return {};
    const quicktime::ColorTable& colours = **table;
    std::vector<std::uint8_t> palette;
    // ctSize is the number of entries less one, hence the <=: a table with ctSize 255 has 256
    // entries and gives 768 bytes.
    for (std::int32_t entry = 0; entry <= colours.ctSize; ++entry) {
        const quicktime::RGBColor& rgb = colours.ctTable[entry].rgb;
        // QuickDraw colours have 16 bits a channel; the shift keeps the upper eight, so 0x80FF
        // becomes 0x80.
        palette.push_back(static_cast<std::uint8_t>(rgb.red >> 8));
        palette.push_back(static_cast<std::uint8_t>(rgb.green >> 8));
        palette.push_back(static_cast<std::uint8_t>(rgb.blue >> 8));
    }
    return palette;
}

// Size and resolution come from the picture for both source and destination, so the conversion
// changes depth and component count but never scales.
void describe(IImageAttributes& attributes, const PictureInfo& picture, std::int32_t components,
              std::int32_t bits) {
    attributes.SetInt32(kColorSpaceTag, kRGBColorSpace);
    attributes.SetInt32(kComponentCountTag, components);
    attributes.SetInt32(kBitsPerComponentTag, bits);
    attributes.SetInt32(kImageWidthTag, picture.width);
    attributes.SetInt32(kImageHeightTag, picture.height);
    attributes.SetInt32(kInterleavedTag, 1);
    attributes.SetInt32(kHorizontalResolutionTag, picture.horizontalResolution);
    attributes.SetInt32(kVerticalResolutionTag, picture.verticalResolution);
}

}  // namespace

std::int32_t WritePictureJpeg(const PictureInfo& picture, ITSStream* stream) {
    InterfacePtr<IImageAttributes> source(CreateObject<IImageAttributes>(kImageAttributesBoss));
    InterfacePtr<IImageAttributes> destination(CreateObject<IImageAttributes>(kImageAttributesBoss));
    InterfacePtr<IImageConverter> converter(CreateObject<IImageConverter>(kImageConverterBoss));
    InterfacePtr<IPixelSource> pixels(CreateObject<IPixelSource>(kPixelSourceBoss));
    InterfacePtr<IImageWriter> writer(CreateObject<IImageWriter>(kImageWriterBoss));
    if (!source || !destination || !converter || !pixels || !writer) return 1;

    // With fewer than three components a pixel is an index, which means nothing without the
    // colours it points to.
    if (picture.componentCount < 3 && picture.colorTable) {
        const std::vector<std::uint8_t> palette = paletteOf(picture);
        source->SetAttribute(kPaletteTag, palette.data(), static_cast<std::uint32_t>(palette.size()));
    }
    describe(*source.get(), picture, picture.componentCount, picture.bitsPerComponent);
    describe(*destination.get(), picture, kDestinationComponents, kDestinationBits);
    converter->SetSourceAttributes(source.get());
    converter->SetDestinationAttributes(destination.get());

    // A second interface on the same pixel object: the picture goes in here and comes out as
    // pixels through IPixelSource.
    InterfacePtr<IPictureInput> input(pixels, UseDefaultIID());
    if (input) input->SetPicture(&picture);
    converter->SetPixelSource(pixels.get());
    InterfacePtr<IPixelSource> converted(converter->GetConvertedImage());

    // Failure is assumed until WriteImage succeeds. A missing converted image also ends as 1, and
    // an opened writer is closed either way.
    std::int32_t result = 1;
    if (writer->Open(stream)) {
        writer->SetOption(kImageWriterFormatOption, kJPEGImageFormat);
        writer->SetAttributes(destination.get());
        if (converted && writer->WriteImage(converted.get())) result = 0;
        writer->Close();
    }
    return result;
}

}  // namespace cinegate
