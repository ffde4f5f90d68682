#include "pkg/Utf8Text.h"

#include <cstddef>
#include <cstdint>

namespace pkg {
namespace {

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that starts with lead, and the range its second
// byte must lie in (narrower than a continuation's where overlong forms,
// surrogates or code points past U+10FFFF would begin); 0 for no lead byte.
struct Lead {
    size_t length;
    uint8_t secondLow, secondHigh;
};

Lead leadOf(uint8_t byte) {
    if (byte < 0x80) return {1, 0, 0};
    if (byte < 0xC2) return {0, 0, 0};  // a continuation, or the lead of an overlong pair
    if (byte < 0xE0) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};  // past 0x9F it encodes a surrogate
    if (byte < 0xF0) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte < 0xF4) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t at = 0; at < text.size();) {
        const Lead lead = leadOf(bytes[at]);
        if (lead.length == 0 || lead.length > text.size() - at) return false;
        if (lead.length > 1 && (bytes[at + 1] < lead.secondLow || bytes[at + 1] > lead.secondHigh))
            return false;
        for (size_t k = 2; k < lead.length; ++k)
            if (!isContinuation(bytes[at + k])) return false;
        at += lead.length;
    }
    return true;
}

}  // namespace pkg
