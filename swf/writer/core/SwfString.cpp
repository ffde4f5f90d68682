/*
 * Keeps its own zero-terminated copy of a text and writes it out with the closing zero.
 */
#include "swf/SwfString.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

#include <cstring>

namespace swf {

SwfString::SwfString(const SwfString& other) { *this = other.view(); }

SwfString& SwfString::operator=(const SwfString& other) {
    if (this != &other) *this = other.view();
    return *this;
}

SwfString& SwfString::operator=(std::string_view value) {
    // The new buffer is filled before the old one is let go, so a failed allocation leaves the
    // string unchanged, and value may even point into this string's own text.
    auto copy = ReportingOutOfMemory(this, [&] { return std::make_unique<char[]>(value.size() + 1); });
    if (!value.empty()) std::memcpy(copy.get(), value.data(), value.size());
    copy[value.size()] = '\0';
    text = std::move(copy);
    length = static_cast<uint32_t>(value.size());
    return *this;
}

void SwfString::Write(SwfBitWriter& writer) {
    for (uint32_t i = 0; i < length; ++i) writer.WriteByte(static_cast<uint8_t>(text[i]));
    writer.WriteByte(0);
}

}  // namespace swf
