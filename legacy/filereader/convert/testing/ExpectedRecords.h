#pragma once

// The canonical records the tests expect, built from the record layouts
// written out a second time, apart from the converters' own tables.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace convert_testing {

using Bytes = std::vector<uint8_t>;

// A record whose byte at every offset differs from its neighbours' and is
// never 0, so that texts run to the end of their fields.
Bytes patterned(size_t size, unsigned seed = 0);

// A canonical record being filled from a source record.
class Expected {
public:
    Expected(Bytes start, const Bytes& source) : bytes(std::move(start)), source_(source) {}

    Expected& take(unsigned first, unsigned last, unsigned from);
    Expected& text(unsigned at, unsigned from, unsigned length);
    Expected& put(unsigned at, std::initializer_list<uint8_t> values);
    Expected& run(unsigned first, unsigned last, uint8_t value);
    Expected& word(unsigned at, uint16_t value);
    // Byte `at` = (source byte `from` & mask) | value.
    Expected& bits(unsigned at, unsigned from, uint8_t mask, uint8_t value = 0);

    Bytes bytes;

private:
    const Bytes& source_;
};

Bytes canonicalPublicationDefault();
Bytes english65PublicationDefault();
Bytes tsrkDefault(bool japanese);

Bytes expectedParagraphFormatRun(const Bytes& source);
Bytes expectedCharacterFormatRun(const Bytes& source);
Bytes expectedStory(const Bytes& source);
Bytes expectedParagraphStyle(const Bytes& source);
Bytes expectedClass22(const Bytes& source);
Bytes expectedDrawingObject(const Bytes& source, bool japanese);
Bytes expectedTSRK(const Bytes& source, bool japanese);
Bytes expected7EPublication(const Bytes& source);
Bytes expected6EPublication(const Bytes& source);
Bytes expected6JPublication(const Bytes& source);

}  // namespace convert_testing
