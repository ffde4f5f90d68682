// The host's halves of the plug-in's client objects: a client stream over a
// host stream moves bytes both ways, keeps a position of its own (so copies
// over one stream read independently) and answers host errors for what it
// cannot do; a progress wrapper moves its bar over its range and says stop
// once the cancel signal is raised; the EPS client of a placed image plays
// the image over the item's bounds into the port it is given.
#include "lintel/KIVClientObjects.h"

#include "KIVFixture.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"
#include "lintel/IXferBytes.h"
#include "lintel/inspect/ProgressControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The shape the plug-in's binding client gives its error: one counted handle.
class ClientError {
public:
    ClientError() = default;
    // Takes over the one reference the caller already holds and adds none, so a handle answered by
    // the host is wrapped once; wrapping it twice would release it twice.
    explicit ClientError(KIVErr handle) : handle_(handle) {}
    // Both copies release the handle when they end, so the copy needs a reference of its own.
    ClientError(const ClientError& other) : handle_(other.handle_) { KIVHost_ErrorAddRef(handle_); }
    // A memberwise assignment would drop the old handle unreleased and share the new one without
    // counting it.
    ClientError& operator=(const ClientError&) = delete;
    ~ClientError() { KIVHost_ErrorRelease(handle_); }
    KIVErr handle() const { return handle_; }
    std::string text() const {
        char out[200] = {};
        KIVHost_ErrorText(handle_, out, sizeof out);
        return out;
    }

private:
    KIVErr handle_ = nullptr;
};

// The plug-in's client stream and progress bases, operation for operation.
class ClientStream {
public:
    virtual ~ClientStream() = default;
    virtual ClientError Read(KIVInt32* count, void* buffer, KIVInt32 size) = 0;
    virtual ClientError Write(const void* buffer, KIVInt32 size) = 0;
    virtual ClientError CreateIndependentlyRewindableStream(KIVContainer* out) = 0;
    virtual ClientError Rewind() = 0;
    virtual ClientError CreateIndependentlyPositionableStream(KIVContainer* out) = 0;
    virtual ClientError Seek(KIVInt32 offset, KIVInt32 origin) = 0;
    virtual ClientError Mark(KIVInt32* position) = 0;
};

class ClientProgress {
public:
    virtual ~ClientProgress() = default;
    virtual bool Update(float fraction, KIVInt32 first, KIVInt32 second) = 0;
};

// What the binding host was handed, kept by the test in place of containers.
std::vector<std::unique_ptr<ClientStream>> handed;
// The handle given back is the stream's own address, not a real container, so it must not go to
// the host's release procedure. The stream belongs to the handed list and lives until that list is
// cleared.
KIVContainer handOver(ClientStream* stream) {
    handed.emplace_back(stream);
    return reinterpret_cast<KIVContainer>(stream);
}

using HostStream = TSKIVClientStream<ClientStream, &handOver>;

// The plug-in supplies the rewindable copy.
class PlugInStream final : public HostStream {
public:
    using HostStream::HostStream;
    // A rewindable copy is made as a positionable one: it starts at the current position, and a
    // later Rewind still takes it to byte 0.
    ClientError CreateIndependentlyRewindableStream(KIVContainer* out) override {
        return CreateIndependentlyPositionableStream(out);
    }

private:
    // Makes the copy in this same class, so that a copy can in turn supply rewindable copies.
    HostStream* NewCopy(ITSStream* stream, std::uint32_t position) const override {
        return new PlugInStream(stream, position);
    }
};

using KIVClientObjects = kivhost_testing::KIVFixture;

// Reads up to size bytes and keeps as many as Read reported. The count starts at -1, so a Read
// that succeeds without setting it makes the resize throw instead of passing as an empty read.
std::string bytesRead(ClientStream& stream, KIVInt32 size) {
    std::string out(size_t(size), '\0');
    KIVInt32 count = -1;
    EXPECT_EQ(stream.Read(&count, out.data(), size).handle(), nullptr);
    out.resize(size_t(count));
    return out;
}

