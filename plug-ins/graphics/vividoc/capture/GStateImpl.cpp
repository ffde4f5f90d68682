/*
 * Answers graphics state queries live from a host port. An empty port is allowed and gives
 * defaults, such as the identity matrix, alpha 1 and no paint. The path is worked out on first
 * request and kept, while matrix, paints, alpha and stroke are read again on each call. Clone
 * turns this live view into a GStateSnapshot, and GStateForShFill answers its shading as the
 * colour paint.
 */
#include "vividoc_capture/GStateImpl.h"

#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/GStateSnapshot.h"

#include <algorithm>

namespace vividoc {
namespace {

using Rows = kivclient::ROVGStatePortRows;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// GetBlendingMode starts from this value, so it is what a state without a port reports.
constexpr KIVInt32 kUnsetBlendingMode = 0x40000000;

}  // namespace

GStateImpl::GStateImpl(const CROVGStatePort& port, const CROVPath& clip, const CROVPath& path)
    : port_(port), trace_(port.port().get()), path_(path), clip_(clip) {}

// The port lends the paint; the state holds a reference of its own. The
// row's answer says nothing: a port without the server leaves it null.
template <Rows::Slot Slot>
CROVPaint GStateImpl::server(float (*matrix)[6], KIVInt32* flags) {
    KIVContainer paint = nullptr;
    KIVMatrix given{1, 0, 0, 1, 0, 0};
    KIVInt32 givenFlags = 0;
    // Without a port there is no paint, and its matrix and flags read as unset.
    if (!port_.empty()) port_.proc<Slot>()(port_.get(), &paint, &given, &givenFlags);
    if (matrix) {
        const float values[6] = {given.a, given.b, given.c, given.d, given.tx, given.ty};
        std::copy(values, values + 6, *matrix);
    }
    if (flags) *flags = givenFlags;
    return CROVPaint(paint);
}

CROVPaint GStateImpl::GetColorServer(float (*matrix)[6], KIVInt32* flags) {
    return server<Rows::GetColorServer>(matrix, flags);
}

CROVPaint GStateImpl::GetAlphaServer(float (*matrix)[6], KIVInt32* flags) {
    return server<Rows::GetAlphaServer>(matrix, flags);
}

void GStateImpl::GetMatrix(float (*out)[6]) {
    const KIVMatrix m = GetGStateMatrix(port_);
    const float values[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    std::copy(values, values + 6, *out);
}

// A path given at construction wins. Otherwise the port's device path is taken through the inverse
// of its matrix into user space and kept, so later changes to the port's path are not seen. An
// empty result is not remembered: the next call asks the port again.
CROVPath GStateImpl::GetPath() {
    if (path_.empty() && !port_.empty())
        path_ = InverseTransformPath(GetCurrentDevicePath(port_, true), GetGStateMatrix(port_));
    return path_;
}

float GStateImpl::GetAlpha(bool* flag) {
    float alpha = 1.0f;
    KIVInt32 given = 0;
    if (!port_.empty()) Check(port_.proc<Rows::GetAlpha>()(port_.get(), &alpha, &given));
    if (flag) *flag = given != 0;
    return alpha;
}

KIVInt32 GStateImpl::GetBlendingMode() {
    KIVInt32 mode = kUnsetBlendingMode;
    if (!port_.empty()) Check(port_.proc<Rows::GetBlendingMode>()(port_.get(), &mode));
    return mode;
}

bool GStateImpl::GetOverPrint() {
    KIVInt32 flag = 0;
    if (!port_.empty()) Check(port_.proc<Rows::GetOverPrint>()(port_.get(), &flag));
    return flag != 0;
}

void GStateImpl::GetStrokeParams(StrokeParams* out, bool* strokeAdjust) {
    const StrokeParams params = GetGStateStrokeParams(port_, strokeAdjust);
    if (out) *out = params;
}

// The snapshot reads the settings during this call, so later changes to the port do not reach the
// clone. Nothing here keeps the new object; it is the caller's.
VividocPort::GState* GStateImpl::Clone() { return new GStateSnapshot(*this); }

void GStateImpl::Write(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    trace_.WriteV(format, arguments);
    va_end(arguments);
}

// The port is not asked: the shading comes with the identity matrix and flags 0, so a matrix
// belonging to the port's own paint cannot displace it.
CROVPaint GStateForShFill::GetColorServer(float (*matrix)[6], KIVInt32* flags) {
    if (matrix) {
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        std::copy(identity, identity + 6, *matrix);
    }
    if (flags) *flags = 0;
    return shading_;
}

}  // namespace vividoc
