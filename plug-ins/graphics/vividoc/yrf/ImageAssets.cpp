#include "vividoc/ImageAssets.h"

#include "kiv/kiv_rov.h"
#include "kiv/kiv_streams.h"
#include "kiv/kiv_zud.h"
#include "lintel/CreateObject.h"
#include "lintel/IImageUtils.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/AssetManager.h"
#include "vividoc/HostObjects.h"
#include "vividoc/ObjectModelHandles.h"
#include "vividoc/StreamCopy.h"

#include <cstring>

namespace vividoc {
namespace {

using ImageRows = kivclient::ROVImageRows;
using SpaceRows = kivclient::ROVColorSpaceRows;

bool succeeded(KIVErr error) { return KIV_NT_NMT::CKIVError(error).handle() == nullptr; }

CROVColorSpace colorSpaceOf(const CROVImage& image) {
    KIVContainer space = nullptr;
    if (!succeeded(image.proc<ROVImageGetColorSpaceV3>(ImageRows::GetColorSpace)(image.get(), &space))) return {};
    return CROVColorSpace(space);
}

KIVInt32 familyOf(const CROVColorSpace& space) {
    KIVInt32 family = -1;
    if (!space.empty()) succeeded(space.proc<ROVColorSpaceGetFamilyProc>(SpaceRows::GetFamily)(space.get(), &family));
    return family;
}

bool hasAlpha(const CROVColorSpace& space) {
    KIVInt32 alpha = 0;
    return !space.empty() &&
           succeeded(space.proc<ROVColorSpaceHasAlphaProc>(SpaceRows::HasAlpha)(space.get(), &alpha)) && alpha != 0;
}

KIVInt32 bitsPerPixelOf(const CROVImage& image) {
    KIVInt32 bits = 0;
    succeeded(image.proc<ROVImageGetBitsPerPixelV2>(ImageRows::GetBitsPerPixel)(image.get(), &bits));
    return bits;
}

bool isSmooth(const CROVImage& image) {
    KIVInt32 smooth = 0;
    return succeeded(image.proc<ROVImageIsSmoothPressel>(ImageRows::IsSmoothPressel)(image.get(), &smooth, 0)) &&
           smooth != 0;
}

bool isName(const CVOREdivir& value, const char* name) {
    const CDIZUzovad text(value, true);
    if (text.empty()) return false;
    const char* found = kivclient::ErrorProcs<KIV_NT_NMT::Policy>::atomText(text.proc<DIZUzovadGetProc>(kivclient::DIZUzovadRows::Get)(text.get()));
    // The terminator takes part: "DCTDecodeX" is another filter.
    return found != nullptr && std::memcmp(found, name, std::strlen(name) + 1) == 0;
}

// The image's JPEG data copied into the stream as it stands.
bool copyJpegData(const CROVImage& image, ITSStream* target) {
    KIVContainer source = nullptr;
    if (target == nullptr ||
        !succeeded(image.proc<ROVImageGetExistingCompressionStream>(ImageRows::GetExistingCompressionStream)(
            image.get(), &source)))
        return false;
    // The image lends its stream; earlier readers may have left it anywhere.
    const CKIVRewindableStream stream(source);
    if (stream.empty() || !succeeded(stream.proc<KIVRewindableStreamRewindProc>(
                              kivclient::KIVRewindableStreamRows::Rewind)(stream.get())))
        return false;
    return CopyStreamContents(stream.simple(), *target);
}

// The space the host writes pixels in: gray and RGB as they stand, anything
// else as RGB.
CROVColorSpace exportSpaceOf(const CROVColorSpace& space) {
    const KIVInt32 family = familyOf(space);
    if (family == kROVFamilyGray || family == kROVFamilyRGB) return space;
    return NewROVBaseColorSpace(kROVFamilyRGB, hasAlpha(space), true, false, false, false);
}

std::int32_t exportImage(const CROVImage& image, std::int32_t format, std::int32_t jpegQuality, ITSStream* target) {
    const InterfacePtr<IImageUtils> utils(static_cast<IImageUtils*>(UtilsBoss::QueryUtils(kImageUtilsIID)));
    if (!utils) return kImageExportFailed;
    const CROVColorSpace space = exportSpaceOf(colorSpaceOf(image));
    if (space.empty()) return kImageExportFailed;
    ImageExportOptions options;
    options.quality = format == kAssetJPEG ? JpegQualityCode(jpegQuality) : kJPEGQualityMedium;
    const double unit = 1.0;
    return utils->ExportImage(image.get(), 0, space.get(), ImageFileType(format), &unit, &unit, target, options);
}

const wchar_t* extensionOf(std::int32_t format) {
    switch (format) {
    case kAssetJPEG: return L"jpg";
    case kAssetGIF: return L"gif";
    default: return L"png";
    }
}

}  // namespace

bool KeepsJpegData(const CROVImage& image) {
    if (image.empty()) return false;
    KIVContainer parameters = nullptr;
    if (!succeeded(image.proc<ROVImageGetExistingCompressionParams>(ImageRows::GetExistingCompressionParams)(
            image.get(), &parameters)) ||
        parameters == nullptr)
        return false;
    // The image lends its parameters.
    const CRIZAzod dictionary(CVOREdivir(parameters), true);
    if (dictionary.empty()) return false;
    const CRIZAzod imageDictionary = dictionary.GetDict("ImageDict", true);
    if (!imageDictionary.empty()) {
        const CPOSNumber bits = imageDictionary.GetNumber("BitsPerComponent", true);
        if (!bits.empty() && bits.proc<POSNumberGetProc>(kivclient::POSNumberRows::Get)(bits.get()) != 8)
            return false;
    }
    const CRAZOzedo filters = dictionary.GetArray("Filter", true);
    if (filters.empty() ||
        filters.proc<RAZOzedoCountProc>(kivclient::RAZOzedoRows::Count)(filters.get()) != 1)
        return false;
    // A missing element is an empty handle, not an error.
    const KIVContainer first = filters.proc<RAZOzedoGetAtProc>(kivclient::RAZOzedoRows::GetAt)(filters.get(), 0);
    return first != nullptr && isName(CVOREdivir(first), "DCTDecode");
}

std::int32_t ChooseRasterFormat(const CROVImage& image, std::int32_t preference) {
    const CROVColorSpace space = colorSpaceOf(image);
    if (hasAlpha(space)) return kAssetPNG;
    if (preference != kAssetAutomatic) return preference;
    if (bitsPerPixelOf(image) == 1) return kAssetGIF;
    if (familyOf(space) == kROVFamilyIndexed) return kAssetPNG;
    return isSmooth(image) ? kAssetJPEG : kAssetPNG;
}

std::int32_t ImageFileType(std::int32_t format) {
    switch (format) {
    case kAssetJPEG: return kJPEGFileType;
    case kAssetGIF: return kGIFFileType;
    default: return kPNGFileType;
    }
}

std::int32_t JpegQualityCode(std::int32_t jpegQuality) {
    return jpegQuality >= 0 && jpegQuality <= 4 ? 4 - jpegQuality : kJPEGQualityMedium;
}

bool AssetManager::WriteImage(const TSString& defaultName, const CROVImage& image, TSString& outName,
                              TSString& outPath, const UIDRef&, const CROVColorSpace&, std::int32_t& outFormat,
                              std::int32_t& outStatus) {
    outStatus = kImageWritten;
    if (image.empty()) return false;
    if (KeepsJpegData(image)) {
        bool opened = false, copied = false;
        {
            InterfacePtr<ITSStream> stream(OpenAsset(defaultName, TSString(L"jpg"), outName, outPath));
            opened = static_cast<bool>(stream);
            if (stream && copyJpegData(image, stream.get())) {
                stream->Close();
                copied = stream->GetState() == kStreamGood;
            }
            if (stream && !copied) stream->SetState(kStreamBad);
        }
        if (copied) {
            outFormat = kAssetJPEG;
            return true;
        }
        // The asset that failed keeps its name and the re-encoded one takes
        // the next; the part of it that was written goes.
        if (opened) WithdrawLastStream();
    }
    const std::int32_t format = ChooseRasterFormat(image, options().rasterFormat);
    outFormat = format;
    InterfacePtr<ITSStream> stream(OpenAsset(defaultName, TSString(extensionOf(format)), outName, outPath));
    if (!stream) return false;
    if (exportImage(image, format, options().jpegQuality, stream.get()) != 0) {
        stream->SetState(kStreamBad);
        return false;
    }
    stream->Close();
    return stream->GetState() == kStreamGood;
}

}  // namespace vividoc
