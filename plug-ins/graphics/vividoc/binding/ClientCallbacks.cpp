/*
 * Lets the host call C++ client objects through plain functions that take the object as a void
 * pointer. The functions check their pointers, call the matching method and turn failures into an
 * error for the host, with null meaning success. The functions are gathered in constant tables,
 * one for each kind of client object, and each table ends with the function that deletes the
 * object. The two New functions at the end pass an object and its table's functions to the host,
 * which answers a container.
 */
#include "vividoc/ClientCallbacks.h"

#include <exception>
#include <utility>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
using KIV_NT_NMT::KIVErrorFromException;

// The host owns what a callback answers: a new error carries the one
// reference it was made with.
KIVErr BadParams(const char* message) { return Errors::newError(message, ""); }

// release() gives up the wrapper's hold, so the error's reference goes to the host with the
// pointer.
KIVErr HandOver(CKIVError error) { return error.release(); }

// Runs a callback's body; an exception becomes the error the host receives.
template <typename Body>
KIVErr Guarded(Body&& body) noexcept {
    // No exception may leave through the host's call. The std::exception handler must come first,
    // as the catch-all would take everything. Because the function is noexcept, an exception
    // thrown inside a handler ends the program.
    try {
        return body();
    } catch (const std::exception& caught) {
        return KIVErrorFromException(caught);
    } catch (...) {
        return Errors::newError("unknown KIV error", "");
    }
}

// A container answered to the host carries a reference of its own.
KIVContainer HandOver(KIVContainerRef held) { return held.release(); }

// The pointer must have started as an Object pointer of this same type, since a cast from void
// cannot adjust for another base. A null pointer is harmless to delete.
template <typename Object>
void KIV_CALL DeleteObject(void* object) {
    delete static_cast<Object*>(object);
}

KIVClientPositionableStream* Stream(void* object) {
    return static_cast<KIVClientPositionableStream*>(object);
}
EPSClient* Client(void* object) { return static_cast<EPSClient*>(object); }

KIVErr KIV_CALL ReadStream(void* stream, KIVInt32* count, void* buffer, KIVInt32 size) {
    if (!stream || !count) return BadParams("client read bad params");
    *count = 0;
    // The count is already zero, so a Read that throws before setting it reports no bytes.
    return Guarded([&] { return HandOver(Stream(stream)->Read(count, buffer, size)); });
}
KIVErr KIV_CALL WriteStream(void* stream, const void* buffer, KIVInt32 size) {
    if (!stream) return BadParams("client write bad params");
    return Guarded([&] { return HandOver(Stream(stream)->Write(buffer, size)); });
}
KIVErr KIV_CALL CreateRewindable(void* stream, KIVContainer* out) {
    // Checked before the body runs, so the stream's method can rely on a non-null out.
    if (!stream || !out) return BadParams("client CreateIndependentlyRewindableStream bad params");
    return Guarded([&] { return HandOver(Stream(stream)->CreateIndependentlyRewindableStream(out)); });
}
KIVErr KIV_CALL RewindStream(void* stream) {
    if (!stream) return BadParams("client rewind bad params");
    return Guarded([&] { return HandOver(Stream(stream)->Rewind()); });
}
KIVErr KIV_CALL CreatePositionable(void* stream, KIVContainer* out) {
    if (!stream || !out) return BadParams("client CreateIndependentlyPositionableStream bad params");
    return Guarded([&] { return HandOver(Stream(stream)->CreateIndependentlyPositionableStream(out)); });
}
KIVErr KIV_CALL MarkStream(void* stream, KIVInt32* position) {
    if (!stream || !position) return BadParams("client mark bad params");
    *position = 0;
    // The position was cleared for the same reason as the count in ReadStream.
    return Guarded([&] { return HandOver(Stream(stream)->Mark(position)); });
}
KIVErr KIV_CALL SeekStream(void* stream, KIVInt32 offset, KIVInt32 origin) {
    if (!stream) return BadParams("client seek bad params");
    return Guarded([&] { return HandOver(Stream(stream)->Seek(offset, origin)); });
}

KIVInt32 KIV_CALL UpdateProgress(void* progress, float fraction, KIVInt32 first, KIVInt32 second) {
    // The answer is a go-ahead and not an error: 1 continues, 0 stops. That is why this function
    // catches for itself instead of using Guarded.
    if (!progress) return 0;
    try {
        return static_cast<KIVClientProgress*>(progress)->Update(fraction, first, second) ? 1 : 0;
    } catch (...) {
        // Work whose progress cannot be told stops.
        return 0;
    }
}

