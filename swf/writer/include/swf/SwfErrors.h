#pragma once

#include <cstddef>
#include <cstdint>

namespace swf {

// The codes a `SwfException` carries. The numbers are part of the host binding's error reports.
enum class SwfErrorCode : int32_t {
    TooManyGlyphs = 0,        // a text glyph record holds more than 127 glyphs
    OutOfMemory = 1,          // memory could not be allocated
    SinkWriteFailed = 4,      // the byte sink refused a write
    DefinitionStillOpen = 5,  // a frame-made definition is not closed when the timeline is gathered
    LimitExceeded = 6,        // a value does not fit the field or id range the format gives it
};

constexpr size_t kSwfErrorCodeCount = 5;

// The text that describes a code, for reports that have no message of their own.
const char* SwfErrorText(SwfErrorCode code);

}  // namespace swf
