/*
 * Compresses strips of bytes with LZW in a session whose buffers are allocated once and used again
 * for each strip. A strip takes two passes: makeCodes turns its bytes into 16-bit codes in a work
 * buffer, and packCodes squeezes these to 9 to 12 bits each in the output block. Every strip
 * begins with a clear code and a fresh string table, so it can be decoded without the others. The
 * output block belongs to the session: its bytes must be used before the next strip overwrites
 * them, and its handle ends with close.
 */
#include "LzwCompressor.h"

#include "LockedBlock.h"
#include "LzwCodes.h"
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

#include <initializer_list>

namespace brkvm {

namespace {

constexpr uint32_t kLargestBlock = 65535;
// A parent has at most 256 children, one per byte value, so a search in an intact tree ends long
// before this; the limit stops a loop in damaged links.
constexpr int kLongestSearch = 1000;

// The session block owns the three others. outputSize is the calculated bound, which is also the
// number of codes the work buffer holds; the output block itself is one byte larger.
struct Session {
    uint32_t largestStrip;
    uint32_t outputSize;
    HGLOBAL output;
    HGLOBAL codes;
    HGLOBAL table;
};

// A string of the table: its last byte, its first child, and the children of
// its parent with a smaller and a larger byte (a search tree per parent).
struct StringEntry {
    uint16_t byte;
    uint16_t firstChild;
    uint16_t smaller;
    uint16_t larger;
};

static_assert(sizeof(StringEntry) == 8, "four u16 per string");

class CodeWriter {
public:
    CodeWriter(uint16_t* codes, uint32_t capacity) : codes_(codes), capacity_(capacity) {}

    // Refuses a code when the buffer is full, which makeCodes turns into a failed strip.
    bool put(uint16_t code) {
        if (count_ == capacity_) return false;
        codes_[count_++] = code;
        return true;
    }
    uint32_t count() const { return count_; }

private:
    uint16_t* codes_;
    uint32_t capacity_;
    uint32_t count_ = 0;
};

// Link value 0 can stand for no entry, because code 0 is a single byte and so never anyone's
// child. The table works in memory it does not own, which must stay locked while it is used.
class StringTable {
public:
    explicit StringTable(StringEntry* entries) : entries_(entries) { clear(); }

    void clear() {
        // Resetting the 256 single bytes is enough: it cuts off every longer string, and entries
        // from 258 on are written whole before they are linked again.
        for (uint16_t i = 0; i < 256; ++i) entries_[i] = StringEntry{i, 0, 0, 0};
        next_ = LzwCodes::kFirstFree;
    }

    // Finds the child of string code for byte; when there is none, links a new
    // entry in its place and answers 0. False when the search runs away.
    bool findOrAdd(uint16_t code, uint8_t byte, uint16_t& child) {
        child = 0;
        // Pointing at the link rather than the entry lets a new string be hooked in exactly where
        // the search ended, be it as first child or as a smaller or larger sibling.
        uint16_t* link = &entries_[code].firstChild;
        for (int steps = 0; *link; ++steps) {
            if (steps > kLongestSearch) return false;
            StringEntry& node = entries_[*link];
            if (node.byte == byte) {
                child = *link;
                return true;
            }
            link = byte < node.byte ? &node.smaller : &node.larger;
        }
        // The new entry takes code next_, but next_ does not move here. The caller must follow
        // with advance or clear, or the next string would overwrite this one.
        entries_[next_] = StringEntry{byte, 0, 0, 0};
        *link = next_;
        return true;
    }

