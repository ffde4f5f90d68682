/*
 * Makes the negative of an image by flipping its decode ranges, leaving the samples alone. The
 * other properties are read from the original and handed on unchanged. A virtual image gives a new
 * producer over the same virtual image, and any other gives an image with the original as its
 * source.
 */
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
template <auto Slot, typename Answer, typename Handle>
Answer Ask(const Handle& handle) {
    // Starts as 0 or null, so a row that succeeds without writing still gives a defined answer.
    Answer answer{};
    Check(handle.template proc<Slot>()(handle.get(), &answer));
    return answer;
}

// Decode pairs go with the colour components, alpha not among them.
std::vector<float> InvertedDecode(const CROVImage& image, const CROVColorSpace& space) {
    // Four components including alpha leave three decode pairs, six floats in all.
    const KIVInt32 components =
        Ask<SpaceRows::NumComponents, KIVInt32>(space) - (Ask<SpaceRows::HasAlpha, KIVInt32>(space) ? 1 : 0);
    const float* decode = Ask<ImageRows::GetDecode, const float*>(image);
    std::vector<float> inverted;
    for (KIVInt32 c = 0; c < components; ++c) {
        // Taking each end from 1 reverses the range: the pair 0.2, 0.9 becomes 0.8, 0.1. Without a
        // decode array the range counts as 0 to 1, whose reverse is 1, 0.
        inverted.push_back(decode ? 1 - decode[2 * c] : 1);
        inverted.push_back(decode ? 1 - decode[2 * c + 1] : 0);
    }
    return inverted;
}

}  // namespace

CROVImage NewInvertedImage(const CROVImage& image) {
    if (image.empty()) return {};
    const CROVColorSpace space(Ask<ImageRows::GetColorSpace, KIVContainer>(image));
    if (space.empty()) return {};
    // Kept in a local because the calls below receive a bare pointer to its floats.
    const std::vector<float> decode = InvertedDecode(image, space);
    KIVInt32 bounds[4] = {};
    Check(image.proc<ImageRows::GetBounds>()(image.get(), bounds));
    const auto bitsPerPixel = Ask<ImageRows::GetBitsPerPixel, KIVInt32>(image);
    const auto byteWidth = Ask<ImageRows::GetByteWidth, KIVInt32>(image);
    const auto encoding = Ask<ImageRows::GetEncoding, KIVInt32>(image);
    const auto* chromaKey = Ask<ImageRows::GetChromaKey, const KIVInt32*>(image);
    if (Ask<ImageRows::IsVirtual, KIVInt32>(image))
        return NewROVImageProducer(space, image.GetVirtualImage(), bounds, bitsPerPixel, byteWidth,
                                   decode.data(), chromaKey, encoding, image.GetOPI());
    return NewROVImage(space, bounds, bitsPerPixel, byteWidth, decode.data(), chromaKey, encoding, image);
}

}  // namespace vividoc
