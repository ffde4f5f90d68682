#pragma once

#include "kivclient/Binding.h"

namespace kivclient {

// A new host shared buffer; with caller data the buffer owns it from then on.
// Whenever no buffer comes back, the data goes to its dispose procedure
// instead, once.
template <typename Policy>
KIVSharedBuff NewKIVSharedBuffer(KIVUInt32 size, void* data, KIVDisposeProc dispose, KIVInt32 fourth) {
    const auto disposeData = [&] {
        if (data && dispose) dispose(data, fourth);
    };
    decltype(CoreTables<Policy>::sharedBuffers.get()) buffers = nullptr;
    try {
        buffers = CoreTables<Policy>::sharedBuffers.get();
    } catch (...) {
        disposeData();
        throw;
    }
    if (buffers == nullptr) {
        disposeData();
        if constexpr (!Policy::kRaisesOnMissingRow) return nullptr;
        ThrowMissingInterface<Policy>();
    }
    KIVSharedBuff buffer =
        buffers->template proc<KIVSharedBuffRows::NewBuffer>()(size, data, dispose, fourth);
    if (buffer == nullptr) {
        disposeData();
        if constexpr (!Policy::kRaisesOnFailedAllocation) return nullptr;
        ThrowBadAlloc();
    }
    return buffer;
}

}  // namespace kivclient
