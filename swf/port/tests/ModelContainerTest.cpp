/*
 * Checks how KIV containers hold the model objects of a movie, for eight wrapper kinds. EveryKind
 * lists the kinds once and ModelsOf expands that list into vectors indexed by kind, so the tables
 * built by hand in the tests must follow the same order. The tests wrap models, unwrap the
 * containers as their own and as other kinds, then release them and read the counter lent to
 * WatchedMovie. A part's container may go without the part going with it, whereas the movie is
 * deleted with the last reference to its container.
 */
#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "swf/SwfPushButton.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vantry_testing;
using vantry::VantryAnimationKIVImpl;
using vantry::VantryFrameKIVImpl;

using ModelContainers = VantryTest;

// The eight kinds, in the order of their interfaces.
template <template <typename...> class Each>
using EveryKind =
    Each<VantryAnimationKIVImpl, VantryFrameKIVImpl, vantry::VantryMovieClipKIVImpl,
         vantry::VantryVideoStreamKIVImpl, vantry::VantryObjectKIVImpl, vantry::VantryButtonKIVImpl,
         vantry::VantryEventSoundKIVImpl, vantry::VantrySoundObjectKIVImpl>;

// What the container holds, as each kind finds it: the model, or null.
template <typename... Kinds>
struct ModelsOf {
    static std::vector<const void*> in(KIVContainer container) { return {modelOf<Kinds>(container)...}; }
    template <typename Kind>
    static const void* modelOf(KIVContainer container) {
        // Unwrap gives null for a container of another kind, so a mismatch becomes an empty slot
        // in the vector instead of a call through null.
        auto* wrapper = Kind::Unwrap(container);
        return wrapper ? wrapper->model() : nullptr;
    }
    static std::vector<KIVContainer> wrapsOfNull() { return {Kinds::Wrap(nullptr)...}; }
    static std::vector<std::string> signatures() { return {Kinds::kSignature...}; }
};
using Models = EveryKind<ModelsOf>;

TEST_F(ModelContainers, NullModelWrapsToNothingWithoutTheHost) {
    const KIVHostBalances before = kivhost_testing::hostBalances();
    // The 8 is the length of the EveryKind list and has to change with it.
    EXPECT_EQ(Models::wrapsOfNull(), std::vector<KIVContainer>(8, nullptr));
    EXPECT_EQ(kivhost_testing::hostBalances().memoryBlocks, before.memoryBlocks);
    EXPECT_EQ(kivhost_testing::hostBalances().containers, before.containers);
}

// One container of each kind over the parts of one movie: each unwraps only
// as its own kind, and the parts stay with the movie when their containers go.
TEST_F(ModelContainers, EveryKindUnwrapsOnlyFromItsOwnContainers) {
    // The movie counts its deletion here, so the variable must outlive the last container of the
    // movie.
    int deleted = 0;
    auto* movie = new WatchedMovie(deleted);
    swf::SwfFrame* frame = movie->NewFrame(false);
    swf::SwfMovieClip* clip = movie->NewMovieClip();
    auto* video = movie->NewCharacter<swf::SwfVideoStream>();
    swf::SwfObject* object = clip->NewObject();
    swf::SwfButton* button = movie->NewPushButton();
    auto* sound = movie->NewCharacter<swf::SwfEventSound>();
    swf::SwfSoundObject* soundObject = sound->NewSoundObject();
    // Both this list and the containers below follow EveryKind, since one index picks the model,
    // its container and its signature.
    const std::vector<const void*> models{movie, frame, clip, video, object, button, sound, soundObject};
    const KIVContainer containers[] = {
        VantryAnimationKIVImpl::Wrap(movie),          VantryFrameKIVImpl::Wrap(frame),
        vantry::VantryMovieClipKIVImpl::Wrap(clip),   vantry::VantryVideoStreamKIVImpl::Wrap(video),
        vantry::VantryObjectKIVImpl::Wrap(object),    vantry::VantryButtonKIVImpl::Wrap(button),
        vantry::VantryEventSoundKIVImpl::Wrap(sound), vantry::VantrySoundObjectKIVImpl::Wrap(soundObject),
    };
    const std::vector<std::string> signatures = Models::signatures();
    for (size_t kind = 0; kind < models.size(); ++kind) {
        SCOPED_TRACE(signatures[kind]);
        // Only the slot of the container's own kind may be filled: for kind 2 the expected row is
        // null, null, clip and five more nulls.
        std::vector<const void*> expected(models.size(), nullptr);
        expected[kind] = models[kind];
        EXPECT_EQ(Models::in(containers[kind]), expected);
        // A count of one also shows that the signatures differ, as two kinds sharing one would
        // count 2.
        EXPECT_EQ(KIVHost_Test_LiveContainersBySignature(signatures[kind].c_str()), 1);
    }
    const size_t characters = movie->characters().size();
    // Index 0 is the movie. Its container is held back so that the movie can still be asked for
    // its parts after the other seven containers are gone.
    for (size_t kind = 1; kind < models.size(); ++kind) release(containers[kind]);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(movie->characters().size(), characters);
    EXPECT_EQ(sound->soundObjects().size(), 1u);
    release(containers[0]);
    EXPECT_EQ(deleted, 1);
}

TEST_F(ModelContainers, TheMovieGoesWithItsLastContainerItsFramesStayWithIt) {
    int deleted = 0;
    auto* movie = new WatchedMovie(deleted);
    KIVContainer first = VantryAnimationKIVImpl::Wrap(movie);
    swf::SwfFrame* frame = movie->NewFrame(false);
    KIVContainer frameOnce = VantryFrameKIVImpl::Wrap(frame);
    KIVContainer frameTwice = VantryFrameKIVImpl::Wrap(frame);
    // Wrapping the same frame twice makes two containers, each with its own release, and both lead
    // to the one model.
    EXPECT_NE(frameOnce, frameTwice);
    EXPECT_EQ(VantryFrameKIVImpl::Unwrap(frameOnce)->model(), frame);
    EXPECT_EQ(VantryFrameKIVImpl::Unwrap(frameTwice)->model(), frame);
    // A container of another kind holds no frame.
    EXPECT_EQ(VantryFrameKIVImpl::Unwrap(first), nullptr);
    EXPECT_EQ(VantryAnimationKIVImpl::Unwrap(frameOnce), nullptr);
    release(frameOnce);
    release(frameTwice);
    EXPECT_EQ(movie->GetFrames().size(), 1u);

    // Building the ref adds a reference and release() hands it out without dropping it. So second
    // is the same container as first, now owed two releases, and only the later one deletes the
    // movie.
    KIVContainer second = KIV_T_MT::KIVContainerRef(first).release();
    EXPECT_EQ(VantryAnimationKIVImpl::Unwrap(second)->model(), movie);
    EXPECT_EQ(VantryAnimationKIVImpl::Unwrap(second)->container(), first);
    release(first);
    EXPECT_EQ(deleted, 0);
    release(second);
    EXPECT_EQ(deleted, 1);
}

}  // namespace
