// The callbacks the host calls the plug-in's streams, progress objects and
// EPS clients through: the host's null outs answered with their messages, a
// failure or exception answered as an error the host owns, never thrown; and
// the plug-in's stream over a host stream, handed to the binding host, moving
// bytes both ways through the container's rows.
#include "vividoc/ClientCallbacks.h"

#include "PlugInClientTesting.h"
#include "kiv/kiv_streams.h"
#include "lintel/IXferBytes.h"
#include "vividoc/HostClientStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// What the host sees of an error it was handed; the host's reference is dropped.
std::string takeMessage(KIVErr error) {
    // A null error is the callbacks' success answer, so it becomes an empty text. Comparing with
    // "" therefore tells success from failure, and searching an empty text for a message fails the
    // test as it should.
    if (error == nullptr) return "";
    char text[256] = {};
    // The text is copied into the local buffer before the release, because the error may be gone
    // once its reference is dropped. The caller must not use the same error again, so each error
    // goes through here once.
    KIVHost_ErrorText(error, text, sizeof text);
    KIVHost_ErrorRelease(error);
    return text;
}

// An in-memory stream that can fail in both ways the callbacks must handle: it returns an error
// when asked for a copy, and it throws when given a negative size. Reads start at position and
// advance it, while writes go to the end and leave it alone.
class BytesStream : public KIVClientPositionableStream {
public:
    explicit BytesStream(int* deleted = nullptr) : deleted_(deleted) {}
    ~BytesStream() override {
        // Counting is optional. Tests about ownership pass a counter that outlives the stream, and
        // the others leave the pointer null.
        if (deleted_) ++*deleted_;
    }
    CKIVError Read(KIVInt32* count, void* buffer, KIVInt32 size) override {
        // A request for more than is left is cut to the rest: with six bytes and position 2, a
        // request for 8 gives min(8, 4) = 4. At the end this gives 0, which is a successful read
        // and not an error.
        const KIVInt32 n = std::min<KIVInt32>(size, static_cast<KIVInt32>(bytes.size()) - position);
        std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        *count = n;
        return {};
    }
    CKIVError Write(const void* buffer, KIVInt32 size) override {
        // The check must come before the insert, since a negative size would put the end of the
        // copied range before its start. The throw also gives the tests an exception raised inside
        // a callback.
        if (size < 0) throw std::runtime_error("negative size");
        // Appending does not depend on position, so bytes written to a fresh stream can be read at
        // once without a rewind.
        bytes.insert(bytes.end(), static_cast<const char*>(buffer), static_cast<const char*>(buffer) + size);
        return {};
    }
    CKIVError CreateIndependentlyRewindableStream(KIVContainer*) override { return Refused(); }
    CKIVError Rewind() override {
        position = 0;
        return {};
    }
    CKIVError CreateIndependentlyPositionableStream(KIVContainer*) override { return Refused(); }
    // The second argument is ignored and the offset counts from the start, so tests on this class
    // pass 0 for it.
    CKIVError Seek(KIVInt32 offset, KIVInt32) override {
        position = offset;
        return {};
    }
    CKIVError Mark(KIVInt32* at) override {
        *at = position;
        return {};
    }

    std::vector<char> bytes;
    KIVInt32 position = 0;

private:
    // Makes a new error for each refusal, whose text "no copies" the tests look for on the host's
    // side.
    static CKIVError Refused() { return CKIVError(vividoc_testing::newError("no copies", "test", 7)); }
    int* deleted_;
};

using ClientCallbacks = vividoc_testing::PlugInClientTest;