TEST_F(KIVClientObjects, AClientStreamMovesBytesBothWaysOverAHostStream) {
    CVirtualXferBytes storage;
    {
        CStreamWrite writing(&storage);
        PlugInStream out(&writing);
        EXPECT_EQ(out.Write("0123456789", 10).handle(), nullptr);
        // An empty write must succeed and leave the position alone: the mark checked below is 10 +
        // 0.
        EXPECT_EQ(out.Write("", 0).handle(), nullptr);
        KIVInt32 mark = -1;
        EXPECT_EQ(out.Mark(&mark).handle(), nullptr);
        EXPECT_EQ(mark, 10);
        // Reading over a write stream has to fail. The variable still holds 10 from the mark, so
        // the 0 expected below can only come from Read itself.
        const ClientError wrongWay = out.Read(&mark, nullptr, 0);
        EXPECT_NE(wrongWay.text().find("Lintel/0: stream failure"), std::string::npos) << wrongWay.text();
        EXPECT_EQ(mark, 0) << "the count is cleared first";
    }
    CStreamRead reading(&storage);
    reading.Seek(0, kSeekFromStart);  // the stream starts where the writer left the bytes
    PlugInStream in(&reading);
    // The three reads share one position over ten bytes: 4 are taken, then 6 of the 100 asked for,
    // then none. The helper also expects a null error each time, so reaching the end is no
    // failure.
    EXPECT_EQ(bytesRead(in, 4), "0123");
    EXPECT_EQ(bytesRead(in, 100), "456789") << "a short read is the end";
    EXPECT_EQ(bytesRead(in, 4), "") << "and so is nothing after it";
    // Origin 0 counts from the start, 1 from the current position and 2 from the end. The rows
    // depend on their order: the first reads bytes 2 to 4 and stops at 5, so the second starts at
    // 5 + 1 = 6 and reads to the end; the third starts at 10 - 3 = 7.
    const struct {
        KIVInt32 offset, origin;
        const char* then;
    } seeks[] = {{2, 0, "234"}, {1, 1, "6789"}, {-3, 2, "789"}, {0, 0, "012"}};
    for (const auto& s : seeks) {
        EXPECT_EQ(in.Seek(s.offset, s.origin).handle(), nullptr) << s.offset;
        EXPECT_EQ(bytesRead(in, KIVInt32(std::string(s.then).size())), s.then) << s.offset << "/" << s.origin;
    }
    EXPECT_EQ(in.Rewind().handle(), nullptr);
    EXPECT_EQ(bytesRead(in, 2), "01");
    // Refused are an origin outside 0 to 2, a write over a read stream, and a null place for the
    // count or the mark. The errors in the list live until the loop ends, so their handles can
    // still be compared.
    for (const ClientError& refused :
         {in.Seek(0, 3), in.Write("x", 1), in.Read(nullptr, nullptr, 0), in.Mark(nullptr)})
        EXPECT_NE(refused.handle(), nullptr);
}

TEST_F(KIVClientObjects, CopiesOverOneStreamKeepTheirOwnPositions) {
    CVirtualXferBytes storage;
    CStreamWrite writing(&storage);
    writing.Write("abcdefgh", 8);
    CStreamRead reading(&storage);
    reading.Seek(0, kSeekFromStart);
    PlugInStream original(&reading);
    EXPECT_EQ(bytesRead(original, 3), "abc");
    // Drops streams left by other tests, so the size checked below counts this copy alone.
    handed.clear();
    KIVContainer copy = nullptr;
    ASSERT_EQ(original.CreateIndependentlyRewindableStream(&copy).handle(), nullptr);
    ASSERT_EQ(handed.size(), 1u);
    ClientStream& other = *handed.back();
    // The reads alternate on purpose. Both start at 3; the copy goes on to 5 while the original,
    // reading one byte, reaches 4. After the copy rewinds, the original still reads from 4 to the
    // end.
    EXPECT_EQ(bytesRead(other, 2), "de") << "the copy starts where the original stood";
    EXPECT_EQ(bytesRead(original, 1), "d") << "and the original did not move";
    EXPECT_EQ(other.Rewind().handle(), nullptr);
    EXPECT_EQ(bytesRead(other, 1), "a");
    EXPECT_EQ(bytesRead(original, 10), "efgh");
    // The list is global and would outlive the locals, so the copy is destroyed here while the
    // stream beneath it still exists.
    handed.clear();
}

// The wrapper takes its bar type as a template argument, so a plain struct with SetPosition can
// replace a widget and keep every position it was sent.
struct RecordingBar {
    std::vector<std::int32_t> positions;
    void SetPosition(std::int32_t position) { positions.push_back(position); }
};

