/*
 * Keeps a counted reference to a host shared buffer, together with its data pointer and size.
 * Those two are read once, when the buffer is attached or allocated, so later reads need no host
 * call.
 */
#include "kivhandles/KIVSharedBufferRef.h"

#include <utility>

namespace KIV_T_MT {
namespace {

using Rows = kivclient::KIVSharedBuffRows;

auto& boundBuffers() {
    auto* buffers = CoreTables::sharedBuffers.get();
    if (buffers == nullptr) ThrowMissingInterface();
    return *buffers;
}

}  // namespace

KIVSharedBufferRef::KIVSharedBufferRef(KIVSharedBuff buffer) { attach(buffer); }

KIVSharedBufferRef::KIVSharedBufferRef(const KIVSharedBufferRef& other) { attach(other.buffer_); }

KIVSharedBufferRef& KIVSharedBufferRef::operator=(const KIVSharedBufferRef& other) {
    // The new reference is taken in a copy first, so a throw leaves this object unchanged and
    // self-assignment works. The old buffer is released when the copy goes out of scope.
    KIVSharedBufferRef copy(other);
    std::swap(buffer_, copy.buffer_);
    std::swap(data_, copy.data_);
    std::swap(size_, copy.size_);
    return *this;
}

KIVSharedBufferRef::~KIVSharedBufferRef() { release(); }

void KIVSharedBufferRef::Allocate(KIVUInt32 size) {
    // The new buffer is made before the old one is given up, so a throw here keeps the old
    // contents.
    KIVSharedBuff buffer = NewKIVSharedBuffer(size, nullptr, nullptr, 0);
    release();
    buffer_ = buffer;
    auto& buffers = *CoreTables::sharedBuffers.get();
    data_ = buffers.proc<KIVSharedBuffGetBufferProc>(Rows::GetBuffer)(buffer);
    size_ = size;
}

void KIVSharedBufferRef::attach(KIVSharedBuff buffer) {
    // Nothing held earlier is released here, so this belongs on a fresh object, as in the two
    // constructors.
    if (buffer == nullptr) return;
    auto& buffers = boundBuffers();
    buffer_ = buffers.proc<KIVSharedBuffAddRefProc>(Rows::AddRef)(buffer);
    // A buffer the host refuses leaves the reference empty: no data, size 0.
    if (buffer_ == nullptr) return;
    data_ = buffers.proc<KIVSharedBuffGetBufferProc>(Rows::GetBuffer)(buffer_);
    size_ = buffers.proc<KIVSharedBuffGetSizeProc>(Rows::GetSize)(buffer_);
}

void KIVSharedBufferRef::release() noexcept {
    // This runs in the destructor and must not throw, so it tests for a missing procedure instead
    // of using boundBuffers.
    auto releaseProc = CoreTables::sharedBuffers.proc<KIVSharedBuffReleaseProc>(Rows::Release);
    if (buffer_ && releaseProc) releaseProc(buffer_);
    buffer_ = nullptr;
    data_ = nullptr;
    size_ = 0;
}

}  // namespace KIV_T_MT
