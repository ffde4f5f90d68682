// A client's stream: the host's stream rows answered by calling the client
// back. The rows live under interfaces of their own, so GetMethod finds them
// for these containers and the memory streams' rows for the host's own.
#include "ClientStreams.h"

#include "core/Containers.h"
#include "core/Errors.h"
#include "core/ListedRows.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "core/StreamLists.h"
#include "kiv/kiv_streams.h"

namespace kivhost {
namespace {

// Differs from the signature of the host's own streams, since the instance behind it is a
// ClientStream and must not be cast to their record.
constexpr const char* kSignature = "KIVHostClientStream";

// The client's object with the callbacks that act on it. newClientStream refuses an incomplete
// set, so the rows call these pointers without testing them. The fields are filled by position
// there, so their order must match that initialiser.
struct ClientStream {
    void* object;
    KIVClientStreamReadProc read;
    KIVClientStreamWriteProc write;
    KIVClientStreamCreateProc createRewindable;
    KIVClientStreamRewindProc rewind;
    KIVClientStreamCreateProc createPositionable;
    KIVClientStreamMarkProc mark;
    KIVClientStreamSeekProc seek;
    KIVClientDeleteProc destroy;
};

// The client's own callback disposes of the object, since the host does not know its type; the
// host frees just its record.
void KIV_CALL destroyClientStream(void* instance) {
    auto* stream = static_cast<ClientStream*>(instance);
    stream->destroy(stream->object);
    delete stream;
}

// Ties the signature to the record type in one place for all the rows, so a row supplies just its
// procedure name and the callback to run. The error the callback returns is passed on through
// here.
template <typename Call>
KIVErr callClient(KIVContainer container, const char* procedure, Call&& call) {
    return callClientInstance<ClientStream>(container, kSignature, procedure, call);
}

// The count is zeroed before anything can fail, so a refused call leaves 0 rather than an old
// value. After the checks the client's callback receives the caller's count and buffer directly
// and sets the count itself.
KIVErr KIV_CALL read(KIVContainer container, KIVInt32* count, void* buffer, KIVInt32 size) {
    static const char* procedure = "KIVSimpleStreamReadProc";
    if (count) *count = 0;
    // A null buffer is accepted with size 0, as nothing is to be moved. These checks come before
    // the container is looked up, so a bad argument is reported first even when the container is
    // bad too.
    if (count == nullptr || size < 0 || (buffer == nullptr && size > 0))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    return callClient(container, procedure,
                      [&](ClientStream& s) { return s.read(s.object, count, buffer, size); });
}

// Takes the same size and buffer rule as read, so the callback never sees a negative size, or a
// null buffer with bytes to write.
KIVErr KIV_CALL write(KIVContainer container, const void* buffer, KIVInt32 size) {
    static const char* procedure = "KIVSimpleStreamWriteProc";
    if (size < 0 || (buffer == nullptr && size > 0))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    return callClient(container, procedure, [&](ClientStream& s) { return s.write(s.object, buffer, size); });
}

// The new stream is whatever container the client's callback puts in out; the host does not wrap
// it. Clearing out first means that a call refused before the callback leaves null.
KIVErr KIV_CALL createRewindable(KIVContainer container, KIVContainer* out) {
    static const char* procedure = "KIVRewindableStreamCreateIndependentlyRewindableStreamProc";
    if (out) *out = nullptr;
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    return callClient(container, procedure,
                      [&](ClientStream& s) { return s.createRewindable(s.object, out); });
}

KIVErr KIV_CALL rewind(KIVContainer container) {
    return callClient(container, "KIVRewindableStreamRewindProc",
                      [&](ClientStream& s) { return s.rewind(s.object); });
}

// Works as createRewindable does, but through the callback for positionable streams, so a client
// may answer the two with different streams.
KIVErr KIV_CALL createPositionable(KIVContainer container, KIVContainer* out) {
    static const char* procedure = "KIVPositionableStreamCreateIndependentlyPositionableStreamProc";
    if (out) *out = nullptr;
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    return callClient(container, procedure,
                      [&](ClientStream& s) { return s.createPositionable(s.object, out); });
}

// The position is the client's own figure, passed back unchanged; 0 stands there if the call is
// refused earlier.
KIVErr KIV_CALL mark(KIVContainer container, KIVInt32* position) {
    static const char* procedure = "KIVPositionableStreamMarkProc";
    if (position) *position = 0;
    if (position == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    return callClient(container, procedure, [&](ClientStream& s) { return s.mark(s.object, position); });
}

// Neither position nor mode is checked here: what they mean and which range is allowed is for the
// client's callback to decide, and its error is the answer.
KIVErr KIV_CALL seek(KIVContainer container, KIVInt32 position, KIVInt32 mode) {
    return callClient(container, "KIVPositionableStreamSeekProc",
                      [&](ClientStream& s) { return s.seek(s.object, position, mode); });
}

// Takes over the object whether or not the call succeeds. On success destroyClientStream disposes
// of it later; on refusal it is disposed of before returning, so the caller must not free it or
// use it again in either case.
KIVErr KIV_CALL newClientStream(KIVContainer* out, void* object, KIVClientStreamReadProc readProc,
                                KIVClientStreamWriteProc writeProc,
                                KIVClientStreamCreateProc createRewindableProc,
                                KIVClientStreamRewindProc rewindProc,
                                KIVClientStreamCreateProc createPositionableProc,
                                KIVClientStreamMarkProc markProc, KIVClientStreamSeekProc seekProc,
                                KIVClientDeleteProc destroy) {
    static const char* procedure = "KIVNewClientPositionableStreamProc";
    if (out) *out = nullptr;
    // All eight callbacks are required, the destroy callback included. If that one is missing, a
    // refused object cannot be disposed of and is left as it is.
    const bool complete = readProc && writeProc && createRewindableProc && rewindProc &&
                          createPositionableProc && markProc && seekProc && destroy;
    if (out == nullptr || object == nullptr || !complete) {
        // The object is the host's from the call on: one it cannot use goes at once.
        if (destroy && object) destroy(object);
        return hostError(HostErrorCode::InvalidArgument, procedure);
    }
    auto* stream = new ClientStream{
        object,   readProc, writeProc, createRewindableProc, rewindProc, createPositionableProc,
        markProc, seekProc, destroy};
    *out = newHostObject(kSignature,
                         {"KIVHostClientSimpleStreamInterface", "KIVHostClientRewindableStreamInterface",
                          "KIVHostClientPositionableStreamInterface"},
                         stream, &destroyClientStream);
    return nullptr;
}

}  // namespace

// Adds the factory row and the three interfaces that newClientStream names. Those names must match
// the ones given to newHostObject, or the containers would carry interfaces without these rows.
void registerClientStreamInterfaces() {
    registerHostInterface<KIVStreamFactoryList>(
        "KIVStreamFactoryInterface",
        {{"NewClientPositionableStream", "KIVNewClientPositionableStreamProc", &newClientStream}});
    // The client streams' own interfaces carry the rows of the public ones.
    registerHostInterface<KIVSimpleStreamList>("KIVHostClientSimpleStreamInterface",
                                               {
                                                   {"Read", "KIVSimpleStreamReadProc", &read},
                                                   {"Write", "KIVSimpleStreamWriteProc", &write},
                                               });
    registerHostInterface<KIVRewindableStreamList>(
        "KIVHostClientRewindableStreamInterface",
        {
            {"CreateIndependentlyRewindableStream",
             "KIVRewindableStreamCreateIndependentlyRewindableStreamProc", &createRewindable},
            {"Rewind", "KIVRewindableStreamRewindProc", &rewind},
        });
    registerHostInterface<KIVPositionableStreamList>(
        "KIVHostClientPositionableStreamInterface",
        {
            {"CreateIndependentlyPositionableStream",
             "KIVPositionableStreamCreateIndependentlyPositionableStreamProc", &createPositionable},
            {"Mark", "KIVPositionableStreamMarkProc", &mark},
            {"Seek", "KIVPositionableStreamSeekProc", &seek},
        });
}

}  // namespace kivhost