// Every call goes through a row's proc with the stream as its first argument, as the host would
// make it. After six bytes are written, a seek to 2 leaves four to read, so asking for 8 yields
// "cdef" and a count of 4.
TEST_F(ClientCallbacks, AStreamRoundTripsBytesThroughItsCallbacks) {
    start();
    const ClientStreamCallbacks& c = clientStreamCallbacks();
    BytesStream stream;
    EXPECT_EQ(c.write.proc(&stream, "abcdef", 6), nullptr);
    EXPECT_EQ(c.seek.proc(&stream, 2, 0), nullptr);
    KIVInt32 at = -1;
    EXPECT_EQ(c.mark.proc(&stream, &at), nullptr);
    EXPECT_EQ(at, 2);
    char buffer[8] = {};
    // Starts at a value that no successful read gives, so a callback that never sets the count
    // cannot pass unnoticed.
    KIVInt32 count = -1;
    EXPECT_EQ(c.read.proc(&stream, &count, buffer, 8), nullptr);
    EXPECT_EQ(std::string(buffer, count), "cdef");
    EXPECT_EQ(c.rewind.proc(&stream), nullptr);
    EXPECT_EQ(c.read.proc(&stream, &count, buffer, 3), nullptr);
    // The count has to bound the text here. The buffer still holds the earlier "cdef", so after
    // three new bytes it reads "abcf", and only the first three belong to this read.
    EXPECT_EQ(std::string(buffer, count), "abc");
}

// Covers the two ways a stream can fail: an error it returns, and an exception it throws. Both
// must come back as an error whose text holds the stream's own words.
TEST_F(ClientCallbacks, AStreamsErrorsReachTheHostWithItsReference) {
    start();
    const ClientStreamCallbacks& c = clientStreamCallbacks();
    BytesStream stream;
    KIVContainer copy = nullptr;
    EXPECT_NE(takeMessage(c.createRewindable.proc(&stream, &copy)).find("no copies"), std::string::npos);
    // The size of -1 is passed on to Write, which throws before touching its bytes.
    EXPECT_NE(takeMessage(c.write.proc(&stream, "x", -1)).find("negative size"), std::string::npos)
        << "an exception becomes an error";
}

