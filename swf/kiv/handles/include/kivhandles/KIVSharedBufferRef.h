#pragma once

#include "kivhandles/ClientHandles.h"

namespace KIV_T_MT {

// One counted reference to a host shared buffer with its data address and size.
class KIVSharedBufferRef {
public:
    KIVSharedBufferRef() = default;
    // Adds a reference to an existing buffer (none for null); a shared-buffer
    // interface that cannot be bound raises "Missing Interface".
    explicit KIVSharedBufferRef(KIVSharedBuff buffer);
    KIVSharedBufferRef(const KIVSharedBufferRef& other);
    KIVSharedBufferRef& operator=(const KIVSharedBufferRef& other);
    ~KIVSharedBufferRef();

    // A new zero-filled buffer of that many bytes in place of the held one.
    void Allocate(KIVUInt32 size);

    KIVSharedBuff handle() const { return buffer_; }
    void* data() const { return data_; }
    KIVUInt32 size() const { return size_; }

private:
    void attach(KIVSharedBuff buffer);
    void release() noexcept;

    KIVSharedBuff buffer_ = nullptr;
    void* data_ = nullptr;
    KIVUInt32 size_ = 0;
};

}  // namespace KIV_T_MT
