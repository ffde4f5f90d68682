// Handles whose host objects this stand-in does not make yet (virtual-image
// iterators, display-list ports): the test answers their rows itself.
#include "HandleTesting.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace KIV_T_MT;
using kiv_testing::referenceCount;

// The objects the test's rows hand out, in order.
std::vector<KIVContainer> handedOut;
// The row functions are plain function pointers without a context argument, so the tests pass them
// answers, and read back what they received, through variables at namespace scope. Those outlive a
// test and must be reset.
size_t nextHandedOut = 0;

// Containers are handed out without an added reference, so they still belong to whoever queued
// them. Past the end the answer is a null object with no error, which is how the host says that
// there are no more tiles.
KIVErr KIV_CALL nextObject(KIVContainer, KIVContainer* out) {
    *out = nextHandedOut < handedOut.size() ? handedOut[nextHandedOut++] : nullptr;
    return nullptr;
}

const void* receivedParameters = nullptr;
// Only the results whose out pointer is given are created. A wrapper that passes pointers for
// things nobody asked for would therefore show up as extra containers in the host's balance.
KIVErr KIV_CALL newDisplayListPort(KIVContainer, const void* parameters, KIVContainer* port,
                                   KIVContainer* paint, KIVContainer* colorSpace, KIVContainer* function) {
    receivedParameters = parameters;
    if (port) *port = kiv_testing::newContainer("DisplayListPort", "ROVPortInterface");
    if (paint) *paint = kiv_testing::newContainer("DisplayListPaint", "ROVPaintInterface");
    if (colorSpace) *colorSpace = NewROVBaseColorSpace(kROVFamilyGray, false);
    if (function) *function = kiv_testing::newContainer("DisplayListFunction", "ROVFunctionInterface");
    return nullptr;
}

int erased = 0;
KIVErr KIV_CALL erase(KIVContainer) {
    ++erased;
    return nullptr;
}

// Refusal has two parts: an error written through the second argument and a null result. The
// caller must turn that error into an exception.
KIVContainer KIV_CALL newImagePort(KIVContainer image, KIVErr* error) {
    if (image == nullptr) {
        *error = kivclient::ErrorProcs<Policy>::newError("unsupported", "TestHost");
        return nullptr;
    }
    KIVContainer port = kiv_testing::newContainer("TestRasterPort", "ROVPortInterface");
    // A graphics-state port handle is refused unless its container has this second interface as
    // well as the port interface.
    kiv_testing::registerInterfaceOn(port, "ROVGStatePortInterface");
    return port;
}

ROVStrokeParams receivedStroke{};
float receivedFlatness = 0;
KIVErr KIV_CALL stroke(KIVContainer path, const ROVStrokeParams* params, float flatness, KIVInt32 zero,
                       KIVContainer* out) {
    // The struct is copied, but its dash member is a pointer, so the test can later compare the
    // address that was passed.
    receivedStroke = *params;
    // The trailing integer is folded into the sum. With a flatness of 2.0, anything but 0 there
    // would move the result away from the expected 2.0.
    receivedFlatness = flatness + static_cast<float>(zero);
    *out = NewROVPath(0, nullptr, nullptr, 0);
    return nullptr;
}

KIVErr KIV_CALL fewColours(KIVContainer, KIVInt32* yes, KIVSharedBuff* palette) {
    *yes = 1;
    *palette = NewKIVSharedBuffer(6, nullptr, nullptr, 0);
    return nullptr;
}

// Starting at -1 separates a row that was never called from one that received 0.
KIVInt32 receivedSmoothZero = -1;

KIVErr KIV_CALL smooth(KIVContainer, KIVInt32* answer, KIVInt32 zero) {
    receivedSmoothZero = zero;
    *answer = 1;
    return nullptr;
}

