#pragma once

#include "swf/SwfTag.h"
#include "swf/SwfTagCode.h"

#include <memory>

namespace swf {

// The tag factory: a new tag of the class the code selects, named after its tag. An unknown code
// gives an UndefinedTag that keeps the code; a known code whose class the library does not hold
// gives null. Out of memory raises OutOfMemory with no source.
std::unique_ptr<SwfTag> NewSwfTag(uint16_t code);

// The factory for a tag the caller knows the class of; null as above.
template <typename Tag>
std::unique_ptr<Tag> NewSwfTagAs(SwfTagCode code) {
    auto tag = NewSwfTag(ToCode(code));
    auto* typed = dynamic_cast<Tag*>(tag.get());
    if (!typed) return nullptr;
    tag.release();
    return std::unique_ptr<Tag>(typed);
}

}  // namespace swf
