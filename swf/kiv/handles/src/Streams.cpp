#include "kivhandles/Streams.h"

#include "kiv/kiv_streams.h"

namespace KIV_T_MT {
namespace {

using kivclient::KIVPositionableStreamRows;
using kivclient::KIVRewindableStreamRows;
using kivclient::KIVSimpleStreamRows;
using kivclient::KIVStreamFactoryRows;

template <typename Procedure>
Procedure method(void* const* table, int slot) {
    return reinterpret_cast<Procedure>(table[slot]);
}

// A stream the host made for us: wrapped with a reference of its own, the
// creation reference dropped.
template <typename Handle>
Handle wrapNew(KIVContainer created) {
    const KIVContainerRef held = KIVContainerRef::adopt(created);
    return Handle(held.get());
}

}  // namespace

bool EnsureKIVStreamFactoryInterface() { return hostTable<KIVStreamFactoryRows>.get() != nullptr; }

KIVContainer NewKIVMemoryStream() {
    if (!EnsureKIVStreamFactoryInterface()) return nullptr;
    KIVContainer stream = nullptr;
    Check(staticProc<KIVNewPositionableMemoryStreamProc, KIVStreamFactoryRows>(
        KIVStreamFactoryRows::NewPositionableMemoryStream)(&stream));
    return stream;
}

CKIVSimpleStream::CKIVSimpleStream(KIVContainer stream)
    : ref_(TakeReference(stream)), simple_(FindMethodTable<KIVSimpleStreamRows>(ref_.get())) {}

KIVInt32 CKIVSimpleStream::Read(void* buffer, KIVInt32 size) const {
    KIVInt32 count = 0;
    Check(method<KIVSimpleStreamReadProc>(simple_, KIVSimpleStreamRows::Read)(get(), &count, buffer, size));
    return count;
}

void CKIVSimpleStream::Write(const void* buffer, KIVInt32 size) const {
    Check(method<KIVSimpleStreamWriteProc>(simple_, KIVSimpleStreamRows::Write)(get(), buffer, size));
}

CKIVRewindableStream::CKIVRewindableStream(KIVContainer stream)
    : CKIVSimpleStream(stream), rewindable_(FindMethodTable<KIVRewindableStreamRows>(get())) {}

void CKIVRewindableStream::Rewind() const {
    Check(method<KIVRewindableStreamRewindProc>(rewindable_, KIVRewindableStreamRows::Rewind)(get()));
}

CKIVRewindableStream CKIVRewindableStream::CreateIndependentlyRewindableStream() const {
    KIVContainer copy = nullptr;
    Check(method<KIVRewindableStreamCreateIndependentlyRewindableStreamProc>(
        rewindable_, KIVRewindableStreamRows::CreateIndependentlyRewindableStream)(get(), &copy));
    return wrapNew<CKIVRewindableStream>(copy);
}

CKIVPositionableStream::CKIVPositionableStream(KIVContainer stream)
    : CKIVRewindableStream(stream), positionable_(FindMethodTable<KIVPositionableStreamRows>(get())) {}

CKIVPositionableStream CKIVPositionableStream::CreateMemoryStream() {
    return wrapNew<CKIVPositionableStream>(NewKIVMemoryStream());
}

KIVInt32 CKIVPositionableStream::Mark() const {
    KIVInt32 position = 0;
    Check(method<KIVPositionableStreamMarkProc>(positionable_, KIVPositionableStreamRows::Mark)(get(),
                                                                                                &position));
    return position;
}

void CKIVPositionableStream::Seek(KIVInt32 position, KIVInt32 mode) const {
    Check(method<KIVPositionableStreamSeekProc>(positionable_,
                                                KIVPositionableStreamRows::Seek)(get(), position, mode));
}

CKIVPositionableStream CKIVPositionableStream::CreateIndependentlyPositionableStream() const {
    KIVContainer copy = nullptr;
    Check(method<KIVPositionableStreamCreateIndependentlyPositionableStreamProc>(
        positionable_, KIVPositionableStreamRows::CreateIndependentlyPositionableStream)(get(), &copy));
    return wrapNew<CKIVPositionableStream>(copy);
}

}  // namespace KIV_T_MT
