/*
 * Decompresses LZW strips held in global memory and offers this through C entry points. A caller
 * opens a code table and a code buffer once, passes both to each chunk call and closes them at the
 * end. Within a chunk a bit reader delivers the codes, and a decoder turns them into bytes while
 * it rebuilds the table from the codes already seen. The table is preset for each chunk, so no
 * dictionary state passes between chunks. The output length is not reported: reaching the end code
 * counts as success however few bytes came out.
 */
#include "LzwDecompressor.h"

#include "LockedBlock.h"
#include "LzwCodes.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkvm {

namespace {

// Marks the start of a string: single-byte entries have no prefix, and the backward walk stops
// here.
constexpr uint16_t kNoPrefix = 0xFFFF;

// One code of the table. Lengths are 16-bit: a long run of one byte makes
// strings far longer than 255 bytes.
struct CodeEntry {
    // Code of the same string without its last byte, which is held in byte.
    uint16_t prefix;
    // 0 marks an entry that holds no string; putString refuses it.
    uint16_t length;
    uint8_t byte;
    uint8_t unused;
};

static_assert(sizeof(CodeEntry) == 6, "six bytes per code");

class BitReader {
public:
    BitReader(const uint8_t* bytes, uint32_t length) : bytes_(bytes), bits_(length * 8) {}

    // Reads the most significant bit first: the bytes 80 00 (hex) read at width 9 give 256, and 7
    // bits of the second byte stay for the next code. If fewer than width bits are left, neither
    // the position nor code changes.
    bool read(unsigned width, uint16_t& code) {
        if (position_ + width > bits_) return false;
        code = 0;
        for (unsigned i = 0; i < width; ++i, ++position_) {
            const bool set = bytes_[position_ / 8] & (0x80u >> (position_ % 8));
            code = static_cast<uint16_t>((code << 1) | (set ? 1 : 0));
        }
        return true;
    }

private:
    const uint8_t* bytes_;
    uint32_t bits_;
    uint32_t position_ = 0;
};

class Decoder {
public:
    Decoder(CodeEntry* table, uint8_t* output, uint32_t capacity)
        : table_(table), output_(output), capacity_(capacity) {}

    // A strip has to start with a clear code, and repeated clears are skipped. The first code
    // after a clear must be a single byte, because no longer string exists yet; an end code there
    // is also valid.
    Result run(BitReader& reader) {
        uint16_t code = 0;
        if (!reader.read(9, code) || code != LzwCodes::kClear) return VMError::LzwNoClear;
        for (;;) {
            do {
                if (!reader.read(9, code)) return VMError::LzwBadCode;
            } while (code == LzwCodes::kClear);
            if (code == LzwCodes::kEnd) return VMError::None;
            if (code > 255 || !put(static_cast<uint8_t>(code))) return VMError::LzwBadCode;
            bool cleared = false;
            if (auto error = runUntilClear(reader, code, cleared)) return error;
            if (!cleared) return VMError::None;
        }
    }

private:
    // Codes after the first one behind a clear, up to the end of the strip or
    // the next clear (then cleared is set).
    Result runUntilClear(BitReader& reader, uint16_t previous, bool& cleared) {
        // A clear only resets next. Entries from before it stay in the table but cannot be
        // reached, since codes above next are refused and lower ones have been rewritten by then.
        uint16_t next = LzwCodes::kFirstFree;
        // At the top of the loop count is always next + 1, so the width is chosen one code ahead
        // of the entry about to be filled.
        uint32_t count = LzwCodes::kFirstFree + 1;
        for (;;) {
            const unsigned width = LzwCodes::widthFor(count);
            uint16_t code = 0;
            // Past the widest code the read stays at the widest width, and only an end code is
            // still accepted; even a clear is refused.
            if (!reader.read(width > LzwCodes::kWidestCode ? LzwCodes::kWidestCode : width, code)) {
                return VMError::LzwBadCode;
            }
            if (code == LzwCodes::kEnd) return VMError::None;
            if (width > LzwCodes::kWidestCode) return VMError::LzwBadCode;
            if (code == LzwCodes::kClear) {
                cleared = true;
                return VMError::None;
            }
            ++count;
            // With next at 300, code 299 is in the table, 300 is the string being formed now, and
            // 301 cannot be known yet.
            if (code > next) return VMError::LzwBadCode;
            if (next >= LzwCodes::kTableSize) return VMError::LzwBadCode;
            uint8_t first = 0;
            if (code < next) {
                if (!putString(code, first)) return VMError::LzwBadCode;
            } else {
                uint8_t previousFirst = 0;
                // The code names the entry that this very step creates, so its string is the
                // previous one plus that string's own first byte. After "A", a code equal to next
                // writes "AA".
                if (!putString(previous, previousFirst) || !put(previousFirst)) return VMError::LzwBadCode;
                first = previousFirst;
            }
            // The new string is the previous one plus the first byte of the current one: "A"
            // followed by "B" adds an entry with prefix 65, length 2 and byte "B".
            table_[next] = CodeEntry{previous, static_cast<uint16_t>(table_[previous].length + 1), first, 0};
            ++next;
            previous = code;
        }
    }

