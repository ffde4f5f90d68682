/*
 * Asks the graphics library about images and colour spaces through its function tables and turns
 * each failure into a plain fallback value instead of raising it. Callers therefore get an empty
 * colour space, zero, -1 or false and need no error handling of their own.
 */
#include "vividoc_yrf/ImageQueries.h"

#include "kiv/kiv_rov.h"
#include "kivclient/KIV_NT_NMT.h"

namespace vividoc {
namespace {

using ImageRows = kivclient::ROVImageRows;
using SpaceRows = kivclient::ROVColorSpaceRows;

// Reduces an error to yes or no; its reason goes no further.
bool succeeded(KIVErr error) { return KIV_NT_NMT::CKIVError(error).handle() == nullptr; }

// Row selects the table function to call. Zero may mean an empty handle, a failed call or a true
// zero, and the caller cannot tell which.
template <auto Row, class Rows>
KIVInt32 numberOf(const TableHandle<Rows>& handle) {
    KIVInt32 value = 0;
    if (handle.empty() || !succeeded(handle.template proc<Row>()(handle.get(), &value))) return 0;
    return value;
}

}  // namespace

CROVColorSpace ColorSpaceOf(const CROVImage& image) {
    KIVContainer space = nullptr;
    if (image.empty() || !succeeded(image.proc<ImageRows::GetColorSpace>()(image.get(), &space))) return {};
    return CROVColorSpace(space);
}

KIVInt32 FamilyOf(const CROVColorSpace& space) {
    KIVInt32 family = -1;
    // Resetting to -1 after a failure discards anything the call may have written first.
    if (!space.empty() && !succeeded(space.proc<SpaceRows::GetFamily>()(space.get(), &family))) family = -1;
    return family;
}

bool HasAlpha(const CROVColorSpace& space) { return numberOf<SpaceRows::HasAlpha>(space) != 0; }

bool SameColorSpace(const CROVColorSpace& first, const CROVColorSpace& second) {
    // Two empty spaces are equal, and an empty one never equals a real one. Below, a comparison
    // that fails counts as different.
    if (first.empty() || second.empty()) return first.empty() && second.empty();
    KIVInt32 equal = 0;
    return succeeded(first.proc<SpaceRows::ColorSpaceEqual>()(first.get(), second.get(), &equal)) &&
           equal != 0;
}

ImageProperties PropertiesOf(const CROVImage& image) {
    ImageProperties properties;
    if (image.empty()) return properties;
    // A failed call may have filled part of the bounds, so they are cleared as a whole.
    if (!succeeded(image.proc<ImageRows::GetBounds>()(image.get(), properties.bounds.data())))
        properties.bounds = {};
    properties.bufferSize = numberOf<ImageRows::GetBufferSize>(image);
    properties.bitsPerPixel = numberOf<ImageRows::GetBitsPerPixel>(image);
    properties.byteWidth = numberOf<ImageRows::GetByteWidth>(image);
    properties.encoding = numberOf<ImageRows::GetEncoding>(image);
    return properties;
}

bool IsSmoothPicture(const CROVImage& image) {
    KIVInt32 smooth = 0;
    return !image.empty() && succeeded(image.proc<ImageRows::IsSmoothPressel>()(image.get(), &smooth, 0)) &&
           smooth != 0;
}

}  // namespace vividoc
