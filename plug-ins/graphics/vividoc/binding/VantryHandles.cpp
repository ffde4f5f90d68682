/*
 * Wraps the host's Vantry tables, which build animations out of frames, objects, movie clips and
 * buttons, in typed handles. NewSWFAnimation and the VantryPortRef constructor start from a table
 * lookup and give an empty handle if it fails. The other calls go through the table their handle
 * is bound to. Containers that come back from a creating row are adopted, so the new handle owns
 * the reference it was given, while arguments are passed as bare containers and stay owned by the
 * caller's handles.
 */
#include "vividoc/VantryHandles.h"

namespace vividoc {

// Binds the table without a container, so the result can be passed to AddSymbol, where it stands
// for the main timeline rather than for a placed object.
VantryObjectRef VantryObjectRef::MainTimeline() {
    VantryObjectRef timeline;
    timeline.bindWithoutObject();
    return timeline;
}

void VantryObjectRef::SetDepth(KIVInt32 depth) const { call<VantryObjectRows::SetDepth>(depth); }

void VantryObjectRef::SetMatrix(const KIVMatrix* matrix) const {
    // The row reads the matrix as a plain run of floats, so this cast relies on KIVMatrix being
    // laid out as just that, in the order the row expects.
    call<VantryObjectRows::SetMatrix>(reinterpret_cast<const float*>(matrix));
}

void VantryObjectRef::SetName(const KIV_NT_NMT::KIVStringAtom& name) const {
    call<VantryObjectRows::SetName>(name.atom());
}

void VantryFrameRef::Show(const VantryObjectRef& object) const { call<VantryFrameRows::Show>(object.get()); }

void VantryFrameRef::Remove(const VantryObjectRef& object) const {
    call<VantryFrameRows::Remove>(object.get());
}

// The buffer is passed as it is; no reference is added or released here, so the caller still
// answers for its own.
void VantryFrameRef::AddABC(KIVSharedBuff code) const { call<VantryFrameRows::AddABC>(code); }

// The symbol object may stand for the main timeline, so the frame calls
// through its table with whatever container the object holds.
void VantryFrameRef::AddSymbol(const VantryObjectRef& object,
                               const KIV_NT_NMT::KIVStringAtom& className) const {
    call<VantryFrameRows::AddSymbol>(object.get(), className.atom());
}

void VantryFrameRef::AddBinaryData(KIVSharedBuff data, const KIV_NT_NMT::KIVStringAtom& className) const {
    call<VantryFrameRows::AddBinaryData>(data, className.atom());
}

// The frame belongs to this clip's definition, whereas VantryAnimationRef::NewFrame asks the
// animation's table for one.
VantryFrameRef VantryMovieClipRef::NewFrame() const {
    return VantryFrameRef::adopt(call<VantryMovieClipRows::NewFrame>());
}

VantryObjectRef VantryMovieClipRef::NewObject() const {
    return VantryObjectRef::adopt(call<VantryMovieClipRows::NewObject>());
}

// Nothing here pairs this with EndDefinition, so the caller must keep the two in order.
void VantryMovieClipRef::BeginDefinition() const { call<VantryMovieClipRows::BeginDefinition>(); }

void VantryMovieClipRef::EndDefinition() const { call<VantryMovieClipRows::EndDefinition>(); }

// Static, because there is no animation to call through yet: the row is taken straight from the
// table and needs no container.
VantryAnimationRef VantryAnimationRef::NewSWFAnimation() {
    auto* table = GetVantryTable<VantryAnimationRows>();
    if (table == nullptr) return {};
    return adopt(table->proc<VantryAnimationRows::NewSWFAnimation>()());
}

void VantryAnimationRef::SetCubicCurveTolerance(double tolerance) const {
    call<VantryAnimationRows::SetCubicCurveTolerance>(tolerance);
}

void VantryAnimationRef::SetFrameDimensions(KIVInt32 width, KIVInt32 height) const {
    call<VantryAnimationRows::SetFrameDimensions>(width, height);
}

void VantryAnimationRef::SetSwfVersion(KIVInt32 version) const {
    call<VantryAnimationRows::SetSwfVersion>(version);
}

void VantryAnimationRef::SetFrameRate(float rate) const { call<VantryAnimationRows::SetFrameRate>(rate); }

void VantryAnimationRef::SetNetworkAccess(KIVInt32 access) const {
    call<VantryAnimationRows::SetNetworkAccess>(access);
}

void VantryAnimationRef::EnableAS3Support() const { call<VantryAnimationRows::EnableAS3Support>(); }

void VantryAnimationRef::SetRasterCompression(KIVInt32 mode) const {
    call<VantryAnimationRows::SetRasterCompression>(mode);
}

// The row takes and answers integers, so compress goes over as 1 or 0 and any nonzero answer
// counts as true. The result is the caller's to check, as nothing is raised here.
bool VantryAnimationRef::Export2(KIVContainer stream, bool compress) const {
    return call<VantryAnimationRows::Export2>(stream, KIVInt32(compress ? 1 : 0)) != 0;
}

VantryFrameRef VantryAnimationRef::NewFrame() const {
    return VantryFrameRef::adopt(call<VantryAnimationRows::NewFrame>());
}

VantryMovieClipRef VantryAnimationRef::NewMovieClip() const {
    return VantryMovieClipRef::adopt(call<VantryAnimationRows::NewMovieClip>());
}

VantryButtonRef VantryAnimationRef::NewButton() const {
    return VantryButtonRef::adopt(call<VantryAnimationRows::NewButton>());
}

// The index must not be negative: the row takes it unsigned, so -1 would arrive as 4294967295. The
// frame is adopted just like a newly made one.
VantryFrameRef VantryAnimationRef::GetFrame(KIVInt32 index) const {
    return VantryFrameRef::adopt(call<VantryAnimationRows::GetFrame>(static_cast<KIVUInt32>(index)));
}

VantryObjectRef VantryButtonRef::NewObject() const {
    return VantryObjectRef::adopt(call<VantryButtonRows::NewObject>());
}

void VantryButtonRef::BeginDefinition() const { call<VantryButtonRows::BeginDefinition>(); }

void VantryButtonRef::EndDefinition() const { call<VantryButtonRows::EndDefinition>(); }

// Passes the clip's container alone; the down, over and up clips are set by separate rows, and the
// caller's handle keeps its reference after the call.
void VantryButtonRef::SetDownMovie(const VantryMovieClipRef& clip) const {
    call<VantryButtonRows::SetDownMovie>(clip.get());
}

void VantryButtonRef::SetOverMovie(const VantryMovieClipRef& clip) const {
    call<VantryButtonRows::SetOverMovie>(clip.get());
}

void VantryButtonRef::SetUpMovie(const VantryMovieClipRef& clip) const {
    call<VantryButtonRows::SetUpMovie>(clip.get());
}

// The hit area is given as a whole animation followed by four integers, not as a movie clip like
// the button's other parts.
void VantryButtonRef::SetHitArea(const VantryAnimationRef& movie, KIVInt32 x0, KIVInt32 y0, KIVInt32 x1,
                                 KIVInt32 y1) const {
    call<VantryButtonRows::SetHitArea>(movie.get(), x0, y0, x1, y1);
}

VantryPortRef::VantryPortRef(KIVInt32 width, KIVInt32 height, KIVInt32 kind, const VantryFrameRef& frame,
                             const VantryFrameRef& target, const VantryAnimationRef& animation,
                             KIVInt32 flags) {
    // The creating row and the depth rows share one list, but creation has no port yet, so its
    // table comes from a lookup. Without the table the handle stays empty.
    auto* table = GetROVSWFNewPortInterface();
    if (table == nullptr) return;
    KIVContainer port = table->proc<ROVSWFNewPortRows::NewPort>()(
        width, static_cast<KIVUInt32>(height), kind, frame.get(), target.get(), animation.get(), flags);
    *this = adopt(port);
}

KIVUInt32 VantryPortRef::GetCurrentDepth() const { return call<ROVSWFNewPortRows::GetCurrentDepth>(); }

void VantryPortRef::SetCurrentDepth(KIVUInt32 depth) const {
    call<ROVSWFNewPortRows::SetCurrentDepth>(depth);
}

}  // namespace vividoc
