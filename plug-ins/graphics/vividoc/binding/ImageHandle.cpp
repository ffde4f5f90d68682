#include "kiv/kiv_rov.h"
#include "vividoc/HostHandles.h"

namespace vividoc {
namespace {

using Rows = kivclient::ROVImageRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// A row answering one new object, taken over before its error is raised; a
// host without the row answers none.
template <typename Handle, Rows::Slot Slot>
Handle Adopted(const CROVImage& image) {
    const auto row = image.empty() ? nullptr : image.proc<Slot>();
    if (row == nullptr) return {};
    KIVContainer out = nullptr;
    const KIVErr error = row(image.get(), &out);
    Handle held(out, true);
    Check(error);
    return held;
}

}  // namespace

KIV_NT_NMT::KIVSharedBufferRef CROVImage::GetSharedBuffer() const {
    const auto row = empty() ? nullptr : proc<Rows::GetSharedBuffer>();
    if (row == nullptr) return {};
    KIVSharedBuff pixels = nullptr;
    Check(row(get(), &pixels));
    return KIV_NT_NMT::KIVSharedBufferRef(pixels);
}

CROVImage CROVImage::GetVirtualImage() const { return Adopted<CROVImage, Rows::GetVirtualImage>(*this); }

CROVOPI CROVImage::GetOPI() const { return Adopted<CROVOPI, Rows::GetOPI>(*this); }

}  // namespace vividoc
