/*
 * Wraps host streams in three levels, simple, rewindable and positionable, each adding a method
 * table to the one below. All the levels share the single reference held by the base, and each
 * constructor looks up its table from that same container. Calls go through the stream's own
 * tables, while new memory streams come from the factory interface. Streams created by the host
 * pass through wrapNew, which balances their creation reference.
 */
#include "kivhandles/Streams.h"

#include "kiv/kiv_streams.h"

namespace KIV_T_MT {
namespace {

using kivclient::KIVPositionableStreamRows;
using kivclient::KIVRewindableStreamRows;
using kivclient::KIVSimpleStreamRows;
using kivclient::KIVStreamFactoryRows;

// A stream the host made for us: wrapped with a reference of its own, the
// creation reference dropped.
template <typename Handle>
Handle wrapNew(KIVContainer created) {
    // The local keeps the creation reference until the handle has taken its own. If the handle's
    // constructor throws, the stream is still released.
    const KIVContainerRef held = KIVContainerRef::adopt(created);
    return Handle(held.get());
}

}  // namespace

bool EnsureKIVStreamFactoryInterface() { return hostTable<KIVStreamFactoryRows>.get() != nullptr; }

KIVContainer NewKIVMemoryStream() {
    if (!EnsureKIVStreamFactoryInterface()) return nullptr;
    KIVContainer stream = nullptr;
    Check(hostTable<KIVStreamFactoryRows>.proc<KIVStreamFactoryRows::NewPositionableMemoryStream>()(&stream));
    // The result is raw and still carries its creation reference; CreateMemoryStream shows how to
    // wrap it.
    return stream;
}

CKIVSimpleStream::CKIVSimpleStream(KIVContainer stream)
    : ref_(TakeReference(stream)), simple_(FindMethodTable<KIVSimpleStreamRows>(ref_.get())) {}

KIVInt32 CKIVSimpleStream::Read(void* buffer, KIVInt32 size) const {
    KIVInt32 count = 0;
    Check(MethodProc<KIVSimpleStreamRows, KIVSimpleStreamRows::Read>(simple_)(get(), &count, buffer, size));
    // This is the count reported by the host, not the size requested, so callers should rely on it
    // to know how much of the buffer was filled.
    return count;
}

void CKIVSimpleStream::Write(const void* buffer, KIVInt32 size) const {
    Check(MethodProc<KIVSimpleStreamRows, KIVSimpleStreamRows::Write>(simple_)(get(), buffer, size));
}

CKIVRewindableStream::CKIVRewindableStream(KIVContainer stream)
    : CKIVSimpleStream(stream), rewindable_(FindMethodTable<KIVRewindableStreamRows>(get())) {}

void CKIVRewindableStream::Rewind() const {
    // The method is const because only the host's stream moves. Other handles on the same stream
    // see the new position as well.
    Check(MethodProc<KIVRewindableStreamRows, KIVRewindableStreamRows::Rewind>(rewindable_)(get()));
}

CKIVRewindableStream CKIVRewindableStream::CreateIndependentlyRewindableStream() const {
    KIVContainer copy = nullptr;
    Check(MethodProc<KIVRewindableStreamRows, KIVRewindableStreamRows::CreateIndependentlyRewindableStream>(
        rewindable_)(get(), &copy));
    // The result is a separate stream object, so rewinding it leaves this one where it is.
    return wrapNew<CKIVRewindableStream>(copy);
}

CKIVPositionableStream::CKIVPositionableStream(KIVContainer stream)
    : CKIVRewindableStream(stream), positionable_(FindMethodTable<KIVPositionableStreamRows>(get())) {}

CKIVPositionableStream CKIVPositionableStream::CreateMemoryStream() {
    return wrapNew<CKIVPositionableStream>(NewKIVMemoryStream());
}

KIVInt32 CKIVPositionableStream::Mark() const {
    KIVInt32 position = 0;
    Check(MethodProc<KIVPositionableStreamRows, KIVPositionableStreamRows::Mark>(positionable_)(get(),
                                                                                                &position));
    // The value can be kept and given to Seek later to come back to this place.
    return position;
}

void CKIVPositionableStream::Seek(KIVInt32 position, KIVInt32 mode) const {
    // Position and mode are both integers and go on unchecked, so a swapped pair compiles and only
    // the host could object.
    Check(MethodProc<KIVPositionableStreamRows, KIVPositionableStreamRows::Seek>(positionable_)(
        get(), position, mode));
}

CKIVPositionableStream CKIVPositionableStream::CreateIndependentlyPositionableStream() const {
    KIVContainer copy = nullptr;
    Check(MethodProc<KIVPositionableStreamRows,
                     KIVPositionableStreamRows::CreateIndependentlyPositionableStream>(positionable_)(get(),
                                                                                                      &copy));
    return wrapNew<CKIVPositionableStream>(copy);
}

}  // namespace KIV_T_MT
