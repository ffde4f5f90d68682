#pragma once

#include "swf/SwfErrors.h"

namespace swf {

// The one exception of the movie writer, thrown by value: a code, a static message or none, and
// the object whose operation failed.
class SwfException {
public:
    SwfException(SwfErrorCode code, const char* message, const void* source)
        : code_(code), message_(message), source_(source) {}

    SwfErrorCode code() const { return code_; }
    const char* message() const { return message_; }
    const void* source() const { return source_; }

private:
    SwfErrorCode code_;
    const char* message_;
    const void* source_;
};

}  // namespace swf