// The fixture owns every container that make() creates, so the tests treat those pointers as
// borrowed and subtract one reference for the fixture when they read counts.
class PortAndTileHandleTest : public handle_testing::StartedClientTest {
protected:
    void SetUp() override {
        StartedClientTest::SetUp();
        // The queue is global and still has pointers from the previous test, whose containers that
        // test's TearDown has released.
        handedOut.clear();
        nextHandedOut = 0;
    }
    void TearDown() override {
        // The containers are given back before the base fixture tears down, while the host they
        // came from is still in use.
        for (KIVContainer container : made_) kiv_testing::releaseContainer(container);
        StartedClientTest::TearDown();
    }
    KIVContainer make(const char* signature, const char* primaryInterface) {
        made_.push_back(kiv_testing::newContainer(signature, primaryInterface));
        return made_.back();
    }

private:
    std::vector<KIVContainer> made_;
};

TEST_F(PortAndTileHandleTest, TheIteratorWrapsEachTileUntilTheLast) {
    answerRow("ROVVirtualImageIteratorInterface", "ROVVirtualImageIteratorContainerGetTile", &nextObject);
    const CROVVirtualImageIterator iterator(make("TestIterator", "ROVVirtualImageIteratorInterface"));
    handedOut = {make("TestTile", "ROVVirtualImageTileInterface"),
                 make("TestTile", "ROVVirtualImageTileInterface")};
    {
        const CROVVirtualImageTile first = iterator.GetTile();
        EXPECT_EQ(first.get(), handedOut[0]);
        // One reference is the fixture's and the other belongs to the handle, since nextObject
        // adds none. When the block ends, the count falls back to 1.
        EXPECT_EQ(referenceCount(handedOut[0]), 2) << "the tile handle adds a reference";
        const CROVVirtualImageTile second = iterator.GetTile();
        EXPECT_EQ(second.table(), first.table()) << "tiles of one implementation share their table";
        // Both queued tiles have been handed out, so the row answers null, and that becomes an
        // empty handle instead of an exception.
        EXPECT_FALSE(iterator.GetTile()) << "no tile after the last";
    }
    EXPECT_EQ(referenceCount(handedOut[0]), 1);

    // The failed third call did not advance the position, which is still 2, so the new tile lands
    // exactly where the next call looks. Its own signature makes it a new implementation that
    // needs a table of its own; another "TestTile" would reuse the one already filled, and the
    // missing row would go unnoticed.
    handedOut.push_back(make("OddTile", "ROVVirtualImageTileInterface"));
    KIVHost_Test_RemoveRow("ROVVirtualImageTileInterface", "ROVVirtualImageTileGetByteWidth");
    EXPECT_THROW(iterator.GetTile(), CKIVError) << "a tile without its table";
    // The refused wrapper must return the reference it took, leaving just the fixture's.
    EXPECT_EQ(referenceCount(handedOut[2]), 1);
}

TEST_F(PortAndTileHandleTest, TheIteratorWrapsTileImages) {
    answerRow("ROVVirtualImageIteratorInterface", "ROVVirtualImageIteratorContainerGetTileImage",
              &nextObject);
    const CROVVirtualImageIterator iterator(make("TestIterator", "ROVVirtualImageIteratorInterface"));
    const CROVColorSpace gray(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyGray, false)));
    const KIVInt32 bounds[4] = {0, 0, 4, 4};
    // Four pixels of 8 bits take 4 bytes, already a multiple of four, so the width read through
    // the wrapped image below needs no padding.
    const CROVImage strip(CROVImage::adopt(NewROVImage(gray, bounds, 8, 0)));
    handedOut = {strip.get()};
    const CROVImage image = iterator.GetTileImage();
    EXPECT_EQ(image.get(), strip.get());
    EXPECT_EQ(image.GetByteWidth(), 4);
    EXPECT_EQ(referenceCount(strip.get()), 2);
    EXPECT_FALSE(iterator.GetTileImage());
}

