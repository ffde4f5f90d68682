// The plug-in's client stream over one of the host's streams (the SWF movie's
// output stream handed to Vantry): the host library's stream with the parts
// the plug-in supplies. A rewindable copy is an independently positionable
// one, and every move is a seek from the start.
#pragma once

#include "lintel/KIVClientObjects.h"
#include "vividoc/ClientCallbacks.h"

namespace vividoc {

class HostClientStream final : public TSKIVClientStream<KIVClientPositionableStream, &NewKIVClientStream> {
    using Base = TSKIVClientStream<KIVClientPositionableStream, &NewKIVClientStream>;

public:
    using Base::Base;

    CKIVError CreateIndependentlyRewindableStream(KIVContainer* out) override {
        return CreateIndependentlyPositionableStream(out);
    }
    CKIVError Seek(KIVInt32 offset, KIVInt32 origin) override {
        if (origin == kSeekFromCurrent) return Base::Seek(KIVInt32(position()) + offset, kSeekFromStart);
        return Base::Seek(offset, origin);
    }

private:
    Base* NewCopy(ITSStream* stream, std::uint32_t position) const override {
        return new HostClientStream(stream, position);
    }
};

}  // namespace vividoc
