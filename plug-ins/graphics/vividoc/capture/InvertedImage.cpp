#include "vividoc_capture/InvertedImage.h"

#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"

#include <vector>

namespace vividoc {
namespace {

using ImageRows = kivclient::ROVImageRows;
using SpaceRows = kivclient::ROVColorSpaceRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// One answer of a query row that takes the object and an out slot.
template <typename Procedure, typename Answer, typename Handle, typename Slot>
Answer Ask(const Handle& handle, Slot slot) {
    Answer answer{};
    Check(handle.template proc<Procedure>(slot)(handle.get(), &answer));
    return answer;
}

// Decode pairs go with the colour components, alpha not among them.
std::vector<float> InvertedDecode(const CROVImage& image, const CROVColorSpace& space) {
    const KIVInt32 components =
        Ask<ROVColorSpaceNumComponentsProc, KIVInt32>(space, SpaceRows::NumComponents) -
        (Ask<ROVColorSpaceHasAlphaProc, KIVInt32>(space, SpaceRows::HasAlpha) ? 1 : 0);
    const float* decode = Ask<ROVImageGetDecode, const float*>(image, ImageRows::GetDecode);
    std::vector<float> inverted;
    for (KIVInt32 c = 0; c < components; ++c) {
        inverted.push_back(decode ? 1 - decode[2 * c] : 1);
        inverted.push_back(decode ? 1 - decode[2 * c + 1] : 0);
    }
    return inverted;
}

}  // namespace

CROVImage NewInvertedImage(const CROVImage& image) {
    if (image.empty()) return {};
    const CROVColorSpace space(Ask<ROVImageGetColorSpaceV3, KIVContainer>(image, ImageRows::GetColorSpace));
    if (space.empty()) return {};
    const std::vector<float> decode = InvertedDecode(image, space);
    KIVInt32 bounds[4] = {};
    Check(image.proc<ROVImageGetBounds>(ImageRows::GetBounds)(image.get(), bounds));
    const auto bitsPerPixel = Ask<ROVImageGetBitsPerPixelV2, KIVInt32>(image, ImageRows::GetBitsPerPixel);
    const auto byteWidth = Ask<ROVImageGetByteWidth, KIVInt32>(image, ImageRows::GetByteWidth);
    const auto encoding = Ask<ROVImageGetEncoding, KIVInt32>(image, ImageRows::GetEncoding);
    const auto* chromaKey = Ask<ROVImageGetChromaKey, const KIVInt32*>(image, ImageRows::GetChromaKey);
    if (Ask<ROVImageIsVirtual, KIVInt32>(image, ImageRows::IsVirtual))
        return NewROVImageProducer(space, image.GetVirtualImage(), bounds, bitsPerPixel, byteWidth,
                                   decode.data(), chromaKey, encoding, image.GetOPI());
    return NewROVImage(space, bounds, bitsPerPixel, byteWidth, decode.data(), chromaKey, encoding, image);
}

}  // namespace vividoc
