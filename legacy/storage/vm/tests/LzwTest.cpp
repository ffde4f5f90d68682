/*
 * Checks the LZW compressor and decompressor through the Windows memory handles they work on.
 * compress opens a session, packs one strip and copies the result out; decompress feeds packed
 * bytes to LzwDeChunk with a block of a chosen capacity. The tests compare small streams bit for
 * bit, send larger strips there and back, and use packCodes or hand-written bytes for streams that
 * need exact codes. decompress returns the decoder's result instead of checking it, so tests of
 * bad input can compare the error.
 */
#include "brkvm/BRKVM32CJK.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

using brkvm::toCode;
using brkvm::VMError;

// Copies the bytes while the block is locked, because the pointer from GlobalLock must not be used
// after the unlock. The block must hold at least length bytes.
std::vector<uint8_t> bytesOf(HGLOBAL block, uint32_t length) {
    const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
    std::vector<uint8_t> bytes(data, data + length);
    GlobalUnlock(block);
    return bytes;
}

HGLOBAL blockWith(const std::vector<uint8_t>& bytes, uint32_t extra = 0) {
    // The extra byte keeps the size above zero: a movable block of size 0 has no memory to lock,
    // and an empty vector would otherwise ask for one.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + extra + 1);
    memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& strip) {
    HGLOBAL session = nullptr;
    HGLOBAL output = nullptr;
    EXPECT_EQ(LzwCmOpen(&session, static_cast<uint32_t>(strip.size()), &output), toCode(VMError::None));
    uint32_t length = 0;
    EXPECT_EQ(LzwCmStrip(session, static_cast<uint32_t>(strip.size()), strip.data(), &length),
              toCode(VMError::None));
    // LzwCmOpen supplied the output block and LzwCmStrip set how many bytes of it are filled, so
    // the copy is taken here, before the session is closed.
    std::vector<uint8_t> packed = bytesOf(output, length);
    EXPECT_EQ(LzwCmClose(session), toCode(VMError::None));
    return packed;
}

uint16_t decompress(const std::vector<uint8_t>& packed, uint32_t capacity, std::vector<uint8_t>& out) {
    HGLOBAL table = nullptr;
    HGLOBAL codes = nullptr;
    EXPECT_EQ(LzwDeOpen(static_cast<uint32_t>(packed.size()), &table, &codes), toCode(VMError::None));
    HGLOBAL input = blockWith(packed);
    HGLOBAL output = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, capacity + 1);
    const uint16_t result =
        LzwDeChunk(input, static_cast<uint32_t>(packed.size()), codes, table, capacity, output);
    // out gets capacity bytes whatever the result was. Places the decoder did not write read as
    // zero, because the block was allocated zero-filled.
    out = bytesOf(output, capacity);
    EXPECT_EQ(bytesOf(input, static_cast<uint32_t>(packed.size())), packed) << "the input stays as it was";
    GlobalFree(input);
    GlobalFree(output);
    LzwDeClose(table, codes);
    return result;
}