KIVErr KIV_CALL GetEPSType(void* client, KIVInt32* type) {
    if (!client || !type) return BadParams("client getType bad params");
    *type = Client(client)->epsType();
    return nullptr;
}
KIVErr KIV_CALL PlayArtwork(void* client, KIVContainer port) {
    if (!client) return BadParams("client playEPS failed");
    return Guarded([&] {
        // The client reports failure as false, which carries no detail, so a general error is made
        // here.
        return Client(client)->PlayArtwork(CROVPort(port)) ? nullptr : BadParams("client playEPS failed");
    });
}
KIVErr KIV_CALL GetInjectionType(void* client, KIVInt32* type) {
    if (!client || !type) return BadParams("client GetInjectionType bad params");
    return Guarded([&]() -> KIVErr {
        *type = Client(client)->GetInjectionType();
        return nullptr;
    });
}
KIVErr KIV_CALL GetResourceServer(void* client, KIVContainer* out) {
    if (!client || !out) return BadParams("client GetEPSResourceServer bad params");
    // The assignment happens only after the client has answered; if it throws, out keeps its old
    // value.
    return Guarded([&]() -> KIVErr {
        *out = HandOver(Client(client)->GetEPSResourceServer());
        return nullptr;
    });
}
KIVErr KIV_CALL GetOPI(void* client, KIVContainer* out) {
    if (!client || !out) return BadParams("client GetOPI bad params");
    return Guarded([&]() -> KIVErr {
        *out = HandOver(Client(client)->GetOPI());
        return nullptr;
    });
}
KIVErr KIV_CALL GetFontPSStream(void* client, KIVContainer font, KIVContainer* out) {
    if (!client || !out) return BadParams("client GetFontPSStream bad params");
    return Guarded([&]() -> KIVErr {
        *out = HandOver(Client(client)->GetFontPSStream(font));
        return nullptr;
    });
}
KIVErr KIV_CALL InjectContent(void* client, KIVContainer stream, KIVInt32 value) {
    if (!client || !stream) return BadParams("client InjectEPSContent bad params");
    // The client's method answers nothing here, so an exception is the only way this call reports
    // failure.
    return Guarded([&]() -> KIVErr {
        Client(client)->InjectEPSContent(CKIVSimpleStream(stream), value);
        return nullptr;
    });
}
KIVErr KIV_CALL PlayEPS(void* client, KIVContainer port) {
    if (!client) return BadParams("client playEPS failed");
    return Guarded([&] {
        // Differs from PlayArtwork in the port type handed to the client. The error text is the
        // same, so it does not tell the two apart.
        return Client(client)->PlayEPS(CROVGStatePort(port)) ? nullptr : BadParams("client playEPS failed");
    });
}

}  // namespace

const ClientStreamCallbacks& clientStreamCallbacks() {
    // Filled by position. The two Create functions have the same signature, so their order here
    // needs care. The table is static, so the reference answered stays good after the call.
    static constexpr ClientStreamCallbacks kCallbacks{
        {ReadStream},         {WriteStream}, {CreateRewindable}, {RewindStream},
        {CreatePositionable}, {MarkStream},  {SeekStream},       {DeleteObject<KIVClientPositionableStream>}};
    return kCallbacks;
}

const ProgressCallbacks& progressCallbacks() {
    static constexpr ProgressCallbacks kCallbacks{{UpdateProgress}, {DeleteObject<KIVClientProgress>}};
    return kCallbacks;
}

const EPSClientCallbacks& epsClientCallbacks() {
    // Several rows share a signature, such as GetEPSType with GetInjectionType and PlayArtwork
    // with PlayEPS, so a swap could go unnoticed.
    static constexpr EPSClientCallbacks kCallbacks{
        {GetEPSType},      {PlayArtwork},   {GetInjectionType}, {GetResourceServer},      {GetOPI},
        {GetFontPSStream}, {InjectContent}, {PlayEPS},          {DeleteObject<EPSClient>}};
    return kCallbacks;
}

KIVContainer NewKIVClientStream(KIVClientPositionableStream* stream) {
    auto* factory = GetHostTable<kivclient::KIVStreamFactoryRows>();
    // Without the factory nobody else takes the stream, so it is deleted here. The caller must not
    // use it after a null answer.
    if (factory == nullptr) {
        delete stream;
        return nullptr;
    }
    const ClientStreamCallbacks& c = clientStreamCallbacks();
    KIVContainer out = nullptr;
    // The object travels with its functions, destroy last, so the host can delete it through the
    // right type.
    KIVErr error = factory->proc<kivclient::KIVStreamFactoryRows::NewClientPositionableStream>()(
        &out, stream, c.read.proc, c.write.proc, c.createRewindable.proc, c.rewind.proc,
        c.createPositionable.proc, c.mark.proc, c.seek.proc, c.destroy.proc);
    // An error leaves by way of RaiseKIVError, so out is answered only after success.
    if (error) KIV_NT_NMT::RaiseKIVError(error);
    return out;
}

KIVContainer NewKIVClientProgress(KIVClientProgress* progress) {
    auto* table = GetKIVProgressInterface();
    if (table == nullptr) return nullptr;
    const ProgressCallbacks& c = progressCallbacks();
    // As with streams, the destroy function goes along with the object it belongs to.
    return table->proc<KIVProgressRows::NewClientProgress>()(progress, c.update.proc, c.destroy.proc);
}

}  // namespace vividoc
