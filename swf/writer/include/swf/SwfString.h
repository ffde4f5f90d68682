#pragma once

#include "swf/SwfPrimitive.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace swf {

// A NUL-terminated string of bytes.
class SwfString : public SwfPrimitive {
public:
    SwfString() = default;
    SwfString(const SwfString& other);
    SwfString& operator=(const SwfString& other);
    SwfString(SwfString&&) noexcept = default;
    SwfString& operator=(SwfString&&) noexcept = default;
    SwfString& operator=(std::string_view text);

    // The characters followed by the terminating NUL; an empty string writes one zero byte.
    void Write(SwfBitWriter& writer) override;

    bool empty() const { return length == 0; }
    std::string_view view() const { return text ? std::string_view(text.get(), length) : std::string_view(); }

    uint32_t length = 0;
    std::unique_ptr<char[]> text;
};

}  // namespace swf
