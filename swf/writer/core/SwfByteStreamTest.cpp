/*
 * Tests the path of a movie from SwfAnimation through OSWFByteStream into a temporary store and
 * from there, at Finish, to the attached output, either plain or with its body deflated.
 * RecordingStream shows how writes are grouped on the way, and FailingStream cuts off the store or
 * the output to show how errors surface. The tests slice movies at byte 8 because the header
 * before it stays uncompressed. The last tests call InflateToMemory and DeflateToStream directly.
 */
#include "SwfTesting.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "swf/FileStream.h"
#include "swf/MemoryStream.h"
#include "swf/OSWFByteStream.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfScript.h"
#include "swf/ZlibCodecs.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;

// A memory stream that records the size of every write it receives.
class RecordingStream : public MemoryStream {
public:
    void Write(const void* data, uint32_t size) override {
        writes.push_back(size);
        // The base class still keeps the bytes, so Finish can read the store back as usual.
        MemoryStream::Write(data, size);
    }
    std::vector<uint32_t> writes;
};

// A maker of recording stores that tells the test which store it made last.
StreamMaker recordingMaker(RecordingStream*& made) {
    // The lambda holds a reference to the caller's pointer, which must outlive it. The sink owns
    // the store, so that pointer is good only while the sink keeps the store alive.
    return [&made]() -> std::unique_ptr<PositionableStream> {
        auto store = std::make_unique<RecordingStream>();
        made = store.get();
        return store;
    };
}

Bytes sample(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random() % 7);  // compressible, not trivially
    return bytes;
}

