#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

namespace {

using namespace vantry_testing;
using vantry::VantryAnimationKIVImpl;
using vantry::VantryFrameKIVImpl;

using ModelContainers = VantryTest;

TEST_F(ModelContainers, NullModelWrapsToNothingWithoutTheHost) {
    const KIVHostBalances before = kivhost_testing::hostBalances();
    EXPECT_EQ(VantryAnimationKIVImpl::Wrap(nullptr), nullptr);
    EXPECT_EQ(VantryFrameKIVImpl::Wrap(nullptr), nullptr);
    EXPECT_EQ(kivhost_testing::hostBalances().memoryBlocks, before.memoryBlocks);
    EXPECT_EQ(kivhost_testing::hostBalances().containers, before.containers);
}

TEST_F(ModelContainers, TheMovieGoesWithItsLastContainerItsFramesStayWithIt) {
    int deleted = 0;
    auto* movie = new WatchedMovie(deleted);
    KIVContainer first = VantryAnimationKIVImpl::Wrap(movie);
    swf::SwfFrame* frame = movie->NewFrame(false);
    KIVContainer frameOnce = VantryFrameKIVImpl::Wrap(frame);
    KIVContainer frameTwice = VantryFrameKIVImpl::Wrap(frame);
    EXPECT_NE(frameOnce, frameTwice);
    EXPECT_EQ(VantryFrameKIVImpl::Unwrap(frameOnce)->model(), frame);
    EXPECT_EQ(VantryFrameKIVImpl::Unwrap(frameTwice)->model(), frame);
    // A container of another kind holds no frame.
    EXPECT_EQ(VantryFrameKIVImpl::Unwrap(first), nullptr);
    EXPECT_EQ(VantryAnimationKIVImpl::Unwrap(frameOnce), nullptr);
    release(frameOnce);
    release(frameTwice);
    EXPECT_EQ(movie->GetFrames().size(), 1u);

    KIVContainer second = KIV_T_MT::KIVContainerRef(first).release();
    EXPECT_EQ(VantryAnimationKIVImpl::Unwrap(second)->model(), movie);
    EXPECT_EQ(VantryAnimationKIVImpl::Unwrap(second)->container(), first);
    release(first);
    EXPECT_EQ(deleted, 0);
    release(second);
    EXPECT_EQ(deleted, 1);
}

}  // namespace
