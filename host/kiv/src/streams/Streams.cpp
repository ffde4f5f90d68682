/*
 * Implements the host's own streams, each a position over a store that several streams may share.
 * The factory procedures create a store and wrap it in a container; the stream procedures take the
 * host lock, turn the container back into its HostStream, check the arguments, then move bytes or
 * the position. A position advances after a transfer has succeeded, so a failed one leaves it
 * where it was. Independent streams come from wrapping the same store again, and a failure can be
 * planned per stream for tests.
 */
#include "Streams.h"

#include "ClientStreams.h"
#include "StreamStore.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/FailureInjection.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/Registry.h"
#include "core/StreamLists.h"
#include "kiv/kiv_streams.h"

#include <algorithm>

namespace kivhost {
namespace {

constexpr const char* kSignature = "KIVHostStream";

// One stream: a position of its own over a store it may share.
struct HostStream {
    std::shared_ptr<StreamStore> store;
    KIVInt32 position = 0;
    KIVInt32 bytesBeforeFailure = -1;  // negative: no failure planned
};

void KIV_CALL destroyStream(void* instance) { delete static_cast<HostStream*>(instance); }

// The container owns the HostStream and destroyStream deletes it. The store is held by shared
// pointer, so it lasts until the last stream over it is gone.
KIVContainer wrap(std::shared_ptr<StreamStore> store) {
    auto* stream = new HostStream{std::move(store)};
    return newHostObject(kSignature,
                         {"KIVSimpleStreamInterface", "KIVRewindableStreamInterface",
                          "KIVPositionableStreamInterface", "KIVDataStoreInterface",
                          "KIVSizedDataStoreInterface", "KIVDataBlockStreamInterface"},
                         stream, &destroyStream);
}

// Null means the container is no stream of this kind, which callers report as an invalid
// container. Callers hold the host lock for as long as they use the pointer.
HostStream* streamOf(KIVContainer container, const char* procedure) {
    return static_cast<HostStream*>(hostInstance(container, kSignature, procedure));
}

KIVErr invalidContainer(const char* procedure) {
    return hostError(HostErrorCode::InvalidContainer, procedure);
}
KIVErr invalidArgument(const char* procedure) { return hostError(HostErrorCode::InvalidArgument, procedure); }

// Spends the planned budget; false when this transfer would go past it.
bool withinBudget(HostStream& stream, KIVInt32 count) {
    // With 10 bytes planned, a transfer of 6 passes and leaves 4. Another of 6 is refused whole
    // and still leaves 4, after which one of 4 passes and leaves 0. Empty transfers pass even
    // then.
    if (stream.bytesBeforeFailure < 0) return true;
    if (count > stream.bytesBeforeFailure) return false;
    stream.bytesBeforeFailure -= count;
    return true;
}

KIVErr KIV_CALL newMemoryStream(KIVContainer* out) {
    if (out == nullptr) return invalidArgument("KIVNewPositionableMemoryStreamProc");
    *out = wrap(std::make_shared<MemoryStore>());
    return nullptr;
}

KIVErr KIV_CALL newFileStream(KIVContainer* out, const wchar_t* path, KIVInt32 mode) {
    static const char* procedure = "KIVNewPositionableFileStreamProc";
    if (out) *out = nullptr;
    // A mode outside 1 to 3 is the caller's mistake and answers InvalidArgument; a file that will
    // not open in a valid mode answers StreamFailure below.
    if (out == nullptr || path == nullptr || mode < 1 || mode > 3) return invalidArgument(procedure);
    auto store = FileStore::open(path, mode);
    if (store == nullptr) return hostError(HostErrorCode::StreamFailure, procedure);
    *out = wrap(std::move(store));
    return nullptr;
}

KIVErr KIV_CALL read(KIVContainer container, KIVInt32* count, void* buffer, KIVInt32 size) {
    static const char* procedure = "KIVSimpleStreamReadProc";
    if (count) *count = 0;
    HostLock lock(hostMutex());
    HostStream* stream = streamOf(container, procedure);
    if (stream == nullptr) return invalidContainer(procedure);
    if (count == nullptr || size < 0 || (buffer == nullptr && size > 0)) return invalidArgument(procedure);
    // A read past the end is shortened, not refused: at position 8 of 10 bytes, asking for 5 moves
    // 2, and at the end it moves 0 with no error. The inner maximum covers a store that reports a
    // size below the position, as a file store does with 0 when it cannot tell its size.
    const KIVInt32 moved = std::min(size, std::max(0, stream->store->size() - stream->position));
    if (!withinBudget(*stream, moved) || !stream->store->read(stream->position, buffer, moved))
        return hostError(HostErrorCode::StreamFailure, procedure);
    stream->position += moved;
    *count = moved;
    return nullptr;
}

KIVErr KIV_CALL write(KIVContainer container, const void* buffer, KIVInt32 size) {
    static const char* procedure = "KIVSimpleStreamWriteProc";
    HostLock lock(hostMutex());
    HostStream* stream = streamOf(container, procedure);
    if (stream == nullptr) return invalidContainer(procedure);
    if (size < 0 || (buffer == nullptr && size > 0)) return invalidArgument(procedure);
    // The order matters: an injected failure stops the call before the budget is spent, and a
    // refused budget stops it before the store is touched. Unlike a read, a write is not
    // shortened; it moves all its bytes or fails.
    if (injectedFailure(KIVHostFailStreamWrite) || !withinBudget(*stream, size) ||
        !stream->store->write(stream->position, buffer, size))
        return hostError(HostErrorCode::StreamFailure, procedure);
    stream->position += size;
    return nullptr;
}

// The copy shares the bytes, so a write through either stream is seen by both. It starts at
// position 0 with no failure planned, whatever the state of the stream it came from.
KIVErr independentCopy(KIVContainer container, KIVContainer* out, const char* procedure) {
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    HostStream* stream = streamOf(container, procedure);
    if (stream == nullptr) return invalidContainer(procedure);
    if (out == nullptr) return invalidArgument(procedure);
    *out = wrap(stream->store);
    return nullptr;
}

KIVErr KIV_CALL createIndependentlyRewindable(KIVContainer container, KIVContainer* out) {
    return independentCopy(container, out, "KIVRewindableStreamCreateIndependentlyRewindableStreamProc");
}

KIVErr KIV_CALL createIndependentlyPositionable(KIVContainer container, KIVContainer* out) {
    return independentCopy(container, out, "KIVPositionableStreamCreateIndependentlyPositionableStreamProc");
}

KIVErr KIV_CALL rewind(KIVContainer container) {
    static const char* procedure = "KIVRewindableStreamRewindProc";
    HostLock lock(hostMutex());
    HostStream* stream = streamOf(container, procedure);
    if (stream == nullptr) return invalidContainer(procedure);
    stream->position = 0;
    return nullptr;
}

KIVErr KIV_CALL mark(KIVContainer container, KIVInt32* position) {
    static const char* procedure = "KIVPositionableStreamMarkProc";
    if (position) *position = 0;
    HostLock lock(hostMutex());
    HostStream* stream = streamOf(container, procedure);
    if (stream == nullptr) return invalidContainer(procedure);
    if (position == nullptr) return invalidArgument(procedure);
    *position = stream->position;
    return nullptr;
}

KIVErr KIV_CALL seek(KIVContainer container, KIVInt32 position, KIVInt32 mode) {
    static const char* procedure = "KIVPositionableStreamSeekProc";
    HostLock lock(hostMutex());
    HostStream* stream = streamOf(container, procedure);
    if (stream == nullptr) return invalidContainer(procedure);
    // The mode picks the origin: 0 the start, 1 the current position, 2 the end. The mode is
    // checked before it is used as an index.
    const KIVInt32 origins[] = {0, stream->position, stream->store->size()};
    if (mode < 0 || mode > 2) return invalidArgument(procedure);
    // The sum is made in 64 bits so that it cannot overflow before the range check. In a 10-byte
    // store, mode 2 with -3 gives 7, while mode 1 with -5 from position 4 gives -1 and is refused.
    // The end itself is allowed, so a client can seek there and append.
    const long long target = static_cast<long long>(origins[mode]) + position;
    if (target < 0 || target > stream->store->size()) return hostError(HostErrorCode::OutOfRange, procedure);
    stream->position = static_cast<KIVInt32>(target);
    return nullptr;
}

}  // namespace

// Replaces any earlier plan with a budget counted from now and shared by reads and writes; a
// negative number cancels the plan. A container that is no host stream is left alone.
void failStreamAfter(KIVContainer container, KIVInt32 bytes) {
    HostLock lock(hostMutex());
    if (HostStream* stream = streamOf(container, "KIVHost_Test_FailStreamAfter"))
        stream->bytesBeforeFailure = bytes < 0 ? -1 : bytes;
}

// The bytes are copied into a new store, so the caller's buffer may go once this returns. The
// stream starts at position 0, and a size of 0 or less gives an empty one.
KIVContainer newStreamOverBytes(const void* bytes, KIVInt32 size) {
    auto store = std::make_shared<MemoryStore>();
    if (size > 0 && !store->write(0, bytes, size)) return nullptr;
    return wrap(std::move(store));
}

void registerStreamInterfaces() {
    registerHostInterface<KIVStreamFactoryList>(
        "KIVStreamFactoryInterface",
        {
            {"NewPositionableMemoryStream", "KIVNewPositionableMemoryStreamProc", &newMemoryStream},
            {"NewPositionableFileStream", "KIVNewPositionableFileStreamProc", &newFileStream},
        });
    registerHostInterface<KIVSimpleStreamList>("KIVSimpleStreamInterface",
                                               {
                                                   {"Read", "KIVSimpleStreamReadProc", &read},
                                                   {"Write", "KIVSimpleStreamWriteProc", &write},
                                               });
    registerHostInterface<KIVRewindableStreamList>(
        "KIVRewindableStreamInterface",
        {
            {"CreateIndependentlyRewindableStream",
             "KIVRewindableStreamCreateIndependentlyRewindableStreamProc", &createIndependentlyRewindable},
            {"Rewind", "KIVRewindableStreamRewindProc", &rewind},
        });
    registerHostInterface<KIVPositionableStreamList>(
        "KIVPositionableStreamInterface",
        {
            {"CreateIndependentlyPositionableStream",
             "KIVPositionableStreamCreateIndependentlyPositionableStreamProc",
             &createIndependentlyPositionable},
            {"Mark", "KIVPositionableStreamMarkProc", &mark},
            {"Seek", "KIVPositionableStreamSeekProc", &seek},
        });
    // The client streams put their factory row under the same factory interface name as the two
    // rows above, so one interface name covers both kinds.
    registerClientStreamInterfaces();
}

}  // namespace kivhost
