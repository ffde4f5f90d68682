#include "vividoc/HostObjects.h"

#include "kiv/kiv_rov.h"
#include "vividoc/CreationFlags.h"

namespace vividoc {
namespace {

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

}  // namespace

CROVColorSpace NewROVBaseColorSpace(KIVInt32 family, bool first, bool second, bool third, bool fourth,
                                    bool fifth) {
    auto* table = GetHostTable<kivclient::ROVNewColorSpaceRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewColorSpaceBaseProcV5>(kivclient::ROVNewColorSpaceRows::NewBaseColorSpace)(
        &out, family, BaseColorSpaceFlags(first, second, third, fourth, fifth)));
    return CROVColorSpace(out, true);
}

CROVPath NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 value, bool first,
                    bool second, bool third, bool fourth, float flatness, KIVInt32 last) {
    auto* table = GetHostTable<kivclient::ROVNewPathRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewPathNewPathV4>(kivclient::ROVNewPathRows::NewPath)(
        &out, count, points, ops, value, PathFlags(first, second, third, fourth), flatness, last));
    return CROVPath(out, true);
}

}  // namespace vividoc