Bytes zlibCompressed(const Bytes& data) {
    // compress takes size as the room available and returns the bytes used in it, so the buffer
    // starts at the worst-case bound and is cut down afterwards.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress(out.data(), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

TEST(SwfByteStream, BufferWritesAtEarlierPositionsOnly) {
    OStreamBuffer buffer;
    for (uint8_t byte : {1, 2, 3}) buffer.WriteByte(byte);
    // Position is 3, so offset 4 would leave a gap and the write is ignored.
    buffer.WriteByteAt(9, 4);
    EXPECT_EQ(buffer.Bytes(), hexBytes("01 02 03"));
    EXPECT_EQ(buffer.Position(), 3);
    // A write at an offset moves the position to just behind it, here from 3 to 2, while the byte
    // at index 2 stays.
    buffer.WriteByteAt(9, 1);
    EXPECT_EQ(buffer.Bytes(), hexBytes("01 09 03"));
    EXPECT_EQ(buffer.Position(), 2);
    buffer.WriteByteAt(8, 3);  // beyond the position, though inside the bytes
    EXPECT_EQ(buffer.Bytes(), hexBytes("01 09 03"));
    buffer.WriteByteAt(8, 2);
    buffer.WriteByteAt(7, 3);  // at the end: appends
    EXPECT_EQ(buffer.Bytes(), hexBytes("01 09 08 07"));
    EXPECT_EQ(buffer.Position(), 4);
}

TEST(SwfByteStream, SingleBytesReachTheStoreInBlocks) {
    RecordingStream* store = nullptr;
    OSWFByteStream sink(recordingMaker(store));
    auto output = std::make_shared<MemoryStream>();
    sink.AttachStream(output);
    for (int i = 0; i < 4096; ++i) sink.WriteByte(static_cast<uint8_t>(i));
    // The buffer holds exactly 4096 bytes and is not emptied on becoming full; the next byte
    // pushes the block out. Position counts buffered bytes too.
    EXPECT_TRUE(store->writes.empty());
    EXPECT_EQ(sink.Position(), 4096);
    sink.WriteByte(0xEE);
    EXPECT_EQ(store->writes, std::vector<uint32_t>{4096});
    EXPECT_EQ(sink.Position(), 4097);

    const uint8_t block[] = {1, 2, 3};
    sink.WriteBytes(block, 3);  // the buffered byte goes first, the block straight after
    EXPECT_EQ(store->writes, (std::vector<uint32_t>{4096, 1, 3}));
    // Goes back to offset 2 and leaves the position at 3, so the following WriteByte overwrites
    // offset 3. The total stays 4096 + 1 + 3 = 4100 bytes, and the last one is still the block's
    // 3.
    sink.WriteByteAt(0x55, 2);
    sink.WriteByte(0x66);
    EXPECT_TRUE(sink.Finish(false));
    ASSERT_EQ(output->Bytes().size(), 4100u);
    EXPECT_EQ(output->Bytes()[2], 0x55);
    EXPECT_EQ(output->Bytes()[3], 0x66);
    EXPECT_EQ(output->Bytes()[4099], 3);
}

TEST(SwfByteStream, MovieOfExactlyOneBufferReachesTheStoreAtFinish) {
    RecordingStream* store = nullptr;
    OSWFByteStream sink(recordingMaker(store));
    auto output = std::make_shared<MemoryStream>();
    sink.AttachStream(output);
    const Bytes movie = sample(4096, 1);
    for (uint8_t byte : movie) sink.WriteByte(byte);
    // No further byte arrives to push the full buffer out, so Finish has to do it, as one write of
    // 4096.
    EXPECT_TRUE(sink.Finish(false));
    EXPECT_EQ(store->writes, std::vector<uint32_t>{4096});
    EXPECT_EQ(output->Bytes(), movie);
}

TEST(SwfByteStream, FinishCopiesAPlainMovieAsItIs) {
    SwfAnimation movie;
    EXPECT_EQ(testing::finishedMovie(movie, false), testing::writtenMovie(movie));
    // An empty movie has 8 header bytes and 19 body bytes.
    EXPECT_EQ(testing::finishedMovie(movie, false).size(), 27u);
}

TEST(SwfByteStream, FinishDeflatesTheBodyBehindACompressedHeader) {
    SwfAnimation movie;
    const Bytes data = sample(20000, 2);
    movie.NewFrame(true)->AddBinaryData(data.data(), static_cast<uint32_t>(data.size()), "Data");
    const Bytes plain = testing::writtenMovie(movie);
    const Bytes compressed = testing::finishedMovie(movie, true);
    // These are the letters CWS. The five bytes after them, version and length, match the plain
    // movie, so the length field still gives the uncompressed size.
    EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + 3), hexBytes("43 57 53"));
    EXPECT_EQ(Bytes(compressed.begin() + 3, compressed.begin() + 8),
              Bytes(plain.begin() + 3, plain.begin() + 8));
    // The sample uses seven byte values, which need under 3 bits each, so halving the size is well
    // within reach of deflate.
    EXPECT_LT(compressed.size(), plain.size() / 2);
    // 0x78 is the first zlib header byte: method deflate with a 32 KB window. The second byte
    // carries the level.
    EXPECT_EQ(compressed[8], 0x78);
    EXPECT_NE(compressed[9], 0x01);  // a real compression level, not the stored retry

    Bytes body(plain.size() - 8);
    const InflateResult inflated =
        InflateToMemory(compressed.data() + 8, static_cast<uint32_t>(compressed.size() - 8), body.data(),
                        static_cast<uint32_t>(body.size()));
    EXPECT_FALSE(inflated.overflowed);
    EXPECT_EQ(inflated.written, body.size());
    EXPECT_EQ(body, Bytes(plain.begin() + 8, plain.end()));
}

// However Finish hands the body to zlib, the result is what one deflate of the
// whole body at the default level writes, byte for byte.
TEST(SwfByteStream, FinishWritesWhatOneDeflateOfTheBodyWrites) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    const Bytes noisy = sample(150000, 3);
    const Bytes repeated(90000, 0x5A);
    frame->AddBinaryData(noisy.data(), static_cast<uint32_t>(noisy.size()), "Noisy");
    frame->AddBinaryData(repeated.data(), static_cast<uint32_t>(repeated.size()), "Repeated");
    const Bytes plain = testing::writtenMovie(movie);
    const Bytes compressed = testing::finishedMovie(movie, true);
    EXPECT_EQ(Bytes(compressed.begin() + 8, compressed.end()), zlibCompressed(Bytes(plain.begin() + 8, plain.end())));
}

