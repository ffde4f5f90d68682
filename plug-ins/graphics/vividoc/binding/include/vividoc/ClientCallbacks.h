// The plug-in's objects the host calls back into: client streams, progress
// objects and EPS clients. The host gets each object with plain callbacks.
// Every callback has a type of its own here, but the host's makers take the
// SDK's bare procedure types, so each is handed over by name (`.proc`), where
// two callbacks of one type could be swapped unseen. A callback answers 0 or
// an error handle carrying one reference for the host, and no exception
// leaves it.
#pragma once

#include "vividoc/HostHandles.h"

namespace vividoc {

using KIV_NT_NMT::CKIVError;

extern "C" {
struct KIVClientDeleteCallback {
    void(KIV_CALL* proc)(void* object);
};

struct KIVClientReadCallback {
    KIVErr(KIV_CALL* proc)(void* stream, KIVInt32* count, void* buffer, KIVInt32 size);
};
struct KIVClientWriteCallback {
    KIVErr(KIV_CALL* proc)(void* stream, const void* buffer, KIVInt32 size);
};
struct KIVClientCreateRewindableCallback {
    KIVErr(KIV_CALL* proc)(void* stream, KIVContainer* out);
};
struct KIVClientRewindCallback {
    KIVErr(KIV_CALL* proc)(void* stream);
};
struct KIVClientCreatePositionableCallback {
    KIVErr(KIV_CALL* proc)(void* stream, KIVContainer* out);
};
struct KIVClientMarkCallback {
    KIVErr(KIV_CALL* proc)(void* stream, KIVInt32* position);
};
struct KIVClientSeekCallback {
    KIVErr(KIV_CALL* proc)(void* stream, KIVInt32 offset, KIVInt32 origin);
};

struct KIVProgressUpdateCallback {
    KIVInt32(KIV_CALL* proc)(void* progress, float fraction, KIVInt32 first, KIVInt32 second);
};

struct ROVEPSGetTypeCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVInt32* type);
};
struct ROVEPSPlayArtworkCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVContainer port);
};
struct ROVEPSGetInjectionTypeCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVInt32* type);
};
struct ROVEPSGetResourceServerCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVContainer* out);
};
struct ROVEPSGetOPICallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVContainer* out);
};
struct ROVEPSGetFontPSStreamCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVContainer font, KIVContainer* out);
};
struct ROVEPSInjectContentCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVContainer stream, KIVInt32 value);
};
struct ROVEPSPlayEPSCallback {
    KIVErr(KIV_CALL* proc)(void* client, KIVContainer port);
};
}

// A stream of the plug-in the host reads and writes.
class KIVClientPositionableStream {
public:
    virtual ~KIVClientPositionableStream() = default;
    virtual CKIVError Read(KIVInt32* count, void* buffer, KIVInt32 size) = 0;
    virtual CKIVError Write(const void* buffer, KIVInt32 size) = 0;
    virtual CKIVError CreateIndependentlyRewindableStream(KIVContainer* out) = 0;
    virtual CKIVError Rewind() = 0;
    virtual CKIVError CreateIndependentlyPositionableStream(KIVContainer* out) = 0;
    virtual CKIVError Seek(KIVInt32 offset, KIVInt32 origin) = 0;
    virtual CKIVError Mark(KIVInt32* position) = 0;
};

class KIVClientProgress {
public:
    virtual ~KIVClientProgress() = default;
    // False stops the work.
    virtual bool Update(float fraction, KIVInt32 first, KIVInt32 second) = 0;
};

// The plug-in's EPS client: the host plays placed EPS and artwork through it.
class EPSClient {
public:
    explicit EPSClient(KIVInt32 epsType) : epsType_(epsType) {}
    virtual ~EPSClient() = default;
    virtual bool PlayArtwork(const CROVPort& port) = 0;
    virtual KIVInt32 GetInjectionType() = 0;
    virtual KIVContainerRef GetEPSResourceServer() = 0;
    virtual KIVContainerRef GetOPI() = 0;
    virtual KIVContainerRef GetFontPSStream(KIVContainer font) = 0;
    virtual void InjectEPSContent(const CKIVSimpleStream& stream, KIVInt32 value) = 0;
    virtual bool PlayEPS(const CROVGStatePort& port) = 0;

    KIVInt32 epsType() const { return epsType_; }

private:
    KIVInt32 epsType_;
};

struct ClientStreamCallbacks {
    KIVClientReadCallback read;
    KIVClientWriteCallback write;
    KIVClientCreateRewindableCallback createRewindable;
    KIVClientRewindCallback rewind;
    KIVClientCreatePositionableCallback createPositionable;
    KIVClientMarkCallback mark;
    KIVClientSeekCallback seek;
    KIVClientDeleteCallback destroy;
};
struct ProgressCallbacks {
    KIVProgressUpdateCallback update;
    KIVClientDeleteCallback destroy;
};
struct EPSClientCallbacks {
    ROVEPSGetTypeCallback getType;
    ROVEPSPlayArtworkCallback playArtwork;
    ROVEPSGetInjectionTypeCallback getInjectionType;
    ROVEPSGetResourceServerCallback getResourceServer;
    ROVEPSGetOPICallback getOPI;
    ROVEPSGetFontPSStreamCallback getFontPSStream;
    ROVEPSInjectContentCallback injectContent;
    ROVEPSPlayEPSCallback playEPS;
    KIVClientDeleteCallback destroy;
};

const ClientStreamCallbacks& clientStreamCallbacks();
const ProgressCallbacks& progressCallbacks();
const EPSClientCallbacks& epsClientCallbacks();

// Hands the stream to the host, which owns it from the call on (a raised
// error does not delete it). Without the stream factory the stream is deleted
// at once and null answered.
KIVContainer NewKIVClientStream(KIVClientPositionableStream* stream);
// Null when the progress interface is missing; the progress object is then the caller's.
KIVContainer NewKIVClientProgress(KIVClientProgress* progress);

}  // namespace vividoc