    uint16_t added() const { return next_; }
    void advance() { ++next_; }

private:
    StringEntry* entries_;
    uint16_t next_ = LzwCodes::kFirstFree;
};

// Extends the current string as long as the table knows it, then writes its code and starts again
// from the byte that did not fit. Three bytes of 65 give 256, 65, 258, 257: the second adds string
// 258, the third finds it, and the end writes it out.
Result makeCodes(const uint8_t* bytes, uint32_t length, StringTable& table, CodeWriter& codes) {
    bool ok = codes.put(LzwCodes::kClear);
    // Negative while no string is begun, at the start and after each clear.
    int32_t current = -1;
    for (uint32_t i = 0; ok && i < length; ++i) {
        const uint8_t byte = bytes[i];
        if (current < 0) {
            current = byte;
            continue;
        }
        uint16_t child = 0;
        if (!table.findOrAdd(static_cast<uint16_t>(current), byte, child)) return VMError::LzwCompressFailed;
        if (child) {
            current = child;
            continue;
        }
        ok = codes.put(static_cast<uint16_t>(current));
        // The table is emptied before codes could outgrow 12 bits. The pending byte goes out as a
        // code of its own ahead of the clear, since the next string starts from nothing.
        if (table.added() == LzwCodes::kLastBeforeClear) {
            ok = ok && codes.put(byte) && codes.put(LzwCodes::kClear);
            table.clear();
            current = -1;
            continue;
        }
        table.advance();
        current = byte;
    }
    // The last string is still open when the bytes run out. An empty strip has none and gives only
    // the clear and end codes.
    if (ok && current >= 0) ok = codes.put(static_cast<uint16_t>(current));
    ok = ok && codes.put(LzwCodes::kEnd);
    return ok ? VMError::None : VMError::LzwCompressFailed;
}

// Packs codes from their highest bit, the stream filling bytes from the top.
Result packCodes(const uint16_t* codes, uint32_t count, uint8_t* output, uint32_t outputSize,
                 uint32_t& length) {
    uint32_t bits = 0;
    // Follows the count a decoder keeps, so both change width at the same code. It starts at 258,
    // which gives the opening clear code 9 bits.
    uint32_t sinceClear = LzwCodes::kFirstFree;
    memset(output, 0, outputSize);
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t code = codes[i];
        const unsigned width = LzwCodes::widthFor(sinceClear);
        // The clears of makeCodes keep the count at 4095 or below, where 12 bits are enough.
        if (width > LzwCodes::kWidestCode) return VMError::LzwCompressFailed;
        if ((bits + width + 7) / 8 > outputSize) return VMError::LzwCompressFailed;
        for (int bit = static_cast<int>(width) - 1; bit >= 0; --bit, ++bits) {
            // Bits are only ever set, which relies on the output having been zeroed above.
            if (code & (1u << bit)) output[bits / 8] |= static_cast<uint8_t>(0x80u >> (bits % 8));
        }
        // The clear code itself still goes out at the old width; 9 bits apply from the code after
        // it.
        sinceClear = code == LzwCodes::kClear ? LzwCodes::kFirstFree : sinceClear + 1;
    }
    length = (bits + 7) / 8;
    // The test is on the length rounded up to even: 65535 would become 65536 and is refused,
    // although length itself is passed on unrounded.
    return ((length + 1) & ~1u) > kLargestBlock ? VMError::LzwCompressFailed : VMError::None;
}

HGLOBAL allocate(uint32_t size) { return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size); }

}  // namespace

// Estimates the output from one code per byte, the case where no string repeats. The steps follow
// the code widths: from count 258 to 511 there are 254 codes of 9 bits, then 512 of 10 and 1024 of
// 11. One byte gives (9 + 19) / 8 = 3. The result only sizes the buffers; both passes still check
// their room.
uint32_t LzwCompressor::largestOutput(uint32_t length) {
    uint32_t nine = 0;
    uint32_t ten = 0;
    uint32_t eleven = 0;
    uint32_t twelve = 0;
    uint32_t left = length;
    auto take = [&left](uint32_t& counted, uint32_t most) {
        const uint32_t taken = left < most ? left : most;
        counted += taken;
        left -= taken;
    };
    do {
        take(nine, 254);
        take(ten, 512);
        take(eleven, 1024);
        take(twelve, 2049);
    } while (left > 0);
    return (9 * nine + 10 * ten + 11 * eleven + 12 * twelve + 19) / 8;
}