// Python's zlib inflates every compressed body to the plain movie's; a short one is stored.
TEST(SwfByteStream, PythonZlibInflatesCompressedMoviesToThePlainOnes) {
    testing_support::TempDir folder(L"swfzlib");
    SwfAnimation shortMovie;
    SwfAnimation longMovie;
    const Bytes data = sample(30000, 7);
    longMovie.NewFrame(true)->AddBinaryData(data.data(), static_cast<uint32_t>(data.size()), "Data");
    longMovie.NewFrame(true)->GetScript().PushDouble(0.25);
    std::vector<std::string> arguments;
    for (auto* movie : {&shortMovie, &longMovie}) {
        const std::wstring name = movie == &shortMovie ? L"short" : L"long";
        testing::writeFile(folder / (name + L".swf"), testing::writtenMovie(*movie));
        testing::writeFile(folder / (name + L".cws.swf"), testing::finishedMovie(*movie, true));
        arguments.push_back(testing_support::hostPath(folder / (name + L".swf")));
        arguments.push_back(testing_support::hostPath(folder / (name + L".cws.swf")));
    }
    // zlib header of level 0, then one final stored block of the 19 body bytes.
    const Bytes shortCompressed = testing::finishedMovie(shortMovie, true);
    EXPECT_EQ(Bytes(shortCompressed.begin() + 8, shortCompressed.begin() + 13), hexBytes("78 01 01 13 00"));

    // The arguments alternate between plain and packed paths, which the script pairs up again. It
    // prints the second zlib header byte for each pair, short movie first: 0x01 is 1 and 0x9C is
    // 156.
    const auto result =
        testing_support::runPython("import sys, zlib\n"
                                   "for plain_path, packed_path in zip(sys.argv[1::2], sys.argv[2::2]):\n"
                                   "    plain = open(plain_path, 'rb').read()\n"
                                   "    packed = open(packed_path, 'rb').read()\n"
                                   "    assert packed[:3] == b'CWS' and packed[3:8] == plain[3:8], 'header'\n"
                                   "    assert zlib.decompress(packed[8:]) == plain[8:], 'body'\n"
                                   "    print(packed[9])\n",
                                   arguments);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "1\n156\n");  // stored (level 0), then the default level
}

TEST(SwfByteStream, FinishAnswersFalseWhenTheOutputFails) {
    SwfAnimation movie;
    const Bytes data = sample(9000, 3);
    movie.NewFrame(true)->AddBinaryData(data.data(), static_cast<uint32_t>(data.size()), "Data");
    for (bool compress : {false, true}) {
        // The limits fall inside the header, at its end and inside the body. Even deflated, 9000
        // bytes of seven evenly spread values need about 3 KB, so the largest limit of 1000 fails
        // in both modes.
        for (uint32_t limit : {0u, 5u, 8u, 100u, 1000u}) {
            OSWFByteStream sink(MemoryStream::Maker());
            sink.AttachStream(std::make_shared<testing::FailingStream>(limit));
            movie.WriteSwf(sink, 8);
            EXPECT_FALSE(sink.Finish(compress)) << compress << " " << limit;
        }
    }
}

TEST(SwfByteStream, FailingStoreEndsTheWriteWithSinkWriteFailed) {
    SwfAnimation movie;
    const Bytes data = sample(9000, 4);
    movie.NewFrame(true)->AddBinaryData(data.data(), static_cast<uint32_t>(data.size()), "Data");
    // The data alone is 9000 bytes, so the movie outgrows even the 8192 limit and the failure
    // comes up inside WriteSwf. SwfBitWriter turns the stream's exception into SinkWriteFailed.
    for (uint32_t limit : {0u, 10u, 4096u, 8192u}) {
        OSWFByteStream sink([&] { return std::make_unique<testing::FailingStream>(limit); });
        sink.AttachStream(std::make_shared<MemoryStream>());
        try {
            movie.WriteSwf(sink, 8);
            ADD_FAILURE() << "written into a store of " << limit << " bytes";
        } catch (const SwfException& error) {
            EXPECT_EQ(error.code(), SwfErrorCode::SinkWriteFailed);
            EXPECT_NE(error.message(), nullptr);
        }
        // After a failed write, Finish must not report the incomplete movie as done.
        EXPECT_FALSE(sink.Finish(false));
    }
}

TEST(SwfByteStream, SinkWithoutStreamRefusesWrites) {
    OSWFByteStream sink(MemoryStream::Maker());
    // A single byte only goes into the buffer, so the lack of a stream is not noticed yet. The
    // block after it has to go on to the store and throws.
    sink.WriteByte(1);
    const uint8_t block[] = {2};
    EXPECT_THROW(sink.WriteBytes(block, 1), StreamError);
    EXPECT_FALSE(sink.Finish(false));
    EXPECT_THROW(sink.AttachStream(nullptr), StreamError);
}

