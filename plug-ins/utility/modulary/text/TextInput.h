#pragma once

// Characters of a text one at a time with one of look-ahead; "\r" alone and
// "\r\n" read as one "\n".
#include <cstddef>
#include <string>

namespace modulary::text {

class TextInput {
public:
    explicit TextInput(const std::string& bytes) : bytes_(bytes) {}

    bool atEnd() const { return next_ >= bytes_.size(); }
    char peek() const { return atEnd() ? '\0' : (bytes_[next_] == '\r' ? '\n' : bytes_[next_]); }
    char get() {
        if (atEnd()) return '\0';
        const char c = bytes_[next_++];
        if (c != '\r') return c;
        if (next_ < bytes_.size() && bytes_[next_] == '\n') ++next_;
        return '\n';
    }

private:
    const std::string& bytes_;
    std::size_t next_ = 0;
};

}  // namespace modulary::text
