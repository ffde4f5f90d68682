/*
 * Turns a writer error code into a fixed English text by searching a small table, with a fallback
 * text for a code the table lacks.
 */
#include "swf/SwfErrors.h"

#include <iterator>
#include <utility>

namespace swf {
namespace {

constexpr std::pair<SwfErrorCode, const char*> kTexts[] = {
    {SwfErrorCode::TooManyGlyphs, "A text record holds more than 127 glyphs."},
    {SwfErrorCode::OutOfMemory, "Out of memory."},
    {SwfErrorCode::SinkWriteFailed, "The output stream refused a write."},
    {SwfErrorCode::DefinitionStillOpen, "A definition made by a frame is still open."},
    {SwfErrorCode::LimitExceeded, "A value exceeds what its SWF field can hold."},
};
// A code counted in kSwfErrorCodeCount but given no text here stops the build.
static_assert(std::size(kTexts) == kSwfErrorCodeCount);

}  // namespace

const char* SwfErrorText(SwfErrorCode code) {
    for (const auto& [key, text] : kTexts) {
        if (key == code) return text;
    }
    return "Unknown movie writer error.";
}

}  // namespace swf