TEST_F(KIVClientObjects, AProgressWrapperMovesItsBarAndStopsOnceCancelled) {
    RecordingBar bar;
    CancelSignal signal;
    KIVProgressWrapper<ClientProgress, RecordingBar> progress(&bar, &signal, 0, 100);
    ClientProgress& asHostSeesIt = progress;
    // Over the range 0 to 100 a fraction of 0.254 gives 25.4, which lands on 25. Fractions above 1
    // stop at 100, negative ones at 0, and a NaN also gives 0.
    for (float fraction : {0.0f, 0.254f, 1.0f, 1.5f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(asHostSeesIt.Update(fraction, 0, 0)) << fraction;
    EXPECT_EQ(bar.positions, (std::vector<std::int32_t>{0, 25, 100, 100, 0, 0}));
    signal.Cancel();
    EXPECT_FALSE(asHostSeesIt.Update(0.5f, 0, 0));
    EXPECT_EQ(bar.positions.back(), 50) << "the bar still moves";
    // The same wrapper goes on after the reset, so it must ask the signal at each update and not
    // remember an earlier stop.
    signal.Reset();
    EXPECT_TRUE(asHostSeesIt.Update(0.5f, 0, 0));

    KIVProgressWrapper<ClientProgress, RecordingBar> bare(nullptr, nullptr, 10, 20);
    EXPECT_TRUE(bare.Update(0.5f, 0, 0)) << "no bar, no signal: it goes on";
}

// Headless, a sub-task's cancel button is the harness's queue: the next
// signal made is raised at the question queued, and stays raised.
TEST_F(KIVClientObjects, AQueuedCancelRaisesTheNextSignalAtItsQuestion) {
    LintelQueueSignalCancelAt(2);
    // The order of these two matters: the queued cancel goes to the first signal made after it was
    // queued, and the second must get nothing.
    CancelSignal queued;
    CancelSignal next;
    KIVProgressWrapper<ClientProgress, RecordingBar> progress(nullptr, &queued, 0, 100);
    // Each update asks the signal once. The first is question 1 and goes on; the second is
    // question 2, where the cancel was queued.
    EXPECT_TRUE(progress.Update(0.0f, 0, 0));
    EXPECT_FALSE(progress.Update(1.0f, 0, 0));
    EXPECT_TRUE(queued.IsCancelled());
    EXPECT_FALSE(next.IsCancelled()) << "one signal a queued cancel";
    queued.Reset();
    EXPECT_FALSE(queued.IsCancelled());
    LintelQueueSignalCancelAt(1);
    // Without this the temporary signal below would take the cancel queued just before and be
    // raised at its first question.
    LintelQueueSignalCancelAt(0);
    EXPECT_FALSE(CancelSignal().IsCancelled()) << "0 clears the queue";
}

// The plug-in's EPS client base and port handles, as far as the host's half uses them.
struct PortHandle {
    KIVContainer container;
    KIVContainer get() const { return container; }
};
// Same shape as PortHandle but a type of its own, since the two play calls take different handle
// types.
struct GStatePortHandle {
    KIVContainer container;
    KIVContainer get() const { return container; }
};
class ClientEPS {
public:
    explicit ClientEPS(KIVInt32 epsType) : epsType_(epsType) {}
    virtual ~ClientEPS() = default;
    virtual bool PlayArtwork(const PortHandle& port) = 0;
    virtual KIVInt32 GetInjectionType() = 0;
    virtual bool PlayEPS(const GStatePortHandle& port) = 0;
    KIVInt32 epsType() const { return epsType_; }

private:
    KIVInt32 epsType_;
};
class PlacedImageClient final : public GenericEPSImageClient<ClientEPS> {
public:
    using GenericEPSImageClient::GenericEPSImageClient;
    KIVInt32 GetInjectionType() override { return 2; }
};

// The acquire callback answers an untyped pointer, so the compiler cannot check the cast:
// Procedure must be the type that fullName names.
template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// The first call, with no buffer, answers the length; one more byte leaves room for a terminator,
// and the second call's answer trims it off.
std::string recorded(KIVContainer port) {
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    text.resize(KIVHost_RecordingPortText(port, text.data(), text.size()));
    return text;
}

TEST_F(KIVClientObjects, APlacedImageClientPlaysItsImageOverTheItemsBounds) {
    const auto release =
        hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    KIVContainer space = nullptr, image = nullptr;
    ASSERT_EQ(hostProc<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface",
                                                   "ROVNewColorSpaceBaseProcV5")(&space, kROVFamilyRGB, 0),
              nullptr);
    const KIVInt32 pixels[4] = {0, 0, 4, 2};
    ASSERT_EQ(hostProc<ROVNewImageAllocProcV5>("ROVNewImageInterface", "ROVNewImageAllocProcV5")(
                  &image, space, pixels, 24, 0, 0, 0, 0, 0, 0),
              nullptr);
    release(space);
    // The bounds run from (10, 20) to (18, 24), so 8 by 4 points. The 7 comes back from value(),
    // and the final 2 reaches the ClientEPS base as its EPS type.
    auto* client = new PlacedImageClient(nullptr, image, 10, 20, 18, 24, 7, 2);
    release(image);  // the client holds it
    EXPECT_EQ(client->epsType(), 2);
    EXPECT_EQ(client->value(), 7);

    KIVContainer port = KIVHost_NewRecordingPort();
    ClientEPS& asPlugInSeesIt = *client;
    EXPECT_TRUE(asPlugInSeesIt.PlayArtwork({port}));
    EXPECT_TRUE(asPlugInSeesIt.PlayEPS({port}));
    const std::string log = recorded(port);
    const std::string once = "GSave\nImage image#1";
    // The log must open with the image, and the search from offset 1 must find it again: one
    // playing for PlayArtwork and one for PlayEPS.
    EXPECT_EQ(log.find(once), 0u) << log;
    EXPECT_NE(log.find(once, 1), std::string::npos) << "played twice: " << log;
    // The scale is 8 / 4 = 2 across and 4 / 2 = 2 down, and the offset is the first corner of the
    // bounds. The GRestore balances the GSave, so the port's state does not leak into the next
    // playing.
    EXPECT_NE(log.find("[2 0 0 2 10 20] 0\nGRestore\n"), std::string::npos)
        << "4 x 2 pixels over 8 x 4 points at (10, 20): " << log;
    EXPECT_FALSE(asPlugInSeesIt.PlayArtwork({nullptr}));
    release(port);
    delete client;
}

}  // namespace
