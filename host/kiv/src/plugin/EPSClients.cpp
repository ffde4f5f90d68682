// EPS clients: a container over the client's object whose EPS-container rows
// call the client back. The client runs without the host lock, so it may draw
// through the host while it plays.
#include "PlugInServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLog.h"
#include "core/ListedRows.h"
#include "core/PlugInLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_plugin.h"

namespace kivhost {
namespace {

// Wraps a client's object and its nine callbacks in a host container and forwards the container's
// rows to those callbacks. newEPSClient takes over the object and stores everything in an
// EPSClient. Each row then goes through callClient, which finds that record from the container and
// runs the matching callback with the object as its first argument. The callback's error is what
// the lambda answers. When the container dies, destroyClient hands the object back to the client's
// own delete callback.
constexpr const char* kSignature = kEPSClientSignature;

// Filled by position in newEPSClient, so the order of the fields matters. Several share a type,
// such as getType and getInjectionType or getResourceServer and getOPI, and swapping two of those
// would still compile.
struct EPSClient {
    void* object;
    ROVEPSClientValueProc getType;
    ROVEPSClientPortProc playArtwork;
    ROVEPSClientValueProc getInjectionType;
    ROVEPSClientObjectProc getResourceServer;
    ROVEPSClientObjectProc getOPI;
    ROVEPSClientFontStreamProc getFontPSStream;
    ROVEPSClientInjectProc inject;
    ROVEPSClientPortProc playEPS;
    ROVEPSClientDeleteProc destroy;
};

// The delete callback is read from the record, so it has to run before the record is freed. It is
// called without a null check because newEPSClient refuses a client that lacks it.
void KIV_CALL destroyClient(void* instance) {
    auto* client = static_cast<EPSClient*>(instance);
    client->destroy(client->object);
    delete client;
}

// The procedure name is the row's full name, handed on with the signature the container is looked
// up by; the lambda supplies the one callback to run.
template <typename Call>
KIVErr callClient(KIVContainer container, const char* procedure, Call&& call) {
    return callClientInstance<EPSClient>(container, kSignature, procedure, call);
}

// The out pointer goes to the client's callback as it came, so the value is the client's to write.
KIVErr KIV_CALL getType(KIVContainer c, KIVInt32* type) {
    return callClient(c, "ROVEPSContainerGetType", [&](EPSClient& e) { return e.getType(e.object, type); });
}
KIVErr KIV_CALL playArtwork(KIVContainer c, KIVContainer port) {
    return callClient(c, "ROVEPSContainerPlayArtworkV2",
                      [&](EPSClient& e) { return e.playArtwork(e.object, port); });
}
KIVErr KIV_CALL getInjectionType(KIVContainer c, KIVInt32* type) {
    return callClient(c, "ROVEPSContainerGetInjectionType",
                      [&](EPSClient& e) { return e.getInjectionType(e.object, type); });
}
KIVErr KIV_CALL getResourceServer(KIVContainer c, KIVContainer* out) {
    return callClient(c, "ROVEPSContainerGetEPSResourceServer",
                      [&](EPSClient& e) { return e.getResourceServer(e.object, out); });
}
KIVErr KIV_CALL getOPI(KIVContainer c, KIVContainer* out) {
    return callClient(c, "ROVEPSContainerGetOPI", [&](EPSClient& e) { return e.getOPI(e.object, out); });
}
KIVErr KIV_CALL getFontPSStream(KIVContainer c, KIVContainer font, KIVContainer* out) {
    return callClient(c, "ROVEPSContainerGetFontPSStream",
                      [&](EPSClient& e) { return e.getFontPSStream(e.object, font, out); });
}
KIVErr KIV_CALL injectContent(KIVContainer c, KIVContainer stream, KIVInt32 value) {
    return callClient(c, "ROVEPSContainerInjectEPSContent",
                      [&](EPSClient& e) { return e.inject(e.object, stream, value); });
}
KIVErr KIV_CALL playEPS(KIVContainer c, KIVContainer port) {
    return callClient(c, "ROVEPSContainerPlayEPSV2", [&](EPSClient& e) { return e.playEPS(e.object, port); });
}

KIVContainer KIV_CALL newEPSClient(
    void* object, ROVEPSClientValueProc getTypeProc, ROVEPSClientPortProc playArtworkProc,
    ROVEPSClientValueProc getInjectionTypeProc, ROVEPSClientObjectProc getResourceServerProc,
    ROVEPSClientObjectProc getOPIProc, ROVEPSClientFontStreamProc getFontPSStreamProc,
    ROVEPSClientInjectProc injectProc, ROVEPSClientPortProc playEPSProc, ROVEPSClientDeleteProc destroy) {
    const bool complete = getTypeProc && playArtworkProc && getInjectionTypeProc && getResourceServerProc &&
                          getOPIProc && getFontPSStreamProc && injectProc && playEPSProc && destroy;
    // A missing callback is refused here, once, which lets the rows call theirs without checking.
    // The object can be given back at once only if both it and its delete callback are there.
    if (object == nullptr || !complete) {
        // The object is the host's from the call on: one it cannot use goes at once.
        if (destroy && object) destroy(object);
        reportLine("ROVNewEPSClientProcV4: an EPS client needs its object and every callback");
        return nullptr;
    }
    auto* client = new EPSClient{
        object,     getTypeProc,         playArtworkProc, getInjectionTypeProc, getResourceServerProc,
        getOPIProc, getFontPSStreamProc, injectProc,      playEPSProc,          destroy};
    // The interface named here has to be the one registered below, since that is where the
    // container's rows come from. From here on the container owns the record.
    return newHostObject(kSignature, {"ROVEPSContainerInterface"}, client, &destroyClient);
}

}  // namespace

// The host's own drawing takes the playArtwork callback, not playEPS, and so reports under the
// name of the PlayArtworkV2 row.
KIVErr playEPSClient(KIVContainer client, KIVContainer port) { return playArtwork(client, port); }

void registerEPSClientInterfaces() {
    registerHostInterface<ROVNewEPSClientList>("ROVNewEPSClientInterface",
                                               {{"NewEPSClient", "ROVNewEPSClientProcV4", &newEPSClient}});
    registerHostInterface<ROVEPSContainerList>(
        "ROVEPSContainerInterface",
        {
            {"GetType", "ROVEPSContainerGetType", &getType},
            {"PlayArtwork", "ROVEPSContainerPlayArtworkV2", &playArtwork},
            {"GetInjectionType", "ROVEPSContainerGetInjectionType", &getInjectionType},
            {"GetEPSResourceServer", "ROVEPSContainerGetEPSResourceServer", &getResourceServer},
            {"GetOPI", "ROVEPSContainerGetOPI", &getOPI},
            {"GetFontPSStream", "ROVEPSContainerGetFontPSStream", &getFontPSStream},
            {"InjectEPSContent", "ROVEPSContainerInjectEPSContent", &injectContent},
            {"PlayEPS", "ROVEPSContainerPlayEPSV2", &playEPS},
        });
}

}  // namespace kivhost
