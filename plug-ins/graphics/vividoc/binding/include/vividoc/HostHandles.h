// The plug-in's handles over host objects: a counted container and the table
// that serves it. A handle that cannot get its table drops the container and
// stays empty instead of raising; callers test emptiness, since most treat an
// empty handle as nothing to draw.
#pragma once

#include "vividoc/PlugInTables.h"

namespace vividoc {

using KIV_NT_NMT::KIVContainerRef;

// Takes a reference, or the caller's when adopting.
inline KIVContainerRef ReferenceOf(KIVContainer container, bool adopt) {
    return adopt ? KIVContainerRef::adopt(container) : KIVContainerRef(container);
}

// An object whose procedures are global: the static table of its interface.
template <typename Rows>
class TableHandle {
public:
    TableHandle() = default;
    explicit TableHandle(KIVContainer container, bool adopt = false) : ref_(ReferenceOf(container, adopt)) {
        if (!ref_) return;
        table_ = GetHostTable<Rows>();
        if (table_ == nullptr) ref_ = KIVContainerRef();
    }

    KIVContainer get() const { return ref_.get(); }
    bool empty() const { return ref_.get() == nullptr; }
    HostTable<Rows>* table() const { return table_; }
    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> proc() const {
        return table_->template proc<Slot>();
    }

private:
    KIVContainerRef ref_;
    HostTable<Rows>* table_ = nullptr;
};

using CROVColorSpace = TableHandle<kivclient::ROVColorSpaceRows>;
using CROVOPI = TableHandle<kivclient::ROVOPIRows>;

// An image, with the queries that hand out objects of their own. Each raises
// an error the host answers.
class CROVImage : public TableHandle<kivclient::ROVImageRows> {
public:
    using TableHandle::TableHandle;

    // The pixels, shared with the image, with a reference of the caller's:
    // empty (no data, size 0) for a virtual image, which has none.
    KIV_NT_NMT::KIVSharedBufferRef GetSharedBuffer() const;
    // The image a virtual image is produced from; empty for any other.
    CROVImage GetVirtualImage() const;
    // The image's OPI information, empty when it has none.
    CROVOPI GetOPI() const;
};
using CROVPaint = TableHandle<kivclient::ROVPaintRows>;
using CROVPath = TableHandle<kivclient::ROVPathRows>;

// An object bound per implementation (KIVClientHandle): the method table its
// interface's list holds for the container.
template <typename Rows>
class ClientHandle {
public:
    ClientHandle() = default;
    explicit ClientHandle(KIVContainer container, bool adopt = false) : ref_(ReferenceOf(container, adopt)) {
        if (!ref_) return;
        table_ = methodTables<Rows>.Find(ref_.get());
        if (table_ == nullptr) ref_ = KIVContainerRef();
    }

    KIVContainer get() const { return ref_.get(); }
    bool empty() const { return ref_.get() == nullptr; }
    void* const* table() const { return table_; }
    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> proc() const {
        return reinterpret_cast<kiv::ProcAt<Rows, Slot>>(table_[Slot]);
    }

protected:
    void clear() {
        ref_ = KIVContainerRef();
        table_ = nullptr;
    }

private:
    KIVContainerRef ref_;
    void* const* table_ = nullptr;
};

using CROVPort = ClientHandle<kivclient::ROVPortRows>;
using CKIVSimpleStream = ClientHandle<kivclient::KIVSimpleStreamRows>;

// A port with graphics state: a port handle and the graphics-state table.
class CROVGStatePort {
public:
    CROVGStatePort() = default;
    explicit CROVGStatePort(KIVContainer container);
    // Only a port that says it keeps a graphics state; any other leaves this
    // empty and the port's count as it was.
    explicit CROVGStatePort(const CROVPort& port);

    KIVContainer get() const { return state_.get(); }
    bool empty() const { return state_.empty(); }
    const CROVPort& port() const { return port_; }
    template <kivclient::ROVGStatePortRows::Slot Slot>
    kiv::ProcAt<kivclient::ROVGStatePortRows, Slot> proc() const {
        return state_.proc<Slot>();
    }

private:
    CROVPort port_;
    ClientHandle<kivclient::ROVGStatePortRows> state_;
};

// A flattening port: a graphics-state port served by the flattening table.
class CROVFlatteningPort {
public:
    CROVFlatteningPort() = default;
    explicit CROVFlatteningPort(KIVContainer container);
    // Only a port that says it flattens; any other leaves this empty and the
    // port's count as it was.
    explicit CROVFlatteningPort(const CROVPort& port);

    KIVContainer get() const { return state_.get(); }
    bool empty() const { return table_ == nullptr; }
    const CROVGStatePort& gstatePort() const { return state_; }
    template <ROVFlatteningPortRows::Slot Slot>
    kiv::ProcAt<ROVFlatteningPortRows, Slot> proc() const {
        return table_->template proc<Slot>();
    }

private:
    CROVGStatePort state_;
    HostTable<ROVFlatteningPortRows>* table_ = nullptr;
};

// A segment of the host's colour pipeline: a port over the segment container,
// the container kept raw beside it, and the segment table when the segment
// list knows the container.
class CGPLineSegment {
public:
    CGPLineSegment() = default;
    explicit CGPLineSegment(KIVContainer segment, bool adopt = false);

    KIVContainer get() const { return raw_; }
    bool empty() const { return raw_ == nullptr; }
    const CROVPort& port() const { return port_; }
    void* const* table() const { return table_; }
    template <GPLineSegmentRows::Slot Slot>
    kiv::ProcAt<GPLineSegmentRows, Slot> proc() const {
        return reinterpret_cast<kiv::ProcAt<GPLineSegmentRows, Slot>>(table_[Slot]);
    }

private:
    CROVPort port_;
    KIVContainerRef ref_;
    KIVContainer raw_ = nullptr;
    void* const* table_ = nullptr;
};

// A stream handle over a chain of method tables: the simple stream's, then
// the rewindable one's, then the positionable one's. A missing table leaves
// the handle empty.
class CKIVRewindableStream {
public:
    CKIVRewindableStream() = default;
    explicit CKIVRewindableStream(KIVContainer container, bool adopt = false);

    KIVContainer get() const { return rewindable_.get(); }
    bool empty() const { return rewindable_.empty(); }
    const CKIVSimpleStream& simple() const { return simple_; }
    template <kivclient::KIVRewindableStreamRows::Slot Slot>
    kiv::ProcAt<kivclient::KIVRewindableStreamRows, Slot> proc() const {
        return rewindable_.proc<Slot>();
    }

private:
    CKIVSimpleStream simple_;
    ClientHandle<kivclient::KIVRewindableStreamRows> rewindable_;
};

class CKIVPositionableStream {
public:
    CKIVPositionableStream() = default;
    explicit CKIVPositionableStream(KIVContainer container, bool adopt = false);

    KIVContainer get() const { return positionable_.get(); }
    bool empty() const { return positionable_.empty(); }
    const CKIVRewindableStream& rewindable() const { return rewindable_; }
    template <kivclient::KIVPositionableStreamRows::Slot Slot>
    kiv::ProcAt<kivclient::KIVPositionableStreamRows, Slot> proc() const {
        return positionable_.proc<Slot>();
    }

private:
    CKIVRewindableStream rewindable_;
    ClientHandle<kivclient::KIVPositionableStreamRows> positionable_;
};

using CFZText = ClientHandle<kivclient::FZTextRows>;
using CFZTextList = ClientHandle<kivclient::FZTextListRows>;
using CROVSharedBezierPath = TableHandle<kivclient::ROVSharedBezierPathRows>;

}  // namespace vividoc