TEST_F(ClientCallbacks, NullOutsAreAnsweredWithTheirMessages) {
    start();
    const EPSClientCallbacks& eps = epsClientCallbacks();
    const ClientStreamCallbacks& streams = clientStreamCallbacks();
    // The stream rows get a real stream, so the null out is what they object to. The EPS rows are
    // given a null client as well.
    BytesStream stream;
    // The callbacks run while this array is being filled, so it holds errors already handed over.
    // Each one carries a reference that the loop below must drop.
    const struct {
        KIVErr error;
        const char* message;
    } cases[] = {
        {eps.getType.proc(nullptr, nullptr), "client getType bad params"},
        {eps.getInjectionType.proc(nullptr, nullptr), "client GetInjectionType bad params"},
        {eps.getResourceServer.proc(nullptr, nullptr), "client GetEPSResourceServer bad params"},
        {eps.getOPI.proc(nullptr, nullptr), "client GetOPI bad params"},
        {eps.getFontPSStream.proc(nullptr, nullptr, nullptr), "client GetFontPSStream bad params"},
        {eps.injectContent.proc(nullptr, nullptr, 0), "client InjectEPSContent bad params"},
        {eps.playArtwork.proc(nullptr, nullptr), "client playEPS failed"},
        {eps.playEPS.proc(nullptr, nullptr), "client playEPS failed"},
        {streams.read.proc(&stream, nullptr, nullptr, 0), "client read bad params"},
        {streams.mark.proc(&stream, nullptr), "client mark bad params"},
    };
    for (const auto& c : cases) {
        // The text is kept in a variable because the error is released by this call, and the text
        // is needed twice: for the search and for the failure output.
        const std::string text = takeMessage(c.error);
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

// A client with fixed answers that differ from each other, so a callback wired to the wrong method
// shows up. The played flag steers both playing methods, and one method throws to test the
// exception path.
class TestEPSClient : public EPSClient {
public:
    // The 5 given to the base class is what getType must hand back, as opposed to the 3 from
    // GetInjectionType.
    TestEPSClient() : EPSClient(5) {}
    bool PlayArtwork(const CROVPort&) override { return played; }
    KIVInt32 GetInjectionType() override { return 3; }
    KIVContainerRef GetEPSResourceServer() override { return {}; }
    KIVContainerRef GetOPI() override { return {}; }
    KIVContainerRef GetFontPSStream(KIVContainer) override { throw std::runtime_error("no font stream"); }
    void InjectEPSContent(const CKIVSimpleStream&, KIVInt32) override {}
    bool PlayEPS(const CROVGStatePort&) override { return played; }
    bool played = false;
};

TEST_F(ClientCallbacks, AnEPSClientAnswersThroughItsCallbacks) {
    start();
    const EPSClientCallbacks& c = epsClientCallbacks();
    TestEPSClient client;
    KIVInt32 value = 0;
    EXPECT_EQ(c.getType.proc(&client, &value), nullptr);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(c.getInjectionType.proc(&client, &value), nullptr);
    EXPECT_EQ(value, 3);
    // With played still false both rows fail, and they must do so with the same text. Equality
    // alone would also hold if both succeeded with an empty text, so the next check pins down the
    // message.
    EXPECT_EQ(takeMessage(c.playEPS.proc(&client, nullptr)),
              takeMessage(c.playArtwork.proc(&client, nullptr)));
    EXPECT_NE(takeMessage(c.playArtwork.proc(&client, nullptr)).find("client playEPS failed"),
              std::string::npos);
    // The same call now succeeds although the port is still null, so the earlier failure came from
    // the client's false answer and not from the null port.
    client.played = true;
    EXPECT_EQ(c.playArtwork.proc(&client, nullptr), nullptr);
    // A real out pointer is passed so that the parameter check is satisfied and the call reaches
    // the client, whose exception text is then expected.
    KIVContainer out = nullptr;
    EXPECT_NE(takeMessage(c.getFontPSStream.proc(&client, nullptr, &out)).find("no font stream"),
              std::string::npos);
}

// This row answers a number and has no error to return, so an exception has to become 0, the same
// answer as a false from Update. Here 0.25 is below 0.5 and gives 1, 0.75 gives 0, and -1 throws
// and gives 0.
TEST_F(ClientCallbacks, ProgressAnswersZeroOrOne) {
    struct Stopping : KIVClientProgress {
        bool Update(float fraction, KIVInt32, KIVInt32) override {
            if (fraction < 0) throw std::runtime_error("bad fraction");
            return fraction < 0.5f;
        }
    } progress;
    const ProgressCallbacks& c = progressCallbacks();
    EXPECT_EQ(c.update.proc(&progress, 0.25f, 0, 0), 1);
    EXPECT_EQ(c.update.proc(&progress, 0.75f, 0, 0), 0);
    EXPECT_EQ(c.update.proc(&progress, -1.0f, 0, 0), 0);
}

TEST_F(ClientCallbacks, WithoutTheStreamFactoryTheStreamIsDeletedAtOnce) {
    start();
    // The row is taken away and the unregister count bumped before the stream is made, so that the
    // factory is already missing when NewKIVClientStream needs it.
    KIVHost_Test_RemoveRow(kivclient::KIVStreamFactoryRows::kName,
                           kivclient::KIVStreamFactoryRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    int deleted = 0;
    // NewKIVClientStream takes over the stream even when it fails. It returns null and has already
    // deleted the object, so a caller that deleted it again would free it twice.
    EXPECT_EQ(NewKIVClientStream(new BytesStream(&deleted)), nullptr);
    EXPECT_EQ(deleted, 1);
}

}  // namespace

namespace {

TEST_F(ClientCallbacks, AClientStreamTheHostHoldsRoundTripsBytes) {
    start();
    int deleted = 0;
    // This raw pointer is kept only to look at the stored bytes. The container owns the object, so
    // the pointer must not be used after the inner block ends.
    auto* bytes = new BytesStream(&deleted);
    {
        // The handle takes over the reference that NewKIVClientStream returns. No other reference
        // is left, which is why the object dies with this block.
        const CKIVPositionableStream stream(NewKIVClientStream(bytes), true);
        ASSERT_FALSE(stream.empty());
        const CKIVSimpleStream& simple = stream.rewindable().simple();
        ASSERT_EQ(simple.proc<kivclient::KIVSimpleStreamRows::Write>()(stream.get(), "abcdef", 6), nullptr);
        EXPECT_EQ(std::string(bytes->bytes.begin(), bytes->bytes.end()), "abcdef")
            << "written through the object";
        // The write left the position at 0, so the seek to 1 is what makes the read skip "a" and
        // return the other five bytes.
        ASSERT_EQ(stream.proc<kivclient::KIVPositionableStreamRows::Seek>()(stream.get(), 1, 0), nullptr);
        char read[8] = {};
        KIVInt32 count = -1;
        ASSERT_EQ(simple.proc<kivclient::KIVSimpleStreamRows::Read>()(stream.get(), &count, read, 8),
                  nullptr);
        EXPECT_EQ(std::string(read, count), "bcdef");
        KIVContainer copy = nullptr;
        EXPECT_NE(
            takeMessage(stream.rewindable()
                            .proc<kivclient::KIVRewindableStreamRows::CreateIndependentlyRewindableStream>()(
                                stream.get(), &copy)),
            "")
            << "the object's error reaches the caller";
        // Neither the calls nor the refused copy may drop the object while the handle still holds
        // it.
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1) << "the last release deletes the object";
}

TEST_F(ClientCallbacks, AHostStreamHandedToTheBindingHostRoundTripsBytes) {
    start();
    using kivclient::KIVPositionableStreamRows;
    using kivclient::KIVRewindableStreamRows;
    using kivclient::KIVSimpleStreamRows;
    // Both host streams work on this one storage. It is declared first so that it is destroyed
    // last, after the handles and the streams that use it.
    CVirtualXferBytes storage;
    CStreamWrite writing(&storage);
    const CKIVPositionableStream out(NewKIVClientStream(new HostClientStream(&writing)), true);
    ASSERT_FALSE(out.empty());
    // The hex escape ends at the space and stands for one byte, so the text is 20 bytes long. Its
    // last five are "bytes", which the copy reads further down.
    const std::string movie = "FWS\x09 a movie's bytes";
    const CKIVSimpleStream& outSimple = out.rewindable().simple();
    EXPECT_EQ(
        outSimple.proc<KIVSimpleStreamRows::Write>()(outSimple.get(), movie.data(), KIVInt32(movie.size())),
        nullptr);
    EXPECT_EQ(storage.Size(), movie.size());

    CStreamRead reading(&storage);
    reading.Seek(0, kSeekFromStart);
    const CKIVPositionableStream in(NewKIVClientStream(new HostClientStream(&reading)), true);
    ASSERT_FALSE(in.empty());
    const CKIVSimpleStream& inSimple = in.rewindable().simple();
    // The buffer is larger than the movie on purpose: 64 bytes are asked for and 20 arrive. The
    // resize then cuts off the zero padding, which would otherwise make the comparison fail.
    std::string back(64, '\0');
    KIVInt32 count = 0;
    EXPECT_EQ(inSimple.proc<KIVSimpleStreamRows::Read>()(inSimple.get(), &count, back.data(),
                                                         KIVInt32(back.size())),
              nullptr);
    back.resize(size_t(count));
    EXPECT_EQ(back, movie) << "a short read is the end of the stream";

    // A rewindable copy reads from where the stream stood, on its own.
    EXPECT_EQ(in.proc<KIVPositionableStreamRows::Seek>()(in.get(), -5, kSeekFromEnd), nullptr);
    KIVContainer copy = nullptr;
    EXPECT_EQ(
        in.rewindable().proc<KIVRewindableStreamRows::CreateIndependentlyRewindableStream>()(in.get(), &copy),
        nullptr);
    // This handle takes over the copy's reference, so the copy is released separately from the
    // original.
    const CKIVPositionableStream other(copy, true);
    ASSERT_FALSE(other.empty());
    std::string tail(5, '\0');
    const CKIVSimpleStream& otherSimple = other.rewindable().simple();
    EXPECT_EQ(otherSimple.proc<KIVSimpleStreamRows::Read>()(otherSimple.get(), &count, tail.data(), 5),
              nullptr);
    EXPECT_EQ(tail, "bytes");
    KIVInt32 mark = -1;
    // If the copy shared its position with the original, reading five bytes from it would have
    // moved this mark from 15 to 20.
    EXPECT_EQ(in.proc<KIVPositionableStreamRows::Mark>()(in.get(), &mark), nullptr);
    EXPECT_EQ(mark, KIVInt32(movie.size()) - 5) << "the original did not move";

    // Writing into a reading stream is a host error the plug-in raises.
    KIVErr refused = inSimple.proc<KIVSimpleStreamRows::Write>()(inSimple.get(), "x", 1);
    EXPECT_NE(takeMessage(refused).find("stream failure"), std::string::npos);
}

}  // namespace
