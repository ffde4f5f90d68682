#pragma once

#include "marvosa/MVValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mvhost {

// An element identifier inside a value, with the element type the reader declared for it.
struct ElementRef {
    uint32_t id = 0;
    uint32_t declaredType = 0;
    bool operator==(const ElementRef&) const = default;
};

// A value as dump text. References stay tokens until the dump is rendered, when every element
// of the converted document has its label, so a reference to an element pulled later reads
// like any other.
struct ValueText {
    struct Piece {
        std::string text;
        std::optional<ElementRef> ref;  // when set, the piece is this reference and text is empty
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> head;                    // the answer's own line
    std::vector<std::string> details;           // lines below it: points, stream bytes
    std::shared_ptr<const std::string> stream;  // every byte of a stream value
};

struct ValueTextSettings {
    uint32_t streamBytes = 256;  // bytes of a stream shown; 0 shows length and CRC only
};

// The text of a value. A stream value is read from offset 0 through the reader's own stream,
// whose position is restored afterwards; an exception of the stream is caught and shown.
ValueText valueText(const Value& value, const ValueTextSettings& settings);

// The shortest decimal form that reads back as exactly the same double.
std::string shortestReal(double value);
// Bytes in double quotes: '"' and '\' escaped, bytes outside 0x20 to 0x7E as \xNN.
std::string quoted(std::string_view bytes);
// Upper-case hexadecimal, at least `digits` wide.
std::string hexNumber(uint32_t value, int digits);
uint32_t crc32Of(std::string_view bytes);

}  // namespace mvhost