    bool put(uint8_t byte) {
        if (written_ >= capacity_) return false;
        output_[written_++] = byte;
        return true;
    }

    // Writes a string from its end backwards, following the prefixes.
    bool putString(uint16_t code, uint8_t& first) {
        const uint32_t length = table_[code].length;
        // written_ never exceeds capacity_, so the subtraction cannot wrap. On refusal nothing has
        // been written.
        if (length == 0 || length > capacity_ - written_) return false;
        uint32_t at = written_ + length;
        // For "AB" with written_ at 10, "B" goes to 11 and "A" to 10; first becomes "A" and
        // written_ 12.
        for (uint16_t walk = code; walk != kNoPrefix && at > written_; walk = table_[walk].prefix) {
            output_[--at] = table_[walk].byte;
        }
        first = output_[written_];
        written_ += length;
        return true;
    }

    CodeEntry* table_;
    uint8_t* output_;
    uint32_t capacity_;
    uint32_t written_ = 0;
};

// The byte values of a code table always hold the single bytes.
void presetTable(CodeEntry* table) {
    for (uint16_t i = 0; i < 256; ++i) table[i] = CodeEntry{kNoPrefix, 1, static_cast<uint8_t>(i), 0};
    for (uint32_t i = 256; i < LzwCodes::kTableSize; ++i) table[i] = CodeEntry{kNoPrefix, 0, 0, 0};
}

}  // namespace

// Both results are cleared first and set only once both blocks exist, so a failed call leaves the
// caller nothing to free.
Result LzwDecompressor::open(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer) {
    if (codeTable) *codeTable = nullptr;
    if (codeBuffer) *codeBuffer = nullptr;
    if (!codeTable || !codeBuffer) return VMError::Other;
    HGLOBAL table = GlobalAlloc(GMEM_MOVEABLE, LzwCodes::kTableSize * sizeof(CodeEntry));
    if (!table) return VMError::NoMemory;
    {
        LockedBlock<CodeEntry> entries(table);
        if (!entries.get()) {
            GlobalFree(table);
            return VMError::LockFailed;
        }
        presetTable(entries.get());
    }
    HGLOBAL buffer = GlobalAlloc(GMEM_MOVEABLE, (static_cast<uint64_t>(codes) + 1) * sizeof(uint16_t));
    if (!buffer) {
        GlobalFree(table);
        return VMError::NoMemory;
    }
    *codeTable = table;
    *codeBuffer = buffer;
    return VMError::None;
}

Result LzwDecompressor::decompress(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer,
                                   HGLOBAL codeTable, uint32_t capacity, HGLOBAL output) {
    // The compressed bytes are read as they are, never swapped in place, so
    // the same data can be decompressed again.
    LockedBlock<const uint8_t> input(compressed);
    LockedBlock<uint16_t> codes(codeBuffer);
    LockedBlock<CodeEntry> table(codeTable);
    LockedBlock<uint8_t> out(output);
    if (!input.get() || !codes.get() || !table.get() || !out.get()) return VMError::LockFailed;
    const uint32_t inputSize = static_cast<uint32_t>(GlobalSize(compressed));
    const uint32_t outputSize = static_cast<uint32_t>(GlobalSize(output));
    // Drops the strings of the previous chunk, which may have filled the same table.
    presetTable(table.get());
    // Both limits are cut to the real block sizes, so a length given too large cannot lead outside
    // the blocks.
    BitReader reader(input.get(), compressedLength < inputSize ? compressedLength : inputSize);
    Decoder decoder(table.get(), out.get(), capacity < outputSize ? capacity : outputSize);
    return decoder.run(reader);
}

// Either handle may be null.
Result LzwDecompressor::close(HGLOBAL codeTable, HGLOBAL codeBuffer) {
    if (codeTable) GlobalFree(codeTable);
    if (codeBuffer) GlobalFree(codeBuffer);
    return VMError::None;
}

}  // namespace brkvm

using brkvm::toCode;
using brkvm::VMError;

extern "C" {

uint16_t VMAPI LzwDeOpen(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer) {
    return brkvm::LzwDecompressor::open(codes, codeTable, codeBuffer).code();
}

uint16_t VMAPI LzwDeChunk(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer,
                          HGLOBAL codeTable, uint32_t capacity, HGLOBAL output) {
    return brkvm::LzwDecompressor::decompress(compressed, compressedLength, codeBuffer, codeTable, capacity,
                                              output)
        .code();
}

uint16_t VMAPI LzwDeClose(HGLOBAL codeTable, HGLOBAL codeBuffer) {
    return brkvm::LzwDecompressor::close(codeTable, codeBuffer).code();
}

}  // extern "C"