TEST_F(PortAndTileHandleTest, ADisplayListPortWrapsWhatTheCallerAskedFor) {
    answerRow("ROVDisplayListPortInterface", "ROVDisplayListPortNewPortProcV7", &newDisplayListPort);
    const CROVDisplayListPort on(make("TestPort", "ROVPortInterface"));
    ASSERT_TRUE(on.usable());
    const int parameters = 42;
    {
        const DisplayListPortResult all =
            NewDisplayListPort(on, &parameters, kWantPort | kWantPaint | kWantColorSpace | kWantFunction);
        EXPECT_EQ(receivedParameters, &parameters);
        ASSERT_TRUE(all.port && all.paint && all.colorSpace && all.function);
        // The row returns new containers whose reference is meant for the caller. This is the
        // reverse of the tile rows, where the wrapper has to add its own.
        EXPECT_EQ(referenceCount(all.port.get()), 1) << "the new port is adopted, not counted twice";
        EXPECT_EQ(all.colorSpace.GetFamily(), kROVFamilyGray);
        EXPECT_TRUE(all.port.usable());
    }
    // The four results above were released with their block, so the balance checked at the end
    // counts only the port the call is made on and the single paint. A null parameter pointer is
    // allowed here.
    const DisplayListPortResult some = NewDisplayListPort(on, nullptr, kWantPaint);
    EXPECT_FALSE(some.port);
    EXPECT_TRUE(some.paint);
    EXPECT_FALSE(some.colorSpace);
    EXPECT_EQ(kivhost_testing::hostBalances().containers, 2) << "the test's port and the one paint asked for";
}

TEST_F(PortAndTileHandleTest, AGraphicsStatePortNeedsBothTables) {
    KIVContainer port = make("TestPort", "ROVPortInterface");
    // The container has the port rows but not the graphics-state rows. The constructor must fail
    // as a whole and keep no reference, even though one of its two tables could be found.
    EXPECT_THROW(CROVGStatePort handle(port), CKIVError) << "the graphics-state rows are not on it yet";
    EXPECT_EQ(referenceCount(port), 1);
    // Once the missing interface is registered, the same container is accepted, and the handle
    // answers both tables.
    kiv_testing::registerInterfaceOn(port, "ROVGStatePortInterface");
    const CROVGStatePort handle(port);
    EXPECT_NE(handle.table(), nullptr);
    EXPECT_NE(handle.gstateTable(), nullptr);
}

TEST_F(PortAndTileHandleTest, ARasterPortIsErasedWhenAsked) {
    answerRow("ROVNewRasterPortInterface", "ROVRasterPortNewImagePortV3Proc", &newImagePort);
    answerRow("ROVRasterPortInterface", "ROVRasterPortEraseProc", &erase);
    // The counter is global, so it is set back before the exact counts below.
    erased = 0;
    const CROVColorSpace rgb(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyRGB, false)));
    const KIVInt32 bounds[4] = {0, 0, 2, 2};
    const CROVImage image(CROVImage::adopt(NewROVImage(rgb, bounds, 24, 0)));
    {
        const std::optional<CROVRasterPort> port = NewROVRasterPort(image, true);
        ASSERT_TRUE(port.has_value());
        EXPECT_EQ(erased, 1);
        // A count of 1 means that the wrapper adopted the new port and that erasing it left no
        // reference behind.
        EXPECT_EQ(referenceCount(port->get()), 1);
        // The second port is made without the erase flag, so the counter must stay at 1.
        EXPECT_TRUE(NewROVRasterPort(image, false).has_value());
        EXPECT_EQ(erased, 1);
    }
    try {
        // The empty image reaches the row as null. The row refuses it, and the text of its error
        // must arrive unchanged in the exception.
        NewROVRasterPort(CROVImage(), false);
        ADD_FAILURE() << "the host's refusal raised nothing";
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "unsupported");
    }
}

