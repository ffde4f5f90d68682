// The procedures behind VantryFrameInterface: placing objects, sounds,
// scripts, class code, class symbols and embedded data in a frame.
#include "PlayMovieScript.h"
#include "kivhandles/KIVSharedBufferRef.h"
#include "swf/SwfPushButton.h"
#include "kivclient/rows/VantryRows.h"
#include "vantryport/HostCountedBlock.h"
#include "vantryport/ModelProcedures.h"

namespace vantry {
namespace {

using kivclient::KIVProcRegistration;
using swf::SwfFrame;

// Runs body(frame, part) when both handles hold their objects.
template <typename PartImpl, typename Body>
void withFrameAnd(KIVContainer frame, KIVContainer part, Body body) {
    WithModel<VantryFrameKIVImpl>(frame, [&](SwfFrame& model) {
        if (auto* partModel = ModelOf<PartImpl>(part)) body(model, *partModel);
    });
}

void KIV_CALL show(KIVContainer frame, KIVContainer object) {
    withFrameAnd<VantryObjectKIVImpl>(frame, object,
                                      [](SwfFrame& model, swf::SwfObject& placed) { model.ShowObject(placed, 0, true); });
}

void KIV_CALL update(KIVContainer frame, KIVContainer object) {
    withFrameAnd<VantryObjectKIVImpl>(frame, object,
                                      [](SwfFrame& model, swf::SwfObject& placed) { model.UpdateObject(placed); });
}

void KIV_CALL remove(KIVContainer frame, KIVContainer object) {
    withFrameAnd<VantryObjectKIVImpl>(frame, object,
                                      [](SwfFrame& model, swf::SwfObject& placed) { model.RemoveObject(placed); });
}

KIVContainer KIV_CALL newButton(KIVContainer frame) {
    return WithModel<VantryFrameKIVImpl>(frame, KIVContainer(nullptr), [](SwfFrame& model) {
        return VantryButtonKIVImpl::Wrap(model.NewPushButton());
    });
}

// Without a video instance or an address the script would play nothing; the frame stays as it was.
void KIV_CALL playMovie(KIVContainer frame, KIVAtom videoInstance, KIVAtom address) {
    WithModel<VantryFrameKIVImpl>(frame, [&](SwfFrame& model) {
        const KIV_T_MT::KIVStringAtom heldInstance = HoldAtom(videoInstance);
        const KIV_T_MT::KIVStringAtom heldAddress = HoldAtom(address);
        if (heldInstance.c_str() == nullptr || heldAddress.c_str() == nullptr) return;
        AddPlayMovieScript(model.GetScript(), TextOf(heldInstance), TextOf(heldAddress));
    });
}

void KIV_CALL startSound(KIVContainer frame, KIVContainer sound) {
    withFrameAnd<VantrySoundObjectKIVImpl>(
        frame, sound, [](SwfFrame& model, swf::SwfSoundObject& played) { model.StartSound(played); });
}

void KIV_CALL stopSound(KIVContainer frame, KIVContainer sound) {
    withFrameAnd<VantrySoundObjectKIVImpl>(
        frame, sound, [](SwfFrame& model, swf::SwfSoundObject& played) { model.StopSound(played); });
}

// The frame keeps the class code until the movie is written, long after the caller has let go
// of the buffer: the block it keeps holds a reference to the buffer of its own.
void KIV_CALL addABC(KIVContainer frame, KIVSharedBuff code) {
    WithModel<VantryFrameKIVImpl>(frame, [&](SwfFrame& model) {
        const swf::CountedBlockRef block = NewHostCountedBlock(code);
        model.AddABC(block, block.Data(), block.Size());
    });
}

// Without an object the class is bound to the main timeline (id 0); an object handle that holds
// no placed object binds nothing.
void KIV_CALL addSymbol(KIVContainer frame, KIVContainer object, KIVAtom className) {
    WithModel<VantryFrameKIVImpl>(frame, [&](SwfFrame& model) {
        uint16_t id = 0;
        if (object) {
            swf::SwfObject* placed = ModelOf<VantryObjectKIVImpl>(object);
            if (placed == nullptr || placed->character == nullptr) return;
            id = placed->character->characterId;
        }
        const KIV_T_MT::KIVStringAtom name = HoldAtom(className);
        model.AddSymbol(id, TextOf(name));
    });
}

// The frame copies the bytes, so the buffer is held only while they are copied.
void KIV_CALL addBinaryData(KIVContainer frame, KIVSharedBuff data, KIVAtom className) {
    WithModel<VantryFrameKIVImpl>(frame, [&](SwfFrame& model) {
        const KIV_T_MT::KIVSharedBufferRef bytes(data);
        const KIV_T_MT::KIVStringAtom name = HoldAtom(className);
        model.AddBinaryData(static_cast<const uint8_t*>(bytes.data()), bytes.size(), TextOf(name));
    });
}

using Rows = kivclient::VantryFrameRows;
using Listed = kivclient::ListedRegistrations<Rows>;

const KIVProcRegistration kRows[] = {
    Listed::row<Rows::Show>(show),           Listed::row<Rows::Update>(update),
    Listed::row<Rows::Remove>(remove),       Listed::row<Rows::NewButton>(newButton),
    Listed::row<Rows::PlayMovie>(playMovie), Listed::row<Rows::StartSound>(startSound),
    Listed::row<Rows::StopSound>(stopSound), Listed::row<Rows::AddABC>(addABC),
    Listed::row<Rows::AddSymbol>(addSymbol), Listed::row<Rows::AddBinaryData>(addBinaryData),
};

}  // namespace

OfferedInterface FrameInterface() { return {"VantryFrameInterface", kRows}; }

}  // namespace vantry
