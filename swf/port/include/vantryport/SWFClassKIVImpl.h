// The containers through which clients hold the objects of a movie. A movie
// belongs to its container and is deleted with its last reference; the parts
// of a movie belong to the movie, so their containers only refer to them.
#pragma once

#include "kivhandles/ObjectModel.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfButton.h"
#include "swf/SwfEventSound.h"
#include "swf/SwfFrame.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfObject.h"
#include "swf/SwfSoundObject.h"
#include "swf/SwfVideoStream.h"
#include "vantryport/InstanceContainers.h"

#include <new>

namespace vantry {

// The instance a model container carries.
template <typename Kind>
class SWFClassKIVImpl {
public:
    using Model = typename Kind::Model;
    static constexpr const char* kSignature = Kind::kSignature;

    // A new container for the model (one reference for the caller), also when
    // the model has one already; 0 for a null model, without asking the host.
    // When the wrapper or its container cannot be made, a movie given to Wrap
    // is deleted, as with its last reference.
    static KIVContainer Wrap(Model* model) {
        if (model == nullptr) return nullptr;
        void* block = nullptr;
        try {
            block = KIV_T_MT::KIVMemAlloc(sizeof(SWFClassKIVImpl));
        } catch (...) {
            if constexpr (Kind::kOwnsModel) delete model;
            throw;
        }
        auto* wrapper = new (block) SWFClassKIVImpl(model);
        wrapper->container_ = MakeInstanceContainer(wrapper, Kind::kSignature, Kind::kInterface, destroy);
        return wrapper->container_;
    }
    // The wrapper in a container of this kind; null for a null container or one of another kind.
    static SWFClassKIVImpl* Unwrap(KIVContainer container) {
        return vantry::Unwrap<SWFClassKIVImpl>(container);
    }

    Model* model() const { return model_; }
    KIVContainer container() const { return container_; }

private:
    explicit SWFClassKIVImpl(Model* model) : model_(model) {}
    ~SWFClassKIVImpl() {
        if constexpr (Kind::kOwnsModel) delete model_;
    }
    static void KIV_CALL destroy(void* instance) {
        auto* wrapper = static_cast<SWFClassKIVImpl*>(instance);
        wrapper->~SWFClassKIVImpl();
        KIV_T_MT::KIVMemFree(wrapper);
    }

    Model* model_;
    KIVContainer container_ = nullptr;
};

struct VantryAnimationKind {
    using Model = swf::SwfAnimation;
    static constexpr const char* kInterface = "VantryAnimationInterface";
    static constexpr const char* kSignature = "VantryAnimationKIVImpl";
    static constexpr bool kOwnsModel = true;
};

// The parts of a movie belong to it; their containers only refer to them.
template <typename Part>
struct MoviePartKind {
    using Model = Part;
    static constexpr bool kOwnsModel = false;
};
struct VantryFrameKind : MoviePartKind<swf::SwfFrame> {
    static constexpr const char* kInterface = "VantryFrameInterface";
    static constexpr const char* kSignature = "VantryFrameKIVImpl";
};
struct VantryMovieClipKind : MoviePartKind<swf::SwfMovieClip> {
    static constexpr const char* kInterface = "VantryMovieClipInterface";
    static constexpr const char* kSignature = "VantryMovieClipKIVImpl";
};
struct VantryObjectKind : MoviePartKind<swf::SwfObject> {
    static constexpr const char* kInterface = "VantryObjectInterface";
    static constexpr const char* kSignature = "VantryObjectKIVImpl";
};
struct VantryVideoStreamKind : MoviePartKind<swf::SwfVideoStream> {
    static constexpr const char* kInterface = "VantryVideoStreamInterface";
    static constexpr const char* kSignature = "VantryVideoStreamKIVImpl";
};
struct VantryButtonKind : MoviePartKind<swf::SwfButton> {
    static constexpr const char* kInterface = "VantryButtonInterface";
    static constexpr const char* kSignature = "VantryButtonKIVImpl";
};
struct VantryEventSoundKind : MoviePartKind<swf::SwfEventSound> {
    static constexpr const char* kInterface = "VantryEventSoundInterface";
    static constexpr const char* kSignature = "VantryEventSoundKIVImpl";
};
// A sound object belongs to its event sound, which belongs to the movie.
struct VantrySoundObjectKind : MoviePartKind<swf::SwfSoundObject> {
    static constexpr const char* kInterface = "VantrySoundObjectInterface";
    static constexpr const char* kSignature = "VantrySoundObjectKIVImpl";
};

using VantryAnimationKIVImpl = SWFClassKIVImpl<VantryAnimationKind>;
using VantryFrameKIVImpl = SWFClassKIVImpl<VantryFrameKind>;
using VantryMovieClipKIVImpl = SWFClassKIVImpl<VantryMovieClipKind>;
using VantryObjectKIVImpl = SWFClassKIVImpl<VantryObjectKind>;
using VantryVideoStreamKIVImpl = SWFClassKIVImpl<VantryVideoStreamKind>;
using VantryButtonKIVImpl = SWFClassKIVImpl<VantryButtonKind>;
using VantryEventSoundKIVImpl = SWFClassKIVImpl<VantryEventSoundKind>;
using VantrySoundObjectKIVImpl = SWFClassKIVImpl<VantrySoundObjectKind>;

}  // namespace vantry
