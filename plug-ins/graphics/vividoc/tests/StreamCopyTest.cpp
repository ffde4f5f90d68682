// Copying one host stream into another in steps: every byte arrives, an empty
// source writes nothing, and a failing stream or step buffer answers false.
#include "vividoc/StreamCopy.h"

#include "PlugInClientTesting.h"
#include "kiv/kiv_streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vividoc;
using kivclient::KIVSimpleStreamRows;

class StreamCopy : public vividoc_testing::PlugInClientTest {
protected:
    // The host has to be started before the streams are made, because their factory is looked up
    // in its tables.
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        source = newStream();
        destination = newStream();
    }
    // The handles are emptied first, as members would otherwise keep their streams until after the
    // base class has torn down.
    void TearDown() override {
        source = CKIVSimpleStream();
        destination = CKIVSimpleStream();
        PlugInClientTest::TearDown();
    }
    static CKIVSimpleStream newStream() {
        KIVContainer out = nullptr;
        EXPECT_EQ(GetHostTable<kivclient::KIVStreamFactoryRows>()
                      ->proc<kivclient::KIVStreamFactoryRows::NewPositionableMemoryStream>()(&out),
                  nullptr);
        // The flag makes the handle take over the reference the factory gave, so no separate
        // release is needed.
        return CKIVSimpleStream(out, true);
    }
    static void write(const CKIVSimpleStream& stream, const std::string& bytes) {
        ASSERT_EQ(stream.proc<KIVSimpleStreamRows::Write>()(stream.get(), bytes.data(),
                                                            static_cast<KIVInt32>(bytes.size())),
                  nullptr);
    }
    static void rewind(const CKIVSimpleStream& stream) {
        const ClientHandle<kivclient::KIVRewindableStreamRows> rewindable(stream.get());
        ASSERT_FALSE(rewindable.empty());
        ASSERT_EQ(rewindable.proc<kivclient::KIVRewindableStreamRows::Rewind>()(rewindable.get()), nullptr);
    }
    // Writing leaves the position at the end, hence the rewind. A failing read ends the loop just
    // as the end of the stream does, and shows up as missing bytes.
    static std::string readAll(const CKIVSimpleStream& stream) {
        rewind(stream);
        std::string bytes;
        char step[512];
        KIVInt32 count = 0;
        while (stream.proc<KIVSimpleStreamRows::Read>()(stream.get(), &count, step, sizeof step) == nullptr &&
               count > 0)
            bytes.append(step, count);
        return bytes;
    }

    CKIVSimpleStream source;
    CKIVSimpleStream destination;
};

TEST_F(StreamCopy, EveryByteArrivesAcrossSeveralSteps) {
    std::string bytes;
    // The values step by 7 and repeat after 256 bytes, so a piece lost or put in the wrong place
    // is likely to show.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
    write(source, bytes);
    rewind(source);
    EXPECT_TRUE(CopyStreamContents(source, destination));
    EXPECT_EQ(readAll(destination), bytes);
}

TEST_F(StreamCopy, AnEmptySourceSucceedsWithoutWriting) {
    EXPECT_TRUE(CopyStreamContents(source, destination));
    EXPECT_EQ(readAll(destination), "");
}

// The source is rewound once, before the first call. The first two failures have to leave it
// enough bytes for the third copy to run into the limit.
TEST_F(StreamCopy, FailuresAnswerFalse) {
    write(source, std::string(2500, 'x'));
    rewind(source);
    EXPECT_FALSE(CopyStreamContents(source, CKIVSimpleStream()));
    KIVHost_Test_FailNth(KIVHostFailNewBuffer, 1);
    EXPECT_FALSE(CopyStreamContents(source, destination)) << "no step buffer";
    // The destination accepts 1500 of the 2500 bytes, so this copy fails part of the way through
    // and not at its first byte.
    KIVHost_Test_FailStreamAfter(destination.get(), 1500);
    EXPECT_FALSE(CopyStreamContents(source, destination)) << "the destination stops taking bytes";
}

}  // namespace
