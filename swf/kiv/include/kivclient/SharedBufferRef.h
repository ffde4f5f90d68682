#pragma once

#include "kivclient/SharedBuffer.h"

#include <utility>

namespace kivclient {

// One counted reference to a host shared buffer with its data address and size.
template <typename Policy>
class KIVSharedBufferRef {
public:
    KIVSharedBufferRef() = default;
    // Adds a reference to an existing buffer (none for null). A shared-buffer
    // interface that cannot be bound raises "Missing Interface" under a policy
    // that raises on missing rows, else leaves the reference empty.
    explicit KIVSharedBufferRef(KIVSharedBuff buffer) { attach(buffer); }
    KIVSharedBufferRef(const KIVSharedBufferRef& other) { attach(other.buffer_); }
    KIVSharedBufferRef& operator=(const KIVSharedBufferRef& other) {
        KIVSharedBufferRef copy(other);
        std::swap(buffer_, copy.buffer_);
        std::swap(data_, copy.data_);
        std::swap(size_, copy.size_);
        return *this;
    }
    ~KIVSharedBufferRef() { release(); }

    // Takes over a reference the caller holds.
    static KIVSharedBufferRef adopt(KIVSharedBuff buffer) {
        KIVSharedBufferRef held(buffer);
        release(buffer);
        return held;
    }

    // A new zero-filled buffer of that many bytes in place of the held one. A
    // failed allocation keeps the held buffer (and raises under a policy that
    // raises on failed allocations).
    void Allocate(KIVUInt32 size) {
        KIVSharedBuff buffer = NewKIVSharedBuffer<Policy>(size, nullptr, nullptr, 0);
        if (buffer == nullptr) return;
        release();
        buffer_ = buffer;
        data_ = buffers()->template proc<KIVSharedBuffRows::GetBuffer>()(buffer);
        size_ = size;
    }

    KIVSharedBuff handle() const { return buffer_; }
    void* data() const { return data_; }
    KIVUInt32 size() const { return size_; }

private:
    static auto* buffers() { return CoreTables<Policy>::sharedBuffers.get(); }

    static void release(KIVSharedBuff buffer) noexcept {
        auto releaseProc = CoreTables<Policy>::sharedBuffers.template proc<KIVSharedBuffRows::Release>();
        if (buffer && releaseProc) releaseProc(buffer);
    }

    void attach(KIVSharedBuff buffer) {
        if (buffer == nullptr) return;
        auto* bound = buffers();
        if (bound == nullptr) {
            if constexpr (!Policy::kRaisesOnMissingRow) return;
            ThrowMissingInterface<Policy>();
        }
        buffer_ = bound->template proc<KIVSharedBuffRows::AddRef>()(buffer);
        // A buffer the host refuses leaves the reference empty: no data, size 0.
        if (buffer_ == nullptr) return;
        data_ = bound->template proc<KIVSharedBuffRows::GetBuffer>()(buffer_);
        size_ = bound->template proc<KIVSharedBuffRows::GetSize>()(buffer_);
    }

    void release() noexcept {
        release(buffer_);
        buffer_ = nullptr;
        data_ = nullptr;
        size_ = 0;
    }

    KIVSharedBuff buffer_ = nullptr;
    void* data_ = nullptr;
    KIVUInt32 size_ = 0;
};

}  // namespace kivclient
