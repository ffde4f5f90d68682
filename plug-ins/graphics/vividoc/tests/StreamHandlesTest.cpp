// Handles over chains of tables: streams that add the rewindable and then the
// positionable table, flattening ports over graphics-state ports, and segments
// of the colour pipeline kept raw beside their port handle. Each one missing a
// table is empty and leaves the container's count as it was.
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_streams.h"
#include "vividoc/HostHandles.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;
using vividoc_testing::referenceCount;
using StreamHandles = vividoc_testing::PlugInClientTest;

// The caller gets the factory's reference and has to take it over, as the tests do by passing true
// to the handle.
KIVContainer NewMemoryStream() {
    KIVContainer stream = nullptr;
    EXPECT_EQ(GetHostTable<kivclient::KIVStreamFactoryRows>()
                  ->proc<kivclient::KIVStreamFactoryRows::NewPositionableMemoryStream>()(&stream),
              nullptr);
    return stream;
}

TEST_F(StreamHandles, APositionableStreamReachesAllThreeTablesOfOneStream) {
    start();
    const CKIVPositionableStream stream(NewMemoryStream(), true);
    ASSERT_FALSE(stream.empty());
    EXPECT_EQ(referenceCount(stream.get()), 3) << "one reference per table handle";
    const char bytes[] = "abcdef";
    // The length is 6, which leaves out the literal's closing null. The write goes through the
    // innermost of the three handles, while the calls below use the outer ones on the same stream.
    ASSERT_EQ(
        stream.rewindable().simple().proc<kivclient::KIVSimpleStreamRows::Write>()(stream.get(), bytes, 6),
        nullptr);
    ASSERT_EQ(stream.proc<kivclient::KIVPositionableStreamRows::Seek>()(stream.get(), 2, 0), nullptr);
    // Starts at a value no position has, so a call that leaves it untouched cannot pass.
    KIVInt32 mark = -1;
    ASSERT_EQ(stream.proc<kivclient::KIVPositionableStreamRows::Mark>()(stream.get(), &mark), nullptr);
    EXPECT_EQ(mark, 2);
    ASSERT_EQ(stream.rewindable().proc<kivclient::KIVRewindableStreamRows::Rewind>()(stream.get()), nullptr);
    char read[6] = {};
    KIVInt32 count = 0;
    ASSERT_EQ(stream.rewindable().simple().proc<kivclient::KIVSimpleStreamRows::Read>()(stream.get(), &count,
                                                                                        read, 6),
              nullptr);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(std::string(read, 6), "abcdef");
}

TEST_F(StreamHandles, AContainerWithoutStreamTablesGivesEmptyStreamHandles) {
    start();
    KIVContainer other = vividoc_testing::newContainer("VividocTestHolder", "VividocTestHolderInterface");
    EXPECT_TRUE(CKIVRewindableStream(other).empty());
    EXPECT_TRUE(CKIVPositionableStream(other).empty());
    // A handle that finds one of its tables missing must give back what it took on the way, so the
    // creator's reference is the one left.
    EXPECT_EQ(referenceCount(other), 1);
    vividoc_testing::releaseContainer(other);
    EXPECT_TRUE(CKIVPositionableStream(nullptr).empty());
}

TEST_F(StreamHandles, APortThatDoesNotFlattenGivesAnEmptyFlatteningHandle) {
    start();
    const CKIVPositionableStream stream(NewMemoryStream(), true);
    // Compared with a count taken beforehand, since the stream's own handles already hold several
    // references.
    const KIVInt32 before = referenceCount(stream.get());
    // Tries both ways in: through a port handle, which a stream cannot fill, and from the
    // container directly. The temporaries are gone by the end of each statement, before the count
    // is read.
    EXPECT_TRUE(CROVFlatteningPort(CROVPort(stream.get())).empty());
    EXPECT_TRUE(CROVFlatteningPort(stream.get()).empty());
    EXPECT_EQ(referenceCount(stream.get()), before);
}

TEST_F(StreamHandles, ASegmentIsKeptRawWithOneReferenceWhenNoListKnowsIt) {
    start();
    KIVContainer segment = vividoc_testing::newContainer("VividocTestSegment", "VividocTestSegmentInterface");
    {
        // The inner block ends the lives of both handles before the count is checked again.
        const CGPLineSegment handle(segment);
        EXPECT_EQ(handle.get(), segment);
        // There is no table and no port, yet the container itself is kept, so get() can be
        // non-null while the port is empty.
        EXPECT_EQ(handle.table(), nullptr);
        EXPECT_TRUE(handle.port().empty());
        EXPECT_EQ(referenceCount(segment), 2) << "the raw container is held even though it is no port";
        const CGPLineSegment copy = handle;
        // The copy takes a reference of its own: the creator's, the handle's and the copy's make
        // 3.
        EXPECT_EQ(referenceCount(segment), 3);
    }
    EXPECT_EQ(referenceCount(segment), 1);
    // The creator's reference is not owned by any handle, so it is released by hand.
    vividoc_testing::releaseContainer(segment);
    EXPECT_TRUE(CGPLineSegment(nullptr).empty());
}

}  // namespace
