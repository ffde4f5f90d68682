/*
 * Fills the function pointers of OfferedProcs from string names alone, so calls through them reach
 * what the host's acquire callback handed out, not a linked symbol. OfferedProcs::bind goes
 * through the interfaces row by row, and bindOne does the lookup, stores the answer in the field
 * and reports whether it was non-null. The results fold into one bool, but a miss does not end the
 * walk: after a false return the fields that resolved hold pointers and the others are null.
 * Binding has to come before a call through a field, as ProcsTest::SetUp does.
 */
#include "OfferedProcs.h"

namespace vantry_testing {
namespace {

// Procedure is deduced from the field passed by reference, so the declaration in OfferedProcs
// picks the signature and the call sites never spell it. Nothing checks that signature against the
// procedure found: a name paired with the wrong field still compiles and still returns true, and
// the mistake shows only when the pointer is called.
template <typename Procedure>
bool bindOne(KIVAcquireProc acquire, const char* interfaceName, const char* fullName, Procedure& procedure) {
    // The field is overwritten even when the lookup gives null, so binding again through another
    // callback leaves no earlier pointer behind. The cast is needed because acquire has one return
    // type for all names.
    procedure = reinterpret_cast<Procedure>(acquire(interfaceName, "", fullName));
    return procedure != nullptr;
}

}  // namespace

// acquire must not be null, as the first lookup calls through it at once; it is used only during
// the call and not stored. Import, listed for VantryAnimationInterface in OfferedRows.cpp, has no
// field here, so a true result says nothing about it.
bool OfferedProcs::bind(KIVAcquireProc acquire) {
    bool ok = true;
    // bindOne stands to the left of && so that it runs whatever ok holds. With ok first, one miss
    // would short-circuit the lookups after it: had this name not resolved, no field below would
    // be filled. Once false, ok stays false, because a later success gives true && false.
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryNewSWFAnimation", newMovie) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetBackgroundColor", setBackgroundColor) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetCubicCurveTolerance", setCubicCurveTolerance) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetExportFlags", setExportFlags) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetFrameRate", setFrameRate) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetFrameDimensions", setFrameDimensions) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetNetworkAccess", setNetworkAccess) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationGetSwfVersion", getSwfVersion) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetSwfVersion", setSwfVersion) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetRasterCompression", setRasterCompression) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationSetJPEGQuality", setJPEGQuality) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationEnableAS3Support", enableAS3Support) && ok;
    // Export and Export2 fill fields with identical signatures, so swapping their names would
    // compile and bind without complaint. The string is all that tells them apart.
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationExport", exportMovie) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationExport2", export2) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationExportToYRF", exportToYRF) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationNewFrame", newFrame) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationNewMovieClip", newMovieClip) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationNewVideoStream", newVideoStream) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationGetFrameCount", getFrameCount) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationGetFrame", getFrame) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationNewEventSound", newEventSound) && ok;
    ok = bindOne(acquire, "VantryAnimationInterface", "VantryAnimationNewButton", newButton) && ok;
    // Fields from here on carry a prefix for their interface, which keeps equal short names apart:
    // NewButton is newButton for the animation and frameNewButton for the frame.
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameShow", frameShow) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameUpdate", frameUpdate) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameRemove", frameRemove) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameNewButton", frameNewButton) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFramePlayMovie", framePlayMovie) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameStartSound", frameStartSound) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameStopSound", frameStopSound) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameAddABC", frameAddABC) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameAddSymbol", frameAddSymbol) && ok;
    ok = bindOne(acquire, "VantryFrameInterface", "VantryFrameAddBinaryData", frameAddBinaryData) && ok;
    ok = bindOne(acquire, "VantryMovieClipInterface", "VantryMovieClipNewFrame", clipNewFrame) && ok;
    ok = bindOne(acquire, "VantryMovieClipInterface", "VantryMovieClipNewObject", clipNewObject) && ok;
    ok = bindOne(acquire, "VantryMovieClipInterface", "VantryMovieClipBeginDefinition", clipBeginDefinition) && ok;
    ok = bindOne(acquire, "VantryMovieClipInterface", "VantryMovieClipEndDefinition", clipEndDefinition) && ok;
    ok = bindOne(acquire, "VantryMovieClipInterface", "VantryMovieClipGetID", clipGetID) && ok;
    ok = bindOne(acquire, "VantryVideoStreamInterface", "VantryVideoStreamNewObject", videoNewObject) && ok;
    ok = bindOne(acquire, "VantryVideoStreamInterface", "VantryVideoStreamBeginDefinition", videoBeginDefinition) && ok;
    ok = bindOne(acquire, "VantryVideoStreamInterface", "VantryVideoStreamEndDefinition", videoEndDefinition) && ok;
    ok = bindOne(acquire, "VantryVideoStreamInterface", "VantryVideoStreamSetDimensions", videoSetDimensions) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectRotate", objectRotate) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectSkew", objectSkew) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectScale", objectScale) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectSetDepth", objectSetDepth) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectTranslate", objectTranslate) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectSetMatrix", objectSetMatrix) && ok;
    ok = bindOne(acquire, "VantryObjectInterface", "VantryObjectSetName", objectSetName) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonNewObject", buttonNewObject) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonBeginDefinition", buttonBeginDefinition) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonEndDefinition", buttonEndDefinition) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonSetDownMovie", buttonSetDownMovie) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonSetOverMovie", buttonSetOverMovie) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonSetUpMovie", buttonSetUpMovie) && ok;
    ok = bindOne(acquire, "VantryButtonInterface", "VantryButtonSetHitArea", buttonSetHitArea) && ok;
    // The short name is NewSoundObject here, where clips, video streams and buttons have
    // NewObject, so this row cannot be copied from theirs.
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundNewSoundObject", soundNewSoundObject) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundBeginDefinition", soundBeginDefinition) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundEndDefinition", soundEndDefinition) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundSetSoundData", soundSetSoundData) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundSetSampleCount", soundSetSampleCount) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundSetSoundFormat", soundSetSoundFormat) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundSetSoundRate", soundSetSoundRate) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundSetSoundSize", soundSetSoundSize) && ok;
    ok = bindOne(acquire, "VantryEventSoundInterface", "VantryEventSoundSetSoundType", soundSetSoundType) && ok;
    // This field sits with the sound fields, but its row belongs to VantrySoundObjectInterface,
    // not to VantryEventSoundInterface like the nine above.
    ok = bindOne(acquire, "VantrySoundObjectInterface", "VantrySoundObjectSetSoundId", soundObjectSetSoundId) && ok;
    return ok;
}

}  // namespace vantry_testing
