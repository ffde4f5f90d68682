/*
 * Writes images and graphics objects as assets. WriteImage first looks for an asset already
 * written for the same link, then tries to copy the image's own JPEG data, and last has the host
 * encode the pixels in the format ChooseRasterFormat picks. Both writing methods get their streams
 * from OpenAsset, and count an asset as written when its stream is still good after closing.
 * Linked images are remembered in images_ for later calls.
 */
#include "vividoc_yrf/ImageAssets.h"

#include "kiv/kiv_rov.h"
#include "kiv/kiv_streams.h"
#include "kiv/kiv_zud.h"
#include "lintel/CreateObject.h"
#include "lintel/IImageUtils.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"
#include "vividoc/ObjectModelHandles.h"
#include "vividoc/StreamCopy.h"
#include "vividoc_yrf/AssetManager.h"
#include "vividoc_yrf/ImageQueries.h"

#include <cstring>

namespace vividoc {
namespace {

using ImageRows = kivclient::ROVImageRows;

// The error is a handle, and a null one means success.
bool succeeded(KIVErr error) { return KIV_NT_NMT::CKIVError(error).handle() == nullptr; }

bool isName(const CVOREdivir& value, const char* name) {
    const CDIZUzovad text(value, true);
    if (text.empty()) return false;
    const char* found = kivclient::ErrorProcs<KIV_NT_NMT::Policy>::atomText(
        text.proc<kivclient::DIZUzovadRows::Get>()(text.get()));
    // The terminator takes part: "DCTDecodeX" is another filter.
    return found != nullptr && std::memcmp(found, name, std::strlen(name) + 1) == 0;
}

// The image's JPEG data copied into the stream as it stands.
bool copyJpegData(const CROVImage& image, ITSStream* target) {
    KIVContainer source = nullptr;
    if (target == nullptr ||
        !succeeded(image.proc<ImageRows::GetExistingCompressionStream>()(image.get(), &source)))
        return false;
    // The image lends its stream; earlier readers may have left it anywhere.
    const CKIVRewindableStream stream(source);
    // Without the rewind, the copy could start in the middle of the data and lose the JPEG header.
    if (stream.empty() || !succeeded(stream.proc<kivclient::KIVRewindableStreamRows::Rewind>()(stream.get())))
        return false;
    return CopyStreamContents(stream.simple(), *target);
}

// The space the host writes pixels in: gray and RGB as they stand, anything
// else as RGB.
CROVColorSpace exportSpaceOf(const CROVColorSpace& space) {
    // A CMYK or indexed picture therefore goes out as RGB, with alpha if its own space has it.
    const KIVInt32 family = FamilyOf(space);
    if (family == kROVFamilyGray || family == kROVFamilyRGB) return space;
    return NewROVBaseColorSpace(kROVFamilyRGB, HasAlpha(space), true, false, false, false);
}

InterfacePtr<IImageUtils> imageUtils() {
    return InterfacePtr<IImageUtils>(static_cast<IImageUtils*>(UtilsBoss::QueryUtils(kImageUtilsIID)));
}

// An image the host makes in place of another, or the other as it stands.
CROVImage orInstead(const CROVImage& image, KIVContainer instead) {
    return instead ? CROVImage(instead, true) : image;
}

// Returns the host's result, where 0 is success. The colour space is taken before a replacement
// can take the image's place, so the original decides it.
std::int32_t exportImage(CROVImage image, std::int32_t format, std::int32_t jpegQuality, ITSStream* target) {
    const InterfacePtr<IImageUtils> utils = imageUtils();
    if (!utils) return kImageExportFailed;
    const CROVColorSpace space = exportSpaceOf(ColorSpaceOf(image));
    if (space.empty()) return kImageExportFailed;
    // Pixels the encoder cannot read as they stand go as the host's replacement.
    if (utils->NeedsReplacement(image.get())) image = orInstead(image, utils->NewReplacementImage(image.get()));
    ImageExportOptions options;
    // The caller's quality counts for JPEG alone; the other formats get a fixed medium.
    options.quality = format == kAssetJPEG ? JpegQualityCode(jpegQuality) : kJPEGQualityMedium;
    const double unit = 1.0;
    return utils->ExportImage(image.get(), 0, space.get(), ImageFileType(format), &unit, &unit, target, options);
}

// Unknown formats fall to PNG here and in ImageFileType alike, so the extension matches the
// contents. Change the two together.
const wchar_t* extensionOf(std::int32_t format) {
    switch (format) {
    case kAssetJPEG: return L"jpg";
    case kAssetGIF: return L"gif";
    default: return L"png";
    }
}

}  // namespace

// Tells whether the compressed data can serve as a .jpg file unchanged. Whatever cannot be read
// along the way counts as no, which sends the image to the encoder.
bool KeepsJpegData(const CROVImage& image) {
    if (image.empty()) return false;
    KIVContainer parameters = nullptr;
    if (!succeeded(image.proc<ImageRows::GetExistingCompressionParams>()(image.get(), &parameters)) ||
        parameters == nullptr)
        return false;
    // The image lends its parameters.
    const CRIZAzod dictionary(CVOREdivir(parameters), true);
    if (dictionary.empty()) return false;
    const CRIZAzod imageDictionary = dictionary.GetDict("ImageDict", true);
    if (!imageDictionary.empty()) {
        const CPOSNumber bits = imageDictionary.GetNumber("BitsPerComponent", true);
        // A stated depth other than 8 is refused; a missing one is accepted.
        if (!bits.empty() && bits.proc<kivclient::POSNumberRows::Get>()(bits.get()) != 8) return false;
    }
    const CRAZOzedo filters = dictionary.GetArray("Filter", true);
    // With a second filter, such as ASCII85Decode before DCTDecode, the stored bytes would not be
    // a plain JPEG file.
    if (filters.empty() || filters.proc<kivclient::RAZOzedoRows::Count>()(filters.get()) != 1) return false;
    // A missing element is an empty handle, not an error.
    const KIVContainer first = filters.proc<kivclient::RAZOzedoRows::GetAt>()(filters.get(), 0);
    return first != nullptr && isName(CVOREdivir(first), "DCTDecode");
}

std::int32_t ChooseRasterFormat(const CROVImage& image, std::int32_t preference) {
    const CROVColorSpace space = ColorSpaceOf(image);
    // Alpha comes before the preference: JPEG has no alpha channel, so such an image becomes PNG
    // even when JPEG was asked for.
    if (HasAlpha(space)) return kAssetPNG;
    if (preference != kAssetAutomatic) return preference;
    // Tested before the family, so a one-bit indexed image becomes GIF, not PNG.
    if (PropertiesOf(image).bitsPerPixel == 1) return kAssetGIF;
    if (FamilyOf(space) == kROVFamilyIndexed) return kAssetPNG;
    return IsSmoothPicture(image) ? kAssetJPEG : kAssetPNG;
}

std::int32_t ImageFileType(std::int32_t format) {
    switch (format) {
    case kAssetJPEG: return kJPEGFileType;
    case kAssetGIF: return kGIFFileType;
    default: return kPNGFileType;
    }
}

std::int32_t JpegQualityCode(std::int32_t jpegQuality) {
    // The two scales run in opposite directions: 0 gives 4, 1 gives 3 and 4 gives 0. Values
    // outside 0 to 4 give medium.
    return jpegQuality >= 0 && jpegQuality <= 4 ? 4 - jpegQuality : kJPEGQualityMedium;
}

bool AssetManager::WriteImage(const TSString& defaultName, const CROVImage& image, TSString& outName,
                              TSString& outPath, const UIDRef& item, const CROVColorSpace& itemColorSpace,
                              std::int32_t& outFormat, std::int32_t& outStatus) {
    // Set before anything is written, so the status means something only when the method returns
    // true.
    outStatus = kImageWritten;
    if (image.empty()) return false;
    UIDRef key;
    const bool linked = ImageLinkKey(item, key);
    if (linked) {
        // A hit opens no stream and uses up no name; the caller gets the earlier asset's name,
        // path and format.
        if (const AssetRecord* written = images_.Find(key, image, item, itemColorSpace)) {
            outName = written->name;
            outPath = written->path;
            outFormat = written->format;
            outStatus = kImageReused;
            return true;
        }
    }
    const std::wstring linkedName = linked ? LinkedBaseName(key) : std::wstring();
    const TSString name = linkedName.empty() ? defaultName : TSString(linkedName.c_str());
    // Called after the stream has closed in a good state, so a failed file is never offered for
    // reuse. It reads outName and outPath by reference and so records the names of the last
    // OpenAsset.
    const auto remember = [&](std::int32_t format) {
        outFormat = format;
        if (!linked) return;
        // The properties and space recorded are those of the image passed in, even when a
        // substitute was encoded.
        images_.Remember(key, AssetRecord{item, itemColorSpace, outName, outPath, format, PropertiesOf(image),
                                          ColorSpaceOf(image)});
        outStatus = kImageRemembered;
    };
    // This comes before the format choice, so JPEG data is copied as it stands even when the
    // preference is PNG or GIF.
    if (KeepsJpegData(image)) {
        // opened guards the withdrawal: if no stream was opened, WithdrawLastStream would take
        // back an earlier asset instead.
        bool opened = false, copied = false;
        {
            // The inner block releases the stream before the withdrawal, since Windows may refuse
            // to delete a file that is still open.
            InterfacePtr<ITSStream> stream(OpenAsset(name, TSString(L"jpg"), outName, outPath));
            opened = static_cast<bool>(stream);
            if (stream && copyJpegData(image, stream.get())) {
                stream->Close();
                // Read after Close, so that a failure while closing counts too.
                copied = stream->GetState() == kStreamGood;
            }
            if (stream && !copied) stream->SetState(kStreamBad);
        }
        if (copied) {
            remember(kAssetJPEG);
            return true;
        }
        // The asset that failed keeps its name and the re-encoded one takes
        // the next; the part of it that was written goes.
        if (opened) WithdrawLastStream();
    }
    CROVImage picture = image;
    // A colour picture that the host can hold in fewer bytes goes as that.
    if (options().rasterFormat == kAssetAutomatic) {
        const CROVColorSpace space = ColorSpaceOf(image);
        const InterfacePtr<IImageUtils> utils = imageUtils();
        if (FamilyOf(space) == kROVFamilyRGB && !HasAlpha(space) && utils)
            picture = orInstead(image, utils->NewSubstituteImage(image.get()));
    }
    // Chosen from the picture that will be encoded: an indexed substitute for an RGB image gives
    // PNG without the smoothness test.
    const std::int32_t format = ChooseRasterFormat(picture, options().rasterFormat);
    outFormat = format;
    InterfacePtr<ITSStream> stream(OpenAsset(name, TSString(extensionOf(format)), outName, outPath));
    if (!stream) return false;
    if (exportImage(picture, format, options().jpegQuality, stream.get()) != 0) {
        stream->SetState(kStreamBad);
        return false;
    }
    stream->Close();
    if (stream->GetState() != kStreamGood) return false;
    remember(format);
    return true;
}

// Reports nothing to the caller: a failed asset is marked bad, released at the end of the block
// and then withdrawn.
void AssetManager::WriteROVAsset(KIVContainer object, const TSString& name) {
    TSString assetName, assetPath;
    bool written = false;
    {
        InterfacePtr<ITSStream> stream(OpenAsset(name, TSString(L"rov"), assetName, assetPath));
        // Leaves before the withdrawal below, because no stream was opened that could be taken
        // back.
        if (!stream) return;
        const InterfacePtr<IImageUtils> utils = imageUtils();
        if (utils && utils->WriteGraphicsObject(stream.get(), object) == 0) {
            stream->Close();
            written = stream->GetState() == kStreamGood;
        }
        if (!written) stream->SetState(kStreamBad);
    }
    if (!written) WithdrawLastStream();
}

}  // namespace vividoc