TEST(SwfByteStream, MovieGoesThroughFileStreams) {
    testing_support::TempDir folder(L"swffile");
    SwfAnimation movie;
    movie.NewFrame(true)->GetScript().AddStop();
    {
        // The inner scope destroys the sink and the output stream before the file is read back
        // below.
        OSWFByteStream sink(FileStream::TemporaryMaker());
        auto output = std::make_shared<FileStream>(folder / L"movie.swf");
        sink.AttachStream(output);
        movie.WriteSwf(sink, 8);
        ASSERT_TRUE(sink.Finish(true));
    }
    const std::string file = testing_support::readFileBytes(folder / L"movie.swf");
    EXPECT_EQ(file.substr(0, 3), "CWS");
    // The plain movie gives the size of the inflated body, since the file itself holds only packed
    // bytes after the header.
    Bytes body(testing::writtenMovie(movie).size() - 8);
    const auto inflated = InflateToMemory(reinterpret_cast<const uint8_t*>(file.data()) + 8,
                                          static_cast<uint32_t>(file.size() - 8), body.data(),
                                          static_cast<uint32_t>(body.size()));
    EXPECT_EQ(inflated.written, body.size());
}

TEST(SwfByteStream, InflateNeverWritesPastItsDestination) {
    const Bytes data = sample(10000, 5);
    const Bytes packed = zlibCompressed(data);
    // Sixteen guard bytes of 0xAA follow the 4000 that InflateToMemory is told about; they must
    // come through unchanged although the data has 10000 bytes.
    Bytes destination(4000 + 16, 0xAA);
    const InflateResult result =
        InflateToMemory(packed.data(), static_cast<uint32_t>(packed.size()), destination.data(), 4000);
    EXPECT_TRUE(result.overflowed);
    EXPECT_EQ(result.written, 4000u);
    EXPECT_EQ(Bytes(destination.begin(), destination.begin() + 4000),
              Bytes(data.begin(), data.begin() + 4000));
    EXPECT_EQ(Bytes(destination.begin() + 4000, destination.end()), Bytes(16, 0xAA));

    // A destination of exactly the right size is filled completely and does not count as
    // overflowed.
    Bytes exact(data.size());
    const InflateResult whole =
        InflateToMemory(packed.data(), static_cast<uint32_t>(packed.size()), exact.data(), 10000);
    EXPECT_FALSE(whole.overflowed);
    EXPECT_EQ(exact, data);
}

TEST(SwfByteStream, InflateStopsAtBrokenData) {
    const Bytes data = sample(3000, 6);
    Bytes packed = zlibCompressed(data);
    // Half the stream is gone, so the inflater runs out of input before the 3000 bytes are
    // complete; the result reports the shorter count.
    packed.resize(packed.size() / 2);
    Bytes destination(data.size());
    const InflateResult truncated =
        InflateToMemory(packed.data(), static_cast<uint32_t>(packed.size()), destination.data(), 3000);
    EXPECT_LT(truncated.written, 3000u);
    // The low half of the first byte is 2, where zlib requires 8 for deflate, so the header is
    // refused and nothing is written.
    const Bytes garbage = hexBytes("12 34 56 78 9A");
    EXPECT_EQ(InflateToMemory(garbage.data(), 5, destination.data(), 3000).written, 0u);
}

TEST(SwfByteStream, ShortDeflateIsRedoneStoredFromTheRetryOffset) {
    const Bytes input = hexBytes("00 00 00 00 00 00 00 00 00 00");
    MemoryStream output;
    const uint8_t prefix[] = {'P', 'R', 'E'};
    // The three bytes already in the stream make the retry offset differ from zero, so the redone
    // output has to start at 3 and not at the beginning.
    output.Write(prefix, 3);
    const uint32_t written = DeflateToStream(input.data(), output, 5, 2, true, 3);
    // The zlib header of level 0, the mark of a final stored block, then the length 10 as 0A 00
    // and its complement F5 FF.
    const Bytes stored = {0x78, 0x01, 0x01, 0x0A, 0x00, 0xF5, 0xFF};
    // Seven bytes of headers, the ten input bytes and the four-byte Adler-32 checksum make 21.
    EXPECT_EQ(written, 7u + 10u + 4u);
    EXPECT_EQ(Bytes(output.Bytes().begin() + 3, output.Bytes().begin() + 10), stored);
    EXPECT_EQ(output.Mark(), 3 + written);

    MemoryStream plain;
    // The input is given here as 10 times 1 and above as 5 times 2; both come to ten bytes and the
    // same output length.
    EXPECT_EQ(DeflateToStream(input.data(), plain, 10, 1, false, 0), written);
}

}  // namespace
}  // namespace swf