std::vector<uint8_t> pseudoRandom(size_t length, uint32_t seed) {
    std::vector<uint8_t> bytes(length);
    for (uint8_t& byte : bytes) {
        // A linear congruential step modulo 2^32. The byte is taken from bits 16 to 23 because the
        // lowest bits of such a generator repeat after very short periods. The same seed gives the
        // same strip on each run.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

TEST(Lzw, SmallStripsHaveTheirExactCodes) {
    // 256 is 100000000 and 257 is 100000001. Joined and filled up with six zero bits they read
    // 10000000 01000000 01000000.
    EXPECT_EQ(compress({}), (std::vector<uint8_t>{0x80, 0x40, 0x40})) << "clear and end, 18 bits";
    // clear, 'A', end: 100000000 001000001 100000001
    EXPECT_EQ(compress({'A'}), (std::vector<uint8_t>{0x80, 0x10, 0x60, 0x20}));
    // clear, 'A', 'A', then the new string 258 for "AA"... written as codes A, 258, end.
    const auto packed = compress({'A', 'A', 'A'});
    std::vector<uint8_t> out;
    // Code 258 arrives before the decoder has stored that string, so it must be built from the
    // previous string plus its own first byte: "A" and 'A' give "AA".
    EXPECT_EQ(decompress(packed, 3, out), toCode(VMError::None));
    EXPECT_EQ(out, (std::vector<uint8_t>{'A', 'A', 'A'}));
}

TEST(Lzw, StripsSurviveTheRoundTrip) {
    std::string text;
    while (text.size() < 20000) text += "The quick brown fox jumps over the lazy dog. ";
    struct Case {
        const char* name;
        std::vector<uint8_t> strip;
    };
    const Case cases[] = {
        {"run of one byte", std::vector<uint8_t>(20000, 'a')},
        {"random with mid-stream clears", pseudoRandom(20000, 7)},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"every byte value",
         [] {
             std::vector<uint8_t> bytes;
             // XOR with the round number reorders the 256 values without losing one, so the 10240
             // bytes hold each value 40 times, in a different order per round.
             for (int round = 0; round < 40; ++round)
                 for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b ^ round));
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto packed = compress(c.strip);
        ASSERT_FALSE(packed.empty());
        std::vector<uint8_t> out;
        EXPECT_EQ(decompress(packed, static_cast<uint32_t>(c.strip.size()), out), toCode(VMError::None));
        EXPECT_EQ(out, c.strip);
    }
}

// Packs codes the way the compressor does, for streams it would not make.
std::vector<uint8_t> packCodes(const std::vector<uint16_t>& codes) {
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    uint32_t count = 258;
    for (uint16_t code : codes) {
        // The width follows count, which starts at 258 and grows by one per code. After a clear
        // and one byte, code 510 is written at count 511 with 9 bits and code 511 at count 512
        // with 10.
        const unsigned width = count < 512 ? 9 : count < 1024 ? 10 : count < 2048 ? 11 : 12;
        for (int bit = static_cast<int>(width) - 1; bit >= 0; --bit, ++bits) {
            // Bits go in from the highest down, and a new zero byte is added at each multiple of
            // eight, so the last byte is padded with zeros.
            if (bits % 8 == 0) bytes.push_back(0);
            if (code & (1u << bit)) bytes.back() |= static_cast<uint8_t>(0x80u >> (bits % 8));
        }
        count = code == 256 ? 258 : count + 1;
    }
    return bytes;
}

TEST(Lzw, StringsLongerThan255BytesDecode) {
    // A long run of one byte: each code names the string one byte longer than
    // the one before, up to 301 bytes.
    std::vector<uint16_t> codes = {256, 'a'};
    size_t expected = 1;
    for (uint16_t code = 258; code < 558; ++code) {
        codes.push_back(code);
        // Code 258 stands for 2 bytes and code 557 for 301, so with the first 'a' the total is 1 +
        // 2 + ... + 301 = 45451 bytes.
        expected += code - 256;
    }
    codes.push_back(257);
    std::vector<uint8_t> out;
    ASSERT_EQ(decompress(packCodes(codes), static_cast<uint32_t>(expected), out), toCode(VMError::None));
    EXPECT_EQ(out, std::vector<uint8_t>(expected, 'a'));
}

TEST(Lzw, BadInputGivesItsCodes) {
    HGLOBAL session = nullptr;
    HGLOBAL output = nullptr;
    EXPECT_EQ(LzwCmOpen(&session, 70000, &output), toCode(VMError::LzwCompressFailed));
    EXPECT_EQ(session, nullptr);
    ASSERT_EQ(LzwCmOpen(&session, 10, &output), toCode(VMError::None));
    uint32_t length = 0;
    EXPECT_EQ(LzwCmStrip(session, 11, "01234567890", &length), toCode(VMError::LzwCompressFailed))
        << "longer than opened for";
    LzwCmClose(session);

    const auto text = compress(std::vector<uint8_t>(100, 'z'));
    std::vector<uint8_t> out;
    // The strip is 100 bytes long, so a capacity of 99 is one byte short.
    EXPECT_EQ(decompress(text, 99, out), toCode(VMError::LzwBadCode)) << "the output passes the capacity";
    // The first nine bits give code 0, and a stream has to begin with the clear code 256.
    EXPECT_EQ(decompress({0x00, 0x00, 0x00}, 10, out), toCode(VMError::LzwNoClear));
    // clear, then code 300 where only a byte may stand.
    EXPECT_EQ(decompress({0x80, 0x4B, 0x00}, 10, out), toCode(VMError::LzwBadCode));
    // clear, 'A', then code 400, beyond the next code.
    EXPECT_EQ(decompress({0x80, 0x10, 0x72, 0x00}, 10, out), toCode(VMError::LzwBadCode));
    // The clear code and 'A' take 18 of the 24 bits. The six left over are too few for another
    // nine-bit code.
    EXPECT_EQ(decompress({0x80, 0x10, 0x40}, 10, out), toCode(VMError::LzwBadCode))
        << "data that stops without an end code";
}

}  // namespace