TEST_F(PortAndTileHandleTest, StrokeAndPaletteRowsPassTheirValues) {
    answerRow("ROVPathInterface", "ROVPathStrokeProcV3", &stroke);
    answerRow("ROVImageInterface", "ROVImageUsesLessThan256Colors", &fewColours);
    answerRow("ROVImageInterface", "ROVImageIsSmoothPressel", &smooth);
    const float dash[2] = {3, 1};
    const ROVStrokeParams params{1.5f, 1, 2, 4, 2, dash, 0.5f};
    const float points[2] = {0, 0};
    const KIVInt32 ops[1] = {kROVPathMove};
    const CROVPath path(CROVPath::adopt(NewROVPath(1, points, ops, 0)));
    const CROVPath outline = path.Stroke(params);
    EXPECT_EQ(outline.GetPathData().count, 0);
    EXPECT_EQ(receivedStroke.width, 1.5f);
    // Comparing addresses shows that the wrapper passes the caller's dash array on without copying
    // it, so the array has to live until the call returns.
    EXPECT_EQ(receivedStroke.dash, dash);
    EXPECT_EQ(receivedFlatness, 2.0f) << "the flatness 2.0 and a 0";

    const CROVColorSpace gray(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyGray, false)));
    const KIVInt32 bounds[4] = {0, 0, 2, 2};
    const CROVImage image(CROVImage::adopt(NewROVImage(gray, bounds, 8, 0)));
    KIVSharedBufferRef palette;
    EXPECT_TRUE(image.UsesLessThan256Colors(palette));
    EXPECT_EQ(palette.size(), 6u);
    // The palette row creates a buffer with one reference for the caller. The wrapper must take
    // over that one, or the buffer would outlive palette.
    EXPECT_EQ(kivhost_testing::hostBalances().buffers, 2) << "the image's pixels and the palette, held once";
    EXPECT_TRUE(image.IsSmoothPressel());
    EXPECT_EQ(receivedSmoothZero, 0);
}

TEST_F(PortAndTileHandleTest, SharedBezierPathsComeFromTheirTable) {
    {
        // The first path is used and destroyed within this block, while its table is still
        // complete.
        const CROVSharedBezierPath path(16);
        EXPECT_EQ(path.GetState().count, 0);
        path.Reset();
    }
    KIVHost_Test_RemoveRow("ROVSharedBezierPathInterface", "ROVSharedBezierPathGetStateProc");
    // The table was bound by the first path, so removing a row has no effect on it until the bump
    // forces a new lookup. The failure then has a message of its own and not the general container
    // error.
    KIVHost_Test_BumpUnregisterCount();
    try {
        CROVSharedBezierPath path(16);
        ADD_FAILURE() << "a shared path without its table";
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "couldn't construct shared bezier path interface");
    }
}

TEST_F(PortAndTileHandleTest, ADictionaryCopyHoldsTheEntriesOfItsSource) {
    const KIVContainerRef made = KIVContainerRef::adopt(NewKIVDictionary());
    const CKIVDictionary source(made.get());
    int value = 0;
    // The two callbacks must convert to plain function pointers and so cannot capture anything; a
    // static variable is reachable without a capture.
    static int references = 0;
    const auto addRef = [](void*) { ++references; };
    const auto release = [](void*) { --references; };
    const KIVStringAtom key("Key");
    Check(source.writeProc<kivclient::OXMDictionaryRows::Set>()(source.get(), key.atom(), &value, addRef,
                                                                release));
    {
        // Set took the first reference to the value for source. The copy takes one of its own for
        // the same pointer, which gives 2: the entry is shared, but each dictionary has its own
        // claim on it.
        const CKIVDictionary copy = CKIVDictionary::CopyOf(source);
        EXPECT_NE(copy.get(), source.get());
        EXPECT_EQ(references, 2);
        void* found = nullptr;
        Check(copy.readProc<kivclient::OXMConstDictionaryRows::Get>()(&found, copy.get(), key.atom()));
        EXPECT_EQ(found, &value);
        // Get hands out a reference as well, raising the count to 3, and this call returns it.
        // Destroying the copy then brings 2 down to 1, the reference that source still has.
        release(found);
    }
    EXPECT_EQ(references, 1);
}

}  // namespace
