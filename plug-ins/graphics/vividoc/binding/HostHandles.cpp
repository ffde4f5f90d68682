/*
 * Builds typed handles over host containers, where a handle counts as usable only if its extra
 * interface is found too. The stream and port constructors first bind the simpler handle, then
 * look up the richer table on the same container, and clear the simpler handle again if that
 * fails. Callers can therefore test one handle for emptiness and need not test its parts. A
 * missing interface is not raised as an error.
 */
#include "vividoc/HostHandles.h"


namespace vividoc {

CROVGStatePort::CROVGStatePort(KIVContainer container) : port_(container) {
    if (port_.empty()) return;
    state_ = ClientHandle<kivclient::ROVGStatePortRows>(port_.get());
    if (state_.empty()) port_ = CROVPort();
}

// Unlike the container form, this one also asks the host whether the port is a graphics state
// port. The members are set last, so a failed test leaves both empty.
CROVGStatePort::CROVGStatePort(const CROVPort& port) {
    if (port.empty()) return;
    ClientHandle<kivclient::ROVGStatePortRows> state(port.get());
    if (state.empty()) return;
    if (!state.proc<kivclient::ROVGStatePortRows::IsGStatePort>()(port.get())) return;
    port_ = port;
    state_ = std::move(state);
}

CROVFlatteningPort::CROVFlatteningPort(KIVContainer container) : state_(container) {
    if (state_.empty()) return;
    table_ = GetROVFlatteningPortInterface();
    // Resetting state_ keeps the two members in step: both are set or both are empty.
    if (table_ == nullptr) state_ = CROVGStatePort();
}

CROVFlatteningPort::CROVFlatteningPort(const CROVPort& port) {
    if (port.empty()) return;
    // The table comes first because its IsFlatteningPort row must approve the port before any
    // handle is bound.
    auto* table = GetROVFlatteningPortInterface();
    if (table == nullptr) return;
    if (!table->proc<ROVFlatteningPortRows::IsFlatteningPort>()(port.get())) return;
    state_ = CROVGStatePort(port.get());
    if (!state_.empty()) table_ = table;
}

CGPLineSegment::CGPLineSegment(KIVContainer segment, bool adopt) : ref_(ReferenceOf(segment, adopt)) {
    if (!ref_) return;
    // raw_ is a plain copy of the pointer that ref_ keeps alive, so it is valid just as long as
    // ref_ holds the segment.
    raw_ = ref_.get();
    port_ = CROVPort(raw_);
    table_ = methodTables<GPLineSegmentRows>.Find(raw_);
}

CKIVRewindableStream::CKIVRewindableStream(KIVContainer container, bool adopt) : simple_(container, adopt) {
    if (simple_.empty()) return;
    rewindable_ = ClientHandle<kivclient::KIVRewindableStreamRows>(simple_.get());
    if (rewindable_.empty()) simple_ = CKIVSimpleStream();
}

// Builds on the rewindable handle, so a container needs the simple, rewindable and positionable
// interfaces together; lacking one of them gives an empty handle.
CKIVPositionableStream::CKIVPositionableStream(KIVContainer container, bool adopt)
    : rewindable_(container, adopt) {
    if (rewindable_.empty()) return;
    positionable_ = ClientHandle<kivclient::KIVPositionableStreamRows>(rewindable_.get());
    if (positionable_.empty()) rewindable_ = CKIVRewindableStream();
}

}  // namespace vividoc
