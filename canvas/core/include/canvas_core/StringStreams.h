#pragma once

#include <sstream>
#include <string>

namespace zelcore {

// Thin string streams over the two text forms, nothing added to the standard ones.
// The narrow streams run over char rather than unsigned char: the standard library
// has no character traits for unsigned char, and the bytes are the same.

class iUTF16StringStream : public std::wistringstream {
public:
    explicit iUTF16StringStream(const std::wstring& text) : std::wistringstream(text, std::ios_base::in) {}
};

class oUTF16StringStream : public std::wostringstream {
public:
    oUTF16StringStream() : std::wostringstream(std::ios_base::out) {}
};

class iUTF8StringStream : public std::istringstream {
public:
    explicit iUTF8StringStream(const std::string& text) : std::istringstream(text, std::ios_base::in) {}
};

class oUTF8StringStream : public std::ostringstream {
public:
    oUTF8StringStream() : std::ostringstream(std::ios_base::out) {}
};

}  // namespace zelcore
