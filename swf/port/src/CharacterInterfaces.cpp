// The procedures behind the interfaces of a movie's characters: movie clips,
// video streams, buttons, event sounds and the sound objects that play them.
#include "DefinitionProcedures.h"
#include "kivclient/rows/VantryRows.h"
#include "kivhandles/KIVSharedBufferRef.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfShape.h"

namespace vantry {
namespace {

using kivclient::KIVProcRegistration;
using Clip = DefinitionProcedures<VantryMovieClipKIVImpl>;
using Video = DefinitionProcedures<VantryVideoStreamKIVImpl>;
using Button = DefinitionProcedures<VantryButtonKIVImpl>;
using Sound = DefinitionProcedures<VantryEventSoundKIVImpl>;

// A clip's frames never make characters of their own, unlike the movie's.
KIVContainer KIV_CALL clipNewFrame(KIVContainer clip) {
    // The null container is what the caller gets when there is no clip model to make a frame from.
    return WithModel<VantryMovieClipKIVImpl>(clip, KIVContainer(nullptr), [](swf::SwfMovieClip& model) {
        return VantryFrameKIVImpl::Wrap(model.NewFrame());
    });
}

KIVInt32 KIV_CALL clipGetID(KIVContainer clip) {
    // An id of 0 stands for a handle with no clip model behind it.
    return WithModel<VantryMovieClipKIVImpl>(clip, KIVInt32(0),
                                            [](swf::SwfMovieClip& model) { return KIVInt32(model.characterId); });
}

// The stream's dimensions are 16-bit fields.
void KIV_CALL videoSetDimensions(KIVContainer video, KIVInt32 width, KIVInt32 height) {
    // The lambda captures width and height by reference, which holds because it runs within this
    // call.
    WithModel<VantryVideoStreamKIVImpl>(video, [&](swf::SwfVideoStream& model) {
        // The mask keeps the low 16 bits and does not clamp: 550 stays 550, 65536 becomes 0 and -1
        // becomes 65535.
        model.SetDimensions(width & 0xFFFF, height & 0xFFFF);
    });
}

// The state a button shows for an event becomes the clip's character.
template <uint32_t swf::SwfButton::*State>
void KIV_CALL setStateMovie(KIVContainer button, KIVContainer clip) {
    // The member to set is a template argument, so one body yields a plain function for each of
    // the down, over and up states, which is what a table row can hold.
    WithModel<VantryButtonKIVImpl>(button, [&](swf::SwfButton& model) {
        // A clip handle without a model leaves the state's earlier id in place. The button stores
        // only the clip's number and no reference to the clip.
        if (swf::SwfMovieClip* shown = ModelOf<VantryMovieClipKIVImpl>(clip)) model.*State = shown->characterId;
    });
}

// The area that answers the pointer: a black rectangle of the movie between the corners, in
// pixels. Its outline is left open; the fill closes it.
void KIV_CALL setHitArea(KIVContainer button, KIVContainer movie, KIVInt32 x0, KIVInt32 y0, KIVInt32 x1,
                         KIVInt32 y1) {
    WithModel<VantryButtonKIVImpl>(button, [&](swf::SwfButton& model) {
        // The movie makes the shape, because the button can refer to its hit area only by the id
        // of a character. Without a movie the button keeps the hit area it had.
        swf::SwfAnimation* owner = ModelOf<VantryAnimationKIVImpl>(movie);
        if (owner == nullptr) return;
        swf::SwfShape* shape = owner->NewShape();
        // The fill and outline belong between BeginDefinition and EndDefinition, so keep this
        // order when changing the drawing.
        shape->BeginDefinition();
        shape->SetFillStyle(swf::SwfSolidFill(0, 0, 0, 1));
        // With corners (10, 20) and (110, 50) the pen visits (10, 20), (110, 20), (110, 50) and
        // (10, 50), and the edge back to the start is the one left out.
        shape->MoveTo(x0, y0);
        shape->LineTo(x1, y0);
        shape->LineTo(x1, y1);
        shape->LineTo(x0, y1);
        shape->EndDefinition();
        // Set last, once the shape is complete. A further call draws another shape and moves hitId
        // to it.
        model.hitId = shape->characterId;
    });
}

KIVContainer KIV_CALL soundNewSoundObject(KIVContainer sound) {
    return WithModel<VantryEventSoundKIVImpl>(sound, KIVContainer(nullptr), [](swf::SwfEventSound& model) {
        return VantrySoundObjectKIVImpl::Wrap(model.NewSoundObject());
    });
}

void KIV_CALL soundSetSoundData(KIVContainer sound, KIVSharedBuff data) {
    // Null data returns before the model is touched, so sound data set earlier stays.
    if (data == nullptr) return;
    WithModel<VantryEventSoundKIVImpl>(sound, [&](swf::SwfEventSound& model) {
        // The reference lives to the end of the lambda, so the pointer and size taken from it stay
        // good while SetSoundData runs.
        const KIV_T_MT::KIVSharedBufferRef bytes(data);
        model.SetSoundData(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    });
}

// The model's setter is a template argument, which lets the five numeric rows of the sound table
// share this body and still be plain functions.
template <void (swf::SwfEventSound::*Set)(int32_t)>
void KIV_CALL soundSetter(KIVContainer sound, KIVInt32 value) {
    WithModel<VantryEventSoundKIVImpl>(sound, [&](swf::SwfEventSound& model) { (model.*Set)(value); });
}

void KIV_CALL soundObjectSetSoundId(KIVContainer soundObject, KIVInt32 id) {
    // The id is taken as a number, with no handle looked up, unlike the button states, which read
    // it from a clip.
    WithModel<VantrySoundObjectKIVImpl>(soundObject, [&](swf::SwfSoundObject& model) { model.SetSoundId(id); });
}

using ClipRows = kivclient::VantryMovieClipRows;
using ClipTable = kivclient::ListedRegistrations<ClipRows>;
using ButtonRows = kivclient::VantryButtonRows;
using ButtonTable = kivclient::ListedRegistrations<ButtonRows>;

const KIVProcRegistration kClipRows[] = {
    ClipTable::row<ClipRows::NewFrame>(clipNewFrame),
    ClipTable::row<ClipRows::NewObject>(Clip::NewObject),
    ClipTable::row<ClipRows::BeginDefinition>(Clip::BeginDefinition),
    ClipTable::row<ClipRows::EndDefinition>(Clip::EndDefinition),
    ClipTable::row<ClipRows::GetID>(clipGetID),
};

const KIVProcRegistration kVideoRows[] = {
    {"NewObject", "VantryVideoStreamNewObject", Video::NewObject},
    {"BeginDefinition", "VantryVideoStreamBeginDefinition", Video::BeginDefinition},
    {"EndDefinition", "VantryVideoStreamEndDefinition", Video::EndDefinition},
    {"SetDimensions", "VantryVideoStreamSetDimensions", videoSetDimensions},
};

// The three state rows differ only in the member they name. All three members have the same type,
// so a mix-up here would still compile.
const KIVProcRegistration kButtonRows[] = {
    ButtonTable::row<ButtonRows::NewObject>(Button::NewObject),
    ButtonTable::row<ButtonRows::BeginDefinition>(Button::BeginDefinition),
    ButtonTable::row<ButtonRows::EndDefinition>(Button::EndDefinition),
    ButtonTable::row<ButtonRows::SetDownMovie>(setStateMovie<&swf::SwfButton::downId>),
    ButtonTable::row<ButtonRows::SetOverMovie>(setStateMovie<&swf::SwfButton::overId>),
    ButtonTable::row<ButtonRows::SetUpMovie>(setStateMovie<&swf::SwfButton::upId>),
    ButtonTable::row<ButtonRows::SetHitArea>(setHitArea),
};

// There is no NewObject row, as sounds are played through NewSoundObject. Members of a class
// template are instantiated only when used, so the event sound model need not offer a NewObject of
// its own.
const KIVProcRegistration kSoundRows[] = {
    {"NewSoundObject", "VantryEventSoundNewSoundObject", soundNewSoundObject},
    {"BeginDefinition", "VantryEventSoundBeginDefinition", Sound::BeginDefinition},
    {"EndDefinition", "VantryEventSoundEndDefinition", Sound::EndDefinition},
    {"SetSoundData", "VantryEventSoundSetSoundData", soundSetSoundData},
    {"SetSampleCount", "VantryEventSoundSetSampleCount", soundSetter<&swf::SwfEventSound::SetSampleCount>},
    {"SetSoundFormat", "VantryEventSoundSetSoundFormat", soundSetter<&swf::SwfEventSound::SetSoundFormat>},
    {"SetSoundRate", "VantryEventSoundSetSoundRate", soundSetter<&swf::SwfEventSound::SetSoundRate>},
    {"SetSoundSize", "VantryEventSoundSetSoundSize", soundSetter<&swf::SwfEventSound::SetSoundSize>},
    {"SetSoundType", "VantryEventSoundSetSoundType", soundSetter<&swf::SwfEventSound::SetSoundType>},
};

const KIVProcRegistration kSoundObjectRows[] = {
    {"SetSoundId", "VantrySoundObjectSetSoundId", soundObjectSetSoundId},
};

}  // namespace

// The row tables have static storage, so what these functions return can refer to them for as long
// as the program's code is loaded.
OfferedInterface MovieClipInterface() { return {"VantryMovieClipInterface", kClipRows}; }
OfferedInterface VideoStreamInterface() { return {"VantryVideoStreamInterface", kVideoRows}; }
OfferedInterface ButtonInterface() { return {"VantryButtonInterface", kButtonRows}; }
OfferedInterface EventSoundInterface() { return {"VantryEventSoundInterface", kSoundRows}; }
OfferedInterface SoundObjectInterface() { return {"VantrySoundObjectInterface", kSoundObjectRows}; }

}  // namespace vantry
