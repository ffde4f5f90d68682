// Client handles of Vantry's objects: one counted reference to an object's
// container with the table of its interface. A handle whose container the
// host refuses, or whose table cannot be bound, holds neither and stands for
// no object; callers test it before calling through it. What Vantry's
// procedures raise (CKIVError, std::bad_alloc, the movie writer's errors)
// passes through to the caller.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "vividoc/VantryTables.h"

#include <type_traits>

namespace vividoc {

template <typename Rows, typename Self>
class VantryHandle {
public:
    VantryHandle() = default;
    // Adds a reference to the container.
    explicit VantryHandle(KIVContainer container) : ref_(container) { bindOrLetGo(); }
    // Takes over the reference a procedure answered with.
    static Self adopt(KIVContainer container) {
        Self handle;
        VantryHandle& base = handle;
        base.ref_ = KIV_NT_NMT::KIVContainerRef::adopt(container);
        base.bindOrLetGo();
        return handle;
    }

    KIVContainer get() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    VantryTable<Rows>* table() const { return table_; }

protected:
    // A handle of no object whose table is bound all the same.
    void bindWithoutObject() { table_ = GetVantryTable<Rows>(); }

    // Calls the slot's procedure with the handle's container first. An empty
    // handle calls nothing and answers an empty result.
    template <typename Rows::Slot Slot, typename... Arguments>
    auto call(Arguments... arguments) const {
        using Result = std::invoke_result_t<kiv::ProcAt<Rows, Slot>, KIVContainer, Arguments...>;
        if constexpr (std::is_void_v<Result>) {
            if (*this) table_->template proc<Slot>()(ref_.get(), arguments...);
        } else {
            if (!*this) return Result{};
            return table_->template proc<Slot>()(ref_.get(), arguments...);
        }
    }

private:
    void bindOrLetGo() {
        if (!ref_) return;
        table_ = GetVantryTable<Rows>();
        if (table_ == nullptr) ref_ = KIV_NT_NMT::KIVContainerRef();
    }

    KIV_NT_NMT::KIVContainerRef ref_;
    VantryTable<Rows>* table_ = nullptr;
};

class VantryObjectRef : public VantryHandle<VantryObjectRows, VantryObjectRef> {
public:
    using VantryHandle::VantryHandle;
    // No object, with the table bound: as a frame's symbol object it stands
    // for the movie's main timeline.
    static VantryObjectRef MainTimeline();

    void SetDepth(KIVInt32 depth) const;
    void SetMatrix(const KIVMatrix* matrix) const;
    void SetName(const KIV_NT_NMT::KIVStringAtom& name) const;
};

class VantryFrameRef : public VantryHandle<VantryFrameRows, VantryFrameRef> {
public:
    using VantryHandle::VantryHandle;

    void Show(const VantryObjectRef& object) const;
    void Remove(const VantryObjectRef& object) const;
    void AddABC(KIVSharedBuff code) const;
    void AddSymbol(const VantryObjectRef& object, const KIV_NT_NMT::KIVStringAtom& className) const;
    void AddBinaryData(KIVSharedBuff data, const KIV_NT_NMT::KIVStringAtom& className) const;
};

class VantryMovieClipRef : public VantryHandle<VantryMovieClipRows, VantryMovieClipRef> {
public:
    using VantryHandle::VantryHandle;

    VantryFrameRef NewFrame() const;
    VantryObjectRef NewObject() const;
    void BeginDefinition() const;
    void EndDefinition() const;
};

class VantryButtonRef;

class VantryAnimationRef : public VantryHandle<VantryAnimationRows, VantryAnimationRef> {
public:
    using VantryHandle::VantryHandle;

    // A new movie in memory; empty when Vantry's table is missing or no movie could be made.
    static VantryAnimationRef NewSWFAnimation();

    void SetCubicCurveTolerance(double tolerance) const;
    void SetFrameDimensions(KIVInt32 width, KIVInt32 height) const;
    void SetSwfVersion(KIVInt32 version) const;
    void SetFrameRate(float rate) const;
    void SetNetworkAccess(KIVInt32 access) const;
    void EnableAS3Support() const;
    void SetRasterCompression(KIVInt32 mode) const;
    // True only when the whole movie reached the stream.
    bool Export2(KIVContainer stream, bool compress) const;
    VantryFrameRef NewFrame() const;
    VantryMovieClipRef NewMovieClip() const;
    VantryButtonRef NewButton() const;
    // The frame at a 0-based index.
    VantryFrameRef GetFrame(KIVInt32 index) const;
};

class VantryButtonRef : public VantryHandle<VantryButtonRows, VantryButtonRef> {
public:
    using VantryHandle::VantryHandle;

    VantryObjectRef NewObject() const;
    void BeginDefinition() const;
    void EndDefinition() const;
    void SetDownMovie(const VantryMovieClipRef& clip) const;
    void SetOverMovie(const VantryMovieClipRef& clip) const;
    void SetUpMovie(const VantryMovieClipRef& clip) const;
    // The corners of the area, in pixels.
    void SetHitArea(const VantryAnimationRef& movie, KIVInt32 x0, KIVInt32 y0, KIVInt32 x1,
                    KIVInt32 y1) const;
};

// A SWF drawing port of Vantry, with the table that makes ports and keeps
// their display depth.
class VantryPortRef : public VantryHandle<ROVSWFNewPortRows, VantryPortRef> {
public:
    VantryPortRef() = default;
    // Over an existing port (a reference is added).
    explicit VantryPortRef(KIVContainer port) : VantryHandle(port) {}
    // A new port drawing into `frame` (kind 9 and flags 1 for a page, with the
    // page's frame as both frame and target); empty when Vantry's table is
    // missing or the port could not be made.
    VantryPortRef(KIVInt32 width, KIVInt32 height, KIVInt32 kind, const VantryFrameRef& frame,
                  const VantryFrameRef& target, const VantryAnimationRef& animation, KIVInt32 flags);

    KIVUInt32 GetCurrentDepth() const;
    void SetCurrentDepth(KIVUInt32 depth) const;
};

}  // namespace vividoc
