#pragma once

#include <cstddef>
#include <cstdint>

namespace vintrel_private {

class RadixaData;
struct CodePointBlock;

// Reads the binary form, in either byte order, from bytes in memory. The file
// reader and the buffer reader both come here; they differ only in their answers.
class RadixaBinaryReader {
public:
    enum class Result {
        Read,       // every block read
        NotBinary,  // too short for the magic, or another magic: nothing changed
        HeaderCut,  // the magic, then an incomplete header: nothing changed
        Truncated,  // a block runs past the end: the blocks before it and its read records stay
    };

    explicit RadixaBinaryReader(RadixaData& data) : data_(data) {}

    [[nodiscard]] Result read(const unsigned char* bytes, std::size_t length);

private:
    class Cursor;

    bool readBlock(Cursor& cursor, CodePointBlock& block);
    bool readRadicalStrokes(Cursor& cursor, CodePointBlock& block, std::uint32_t count);
    bool readReadings(Cursor& cursor, CodePointBlock& block, std::uint32_t count);
    bool readPositions(Cursor& cursor, CodePointBlock& block, std::uint32_t count);

    RadixaData& data_;
};

}  // namespace vintrel_private
