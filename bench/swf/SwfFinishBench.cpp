// Writes a movie of about 6 MB of binary data (text, incompressible noise and runs) and times
// WriteSwf, the compressing Finish, and one zlib deflate of the same body at the default level
// with a 15-bit window in the same process; reports the ratio of Finish to that deflate (goal:
// at most 1.2).
// usage: swf_finish_bench [--quick]   (--quick: one round of a movie a tenth the size, no verdict)
#include "benchsupport/BenchReport.h"
#include "swf/MemoryStream.h"
#include "swf/OSWFByteStream.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfScript.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A xorshift generator, so a given seed yields the same bytes in every run. Its state must not be
// zero, since shifts and xors would keep it zero and fill the block with zeros that compress to
// almost nothing; seed 2 starts it at 1013904227.
Bytes noise(size_t count, uint32_t seed) {
    Bytes bytes(count);
    uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

// Picks words with a linear congruential generator, taking the index from bits 16 and up because
// the low bits repeat quickly. The low five bits cycle through all 32 values, so exactly one word
// in 32 ends in a newline and the others in a space.
Bytes text(size_t count, uint32_t seed) {
    static const char* words[] = {"movie", "frame", "shape", "tag", "action", "the", "of", "sprite", "a"};
    Bytes bytes;
    uint32_t state = seed + 7;
    while (bytes.size() < count) {
        state = state * 1103515245u + 12345u;
        const std::string word = words[(state >> 16) % 9];
        bytes.insert(bytes.end(), word.begin(), word.end());
        bytes.push_back((state & 0x1F) == 0 ? '\n' : ' ');
    }
    // The loop stops only after a whole word, so it can overshoot; cutting back keeps the block at
    // exactly count bytes, perhaps ending mid-word.
    bytes.resize(count);
    return bytes;
}

// Runs of 4096 equal bytes, the value rising by one per run: a unit of 1 << 20 holds each value
// from 0 to 255 once, the quick unit of 102400 only 0 to 24.
Bytes runs(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>((i / 4096) % 256);
    return bytes;
}

// The blocks add up to six units: 6291456 bytes at full size, 614400 with --quick.
void buildMovie(swf::SwfAnimation& movie, size_t unit) {
    swf::SwfFrame* frame = movie.NewFrame(true);
    const Bytes blocks[] = {text(2 * unit, 1), noise(2 * unit, 2), runs(unit), text(unit, 3)};
    int index = 0;
    for (const Bytes& block : blocks) {
        frame->AddBinaryData(block.data(), static_cast<uint32_t>(block.size()),
                             "Data" + std::to_string(index++));
    }
    frame->GetScript().AddStop();
}

size_t zlibDeflate(const Bytes& body) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case lets the single Z_FINISH call below take in the whole body without a
    // loop to drain the output.
    Bytes out(deflateBound(&stream, static_cast<uLong>(body.size())));
    stream.next_in = const_cast<Bytef*>(body.data());
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Read before deflateEnd, which releases the stream's state.
    const size_t size = stream.total_out;
    deflateEnd(&stream);
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    swf::SwfAnimation movie;
    buildMovie(movie, quick ? 100 << 10 : 1 << 20);
    const int rounds = quick ? 1 : 3;
    double bestWrite = 1e9, bestFinish = 1e9, bestZlib = 1e9;
    size_t movieSize = 0, finishedSize = 0, zlibSize = 0;
    for (int round = 0; round < rounds; ++round) {
        swf::OSWFByteStream sink(swf::MemoryStream::Maker());
        auto output = std::make_shared<swf::MemoryStream>();
        sink.AttachStream(output);
        auto start = Clock::now();
        movie.WriteSwf(sink, 8);
        bestWrite = std::min(bestWrite, secondsSince(start));
        movieSize = static_cast<size_t>(sink.Position());
        // The clock restarts here so that Finish is timed without the writing before it.
        start = Clock::now();
        if (!sink.Finish(true)) {
            std::printf("Finish failed\n");
            return 1;
        }
        bestFinish = std::min(bestFinish, secondsSince(start));
        finishedSize = output->Bytes().size();

        // A second, uncompressed writing of the same movie supplies the input for the zlib
        // yardstick; it stays outside the timings.
        swf::OSWFByteStream plainSink(swf::MemoryStream::Maker());
        auto plain = std::make_shared<swf::MemoryStream>();
        plainSink.AttachStream(plain);
        movie.WriteSwf(plainSink, 8);
        plainSink.Finish(false);
        // A compressed SWF leaves its first 8 bytes (signature, version and length) uncompressed,
        // so the yardstick skips them too; the printed zlib size adds them back to compare whole
        // files.
        const Bytes body(plain->Bytes().begin() + 8, plain->Bytes().end());
        start = Clock::now();
        zlibSize = zlibDeflate(body);
        bestZlib = std::min(bestZlib, secondsSince(start));
    }
    std::printf("movie %zu bytes: WriteSwf %.3f s\n", movieSize, bestWrite);
    std::printf("Finish (compressed) %.3f s -> %zu bytes; zlib deflate of the body %.3f s -> %zu bytes\n",
                bestFinish, finishedSize, bestZlib, zlibSize + 8);
    if (!quick)
        bench::reportRatio("swf_finish", "compressing Finish against one zlib deflate of the body",
                           bestFinish / bestZlib, bench::atMost(1.2));
    return 0;
}