Result LzwCompressor::open(HGLOBAL* session, uint32_t largestStrip, HGLOBAL* output) {
    if (session) *session = nullptr;
    if (output) *output = nullptr;
    if (!session || !output) return VMError::Other;
    const uint32_t size = largestOutput(largestStrip);
    // The work buffer takes two bytes per code and must stay below the limit too, so the largest
    // size accepted is 32767. The first test also keeps the doubling from overflowing.
    if (size > kLargestBlock || 2 * size >= kLargestBlock) return VMError::LzwCompressFailed;

    HGLOBAL sessionBlock = allocate(sizeof(Session));
    // One byte more than the largest output: the packed bytes are kept to an
    // even count.
    HGLOBAL outputBlock = allocate(size + 1);
    HGLOBAL codes = allocate(2 * size);
    HGLOBAL table = allocate(LzwCodes::kTableSize * sizeof(StringEntry));
    // The four blocks are kept all together or not at all.
    if (!sessionBlock || !outputBlock || !codes || !table) {
        for (HGLOBAL block : {sessionBlock, outputBlock, codes, table}) {
            if (block) GlobalFree(block);
        }
        return VMError::NoMemory;
    }
    {
        LockedBlock<Session> locked(sessionBlock);
        if (!locked.get()) return VMError::LockFailed;
        *locked.get() = Session{largestStrip, size, outputBlock, codes, table};
    }
    *session = sessionBlock;
    *output = outputBlock;
    return VMError::None;
}

// The strip may be shorter than the size given to open but not longer, as the buffers were sized
// for that; a null strip is accepted only with length 0. The compressed length stays 0 on failure,
// when the output block may hold part of a result.
Result LzwCompressor::compressStrip(HGLOBAL session, uint32_t length, const void* strip,
                                    uint32_t* compressedLength) {
    if (compressedLength) *compressedLength = 0;
    LockedBlock<Session> state(session);
    if (!state.get()) return VMError::LockFailed;
    if (length > state.get()->largestStrip || (length && !strip)) return VMError::LzwCompressFailed;
    LockedBlock<uint8_t> output(state.get()->output);
    LockedBlock<uint16_t> codeBuffer(state.get()->codes);
    LockedBlock<StringEntry> entries(state.get()->table);
    if (!output.get() || !codeBuffer.get() || !entries.get()) return VMError::LockFailed;

    StringTable table(entries.get());
    CodeWriter codes(codeBuffer.get(), state.get()->outputSize);
    Result error = makeCodes(static_cast<const uint8_t*>(strip), length, table, codes);
    if (error) return error;
    uint32_t packed = 0;
    // The extra byte of the block counts as room here. A strip of one byte needs it: clear, byte
    // and end take 27 bits, so 4 bytes against a calculated 3.
    error = packCodes(codeBuffer.get(), codes.count(), output.get(), state.get()->outputSize + 1, packed);
    if (!error && compressedLength) *compressedLength = packed;
    return error;
}

// A null session counts as closed already. The inner scope ends the lock before the session block
// itself is freed.
Result LzwCompressor::close(HGLOBAL session) {
    if (!session) return VMError::None;
    {
        LockedBlock<Session> state(session);
        if (state.get()) {
            GlobalFree(state.get()->output);
            GlobalFree(state.get()->codes);
            GlobalFree(state.get()->table);
        }
    }
    GlobalFree(session);
    return VMError::None;
}

}  // namespace brkvm

using brkvm::toCode;
using brkvm::VMError;

extern "C" {

uint16_t VMAPI LzwCmOpen(HGLOBAL* session, uint32_t largestStrip, HGLOBAL* output) {
    return brkvm::LzwCompressor::open(session, largestStrip, output).code();
}

uint16_t VMAPI LzwCmStrip(HGLOBAL session, uint32_t length, const void* strip, uint32_t* compressedLength) {
    return brkvm::LzwCompressor::compressStrip(session, length, strip, compressedLength).code();
}

uint16_t VMAPI LzwCmClose(HGLOBAL session) { return brkvm::LzwCompressor::close(session).code(); }

}  // extern "C"
