// The movie and character procedures as another module binds them: by name,
// through the host's acquire callback, with the argument types of the rows.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry_testing {

// A plain table of function pointers, null until bind fills them, so a call through a field before
// that is a call through null. Handle is one type for movies, frames, clips, buttons and the rest;
// the compiler cannot tell when the wrong kind is passed. A signature changed here must match the
// procedure behind the name, since bind casts to whatever is declared.
struct OfferedProcs {
    using Handle = KIVContainer;

    // The only field that takes no Handle, and so the one that can be called with nothing else in
    // hand.
    Handle(KIV_CALL* newMovie)() = nullptr;
    void(KIV_CALL* setBackgroundColor)(Handle, float, float, float) = nullptr;
    void(KIV_CALL* setCubicCurveTolerance)(Handle, double) = nullptr;
    void(KIV_CALL* setExportFlags)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* setFrameRate)(Handle, float) = nullptr;
    void(KIV_CALL* setFrameDimensions)(Handle, KIVInt32, KIVInt32) = nullptr;
    void(KIV_CALL* setNetworkAccess)(Handle, KIVInt32) = nullptr;
    KIVInt32(KIV_CALL* getSwfVersion)(Handle) = nullptr;
    void(KIV_CALL* setSwfVersion)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* setRasterCompression)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* setJPEGQuality)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* enableAS3Support)(Handle) = nullptr;
    // The C++ keyword export rules out the plain name for this field. The KIVUInt8 result of the
    // exports is an answer to test: ProcsTest::exported reads zero from export2 as failure and
    // gives back no bytes.
    KIVUInt8(KIV_CALL* exportMovie)(Handle, Handle, KIVInt32) = nullptr;
    KIVUInt8(KIV_CALL* export2)(Handle, Handle, KIVInt32) = nullptr;
    // Takes two atoms where the other exports take a second Handle and an integer, so it cannot
    // stand in for them.
    KIVUInt8(KIV_CALL* exportToYRF)(Handle, KIVAtom, KIVAtom) = nullptr;
    Handle(KIV_CALL* newFrame)(Handle) = nullptr;
    Handle(KIV_CALL* newMovieClip)(Handle) = nullptr;
    Handle(KIV_CALL* newVideoStream)(Handle) = nullptr;
    KIVInt32(KIV_CALL* getFrameCount)(Handle) = nullptr;
    // The argument is unsigned while getFrameCount answers a signed KIVInt32, so a loop from one
    // to the other needs a conversion, and a negative value would arrive here as a very large one.
    Handle(KIV_CALL* getFrame)(Handle, KIVUInt32) = nullptr;
    Handle(KIV_CALL* newEventSound)(Handle) = nullptr;
    Handle(KIV_CALL* newButton)(Handle) = nullptr;

    // Both arguments are Handles, so swapping them compiles; the order has to be right at the call
    // site.
    void(KIV_CALL* frameShow)(Handle, Handle) = nullptr;
    void(KIV_CALL* frameUpdate)(Handle, Handle) = nullptr;
    void(KIV_CALL* frameRemove)(Handle, Handle) = nullptr;
    Handle(KIV_CALL* frameNewButton)(Handle) = nullptr;
    void(KIV_CALL* framePlayMovie)(Handle, KIVAtom, KIVAtom) = nullptr;
    void(KIV_CALL* frameStartSound)(Handle, Handle) = nullptr;
    void(KIV_CALL* frameStopSound)(Handle, Handle) = nullptr;
    void(KIV_CALL* frameAddABC)(Handle, KIVSharedBuff) = nullptr;
    void(KIV_CALL* frameAddSymbol)(Handle, Handle, KIVAtom) = nullptr;
    void(KIV_CALL* frameAddBinaryData)(Handle, KIVSharedBuff, KIVAtom) = nullptr;

    Handle(KIV_CALL* clipNewFrame)(Handle) = nullptr;
    Handle(KIV_CALL* clipNewObject)(Handle) = nullptr;
    void(KIV_CALL* clipBeginDefinition)(Handle) = nullptr;
    // Ending a definition returns a value where beginning one returns none; the video, button and
    // sound pairs are shaped the same way.
    KIVUInt8(KIV_CALL* clipEndDefinition)(Handle) = nullptr;
    KIVInt32(KIV_CALL* clipGetID)(Handle) = nullptr;

    Handle(KIV_CALL* videoNewObject)(Handle) = nullptr;
    void(KIV_CALL* videoBeginDefinition)(Handle) = nullptr;
    KIVUInt8(KIV_CALL* videoEndDefinition)(Handle) = nullptr;
    void(KIV_CALL* videoSetDimensions)(Handle, KIVInt32, KIVInt32) = nullptr;

    void(KIV_CALL* objectRotate)(Handle, float) = nullptr;
    void(KIV_CALL* objectSkew)(Handle, float, float) = nullptr;
    void(KIV_CALL* objectScale)(Handle, float, float) = nullptr;
    void(KIV_CALL* objectSetDepth)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* objectTranslate)(Handle, float, float) = nullptr;
    // A bare pointer with no length beside it, so the callee cannot tell how many floats it was
    // given; the caller must pass a full matrix.
    void(KIV_CALL* objectSetMatrix)(Handle, const float*) = nullptr;
    void(KIV_CALL* objectSetName)(Handle, KIVAtom) = nullptr;

    Handle(KIV_CALL* buttonNewObject)(Handle) = nullptr;
    void(KIV_CALL* buttonBeginDefinition)(Handle) = nullptr;
    KIVUInt8(KIV_CALL* buttonEndDefinition)(Handle) = nullptr;
    void(KIV_CALL* buttonSetDownMovie)(Handle, Handle) = nullptr;
    void(KIV_CALL* buttonSetOverMovie)(Handle, Handle) = nullptr;
    void(KIV_CALL* buttonSetUpMovie)(Handle, Handle) = nullptr;
    void(KIV_CALL* buttonSetHitArea)(Handle, Handle, KIVInt32, KIVInt32, KIVInt32, KIVInt32) = nullptr;

    Handle(KIV_CALL* soundNewSoundObject)(Handle) = nullptr;
    void(KIV_CALL* soundBeginDefinition)(Handle) = nullptr;
    KIVUInt8(KIV_CALL* soundEndDefinition)(Handle) = nullptr;
    void(KIV_CALL* soundSetSoundData)(Handle, KIVSharedBuff) = nullptr;
    void(KIV_CALL* soundSetSampleCount)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* soundSetSoundFormat)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* soundSetSoundRate)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* soundSetSoundSize)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* soundSetSoundType)(Handle, KIVInt32) = nullptr;
    void(KIV_CALL* soundObjectSetSoundId)(Handle, KIVInt32) = nullptr;

    // True when every procedure resolved.
    bool bind(KIVAcquireProc acquire);
};

}  // namespace vantry_testing
