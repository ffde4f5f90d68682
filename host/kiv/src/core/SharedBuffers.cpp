/*
 * Hands out reference-counted byte blocks as opaque handles, backed either by the host's own
 * zero-filled memory or by a caller's data with its dispose procedure. newBuffer starts a record
 * at one reference and enters it in the registry, which the buffer rows then ask whether a handle
 * is live. When the last reference goes, or a sole holder deletes the buffer, retire empties and
 * parks the record, and the caller's dispose procedure runs only after the host lock is let go.
 */
#include "SharedBuffers.h"

#include "CoreInterfaces.h"
#include "Errors.h"
#include "FailureInjection.h"
#include "GuardedBlocks.h"
#include "HandleRegistry.h"
#include "HostLock.h"
#include "HostLog.h"
#include "BaseLists.h"
#include "ListedRows.h"
#include "Registry.h"
#include "kiv/kiv_base.h"

#include <memory>

struct KIVSharedBuffRecord {
    KIVUInt32 magic = 0;
    KIVInt32 references = 0;
    KIVUInt32 size = 0;
    void* data = nullptr;
    // Without caller data: a zero-filled block of the host's own.
    std::unique_ptr<unsigned char[], void (*)(unsigned char*)> ownBlock{nullptr, &kivhost::freeBlock};
    KIVDisposeProc dispose = nullptr;
    // Passed back untouched as the second argument of dispose.
    KIVInt32 fourth = 0;
};

namespace kivhost {
namespace {

constexpr KIVUInt32 kLiveMagic = 0x4B495642;  // 'KIVB'
constexpr KIVUInt32 kDeadMagic = 0x44454144;  // 'DEAD'

// Allocated once and never destroyed, so calls made while the process shuts down still find a
// registry.
HandleRegistry<KIVSharedBuffRecord>& buffers() {
    static auto* handles = new HandleRegistry<KIVSharedBuffRecord>("buffer");
    return *handles;
}

bool isLive(KIVSharedBuff buffer, const char* procedure) { return buffers().checkLive(buffer, procedure); }

struct PendingDispose {
    KIVDisposeProc dispose = nullptr;
    void* data = nullptr;
    KIVInt32 fourth = 0;
    void run() const {
        if (dispose && data) dispose(data, fourth);
    }
};

PendingDispose retire(KIVSharedBuff buffer) {
    // Copied before the fields are cleared below. An own block is left out, because the next line
    // frees it and no dispose procedure may see it.
    PendingDispose pending{buffer->dispose, buffer->ownBlock ? nullptr : buffer->data, buffer->fourth};
    buffer->ownBlock.reset();
    buffer->magic = kDeadMagic;
    buffer->data = nullptr;
    buffer->size = 0;
    // The record is parked, not deleted, so the handle's address is not freed here.
    buffers().park(buffer);
    return pending;
}

// On failure the caller keeps its data: the host disposes only what it took.
KIVSharedBuff KIV_CALL newBuffer(KIVUInt32 size, void* data, KIVDisposeProc dispose, KIVInt32 fourth) {
    if (injectedFailure(KIVHostFailNewBuffer)) return nullptr;
    auto* buffer = new KIVSharedBuffRecord;
    buffer->magic = kLiveMagic;
    buffer->references = 1;
    buffer->size = size;
    if (data == nullptr) {
        // Without data, dispose and fourth are ignored and keep their defaults.
        buffer->ownBlock.reset(allocateBlock(size));
        if (buffer->ownBlock == nullptr) {
            delete buffer;
            return nullptr;
        }
        buffer->data = buffer->ownBlock.get();
    } else {
        buffer->data = data;
        buffer->dispose = dispose;
        buffer->fourth = fourth;
    }
    // The lock is needed only from here: until add, no other caller can know the record.
    HostLock lock(hostMutex());
    buffers().add(buffer);
    return buffer;
}

KIVSharedBuff KIV_CALL addRefBuffer(KIVSharedBuff buffer) {
    if (buffer == nullptr) return nullptr;
    HostLock lock(hostMutex());
    if (!isLive(buffer, "KIVSharedBuffAddRefProc")) return nullptr;
    ++buffer->references;
    return buffer;
}

void KIV_CALL releaseBuffer(KIVSharedBuff buffer) {
    if (buffer == nullptr) return;
    PendingDispose pending;
    {
        HostLock lock(hostMutex());
        // The order matters: a handle that is not live returns before its count is touched. A
        // count of 2 drops to 1 and returns; a count of 1 drops to 0 and goes on to retire.
        if (!isLive(buffer, "KIVSharedBuffReleaseProc") || --buffer->references > 0) return;
        pending = retire(buffer);
    }
    pending.run();
}

// Deletes a buffer that only its maker holds.
KIVErr KIV_CALL deleteUnownedBuffer(KIVSharedBuff buffer) {
    static const char* procedure = "KIVSharedBuffDelUnownedProc";
    PendingDispose pending;
    {
        HostLock lock(hostMutex());
        if (!isLive(buffer, procedure)) return hostError(HostErrorCode::InvalidArgument, procedure);
        // Unlike a release, a refusal leaves the count as it was, and the buffer stays usable for
        // its other holders.
        if (buffer->references > 1) return hostError(HostErrorCode::InvalidArgument, procedure);
        pending = retire(buffer);
    }
    pending.run();
    return nullptr;
}

void* KIV_CALL getBuffer(KIVSharedBuff buffer) {
    HostLock lock(hostMutex());
    // The pointer outlives the lock, so the caller must hold a reference for as long as it uses
    // it.
    return isLive(buffer, "KIVSharedBuffGetBufferProc") ? buffer->data : nullptr;
}

KIVUInt32 KIV_CALL getSize(KIVSharedBuff buffer) {
    HostLock lock(hostMutex());
    return isLive(buffer, "KIVSharedBuffGetSizeProc") ? buffer->size : 0;
}

}  // namespace

KIVUInt32 bufferSize(KIVSharedBuff buffer) { return getSize(buffer); }

KIVSharedBuff newHostBuffer(KIVUInt32 size) { return newBuffer(size, nullptr, nullptr, 0); }
KIVSharedBuff retainBuffer(KIVSharedBuff buffer) { return addRefBuffer(buffer); }
void dropBuffer(KIVSharedBuff buffer) { releaseBuffer(buffer); }
void* bufferData(KIVSharedBuff buffer) { return getBuffer(buffer); }

int liveSharedBuffers() {
    HostLock lock(hostMutex());
    return static_cast<int>(buffers().live().size());
}

// Leaked buffers are dropped without disposing: the leak was reported already.
void resetSharedBuffers() {
    HostLock lock(hostMutex());
    // Deleting a record still frees an own block through the unique_ptr's deleter; only a caller's
    // dispose procedure goes uncalled.
    const auto remove = [](KIVSharedBuff buffer) { delete buffer; };
    buffers().clear(remove, remove);
}

void registerSharedBufferInterface() {
    registerHostInterface<KIVSharedBuffList>(
        "KIVSharedBuffInterface", {
                                      {"NewBuffer", "KIVSharedBuffNewBufferV2Proc", &newBuffer},
                                      {"DeleteUnowned", "KIVSharedBuffDelUnownedProc", &deleteUnownedBuffer},
                                      {"AddRef", "KIVSharedBuffAddRefProc", &addRefBuffer},
                                      {"Release", "KIVSharedBuffReleaseProc", &releaseBuffer},
                                      {"GetBuffer", "KIVSharedBuffGetBufferProc", &getBuffer},
                                      {"GetSize", "KIVSharedBuffGetSizeProc", &getSize},
                                  });
}

}  // namespace kivhost
