#pragma once

#include "swf/SwfButtonScript.h"
#include "swf/SwfCharacter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class DefineButtonTag;

// A character whose up, over, down and hit-test states each show a character (a movie clip, or
// a shape for the hit area), and which runs a script on button events. Written as one
// DefineButton2 tag.
class SwfButton : public SwfCharacter {
public:
    explicit SwfButton(SwfAnimation* movie);

    // Builds the tag once, and only while open with an up state: the missing states take the one
    // before them (over the up one, down the over one, hit the down one), each state shows its
    // character at depth 1, and the scripts follow in the order they were made. Without an up
    // state the button stays open, so a movie that places it cannot be written.
    void EndDefinition() override;

    DefineButtonTag* buttonTag;
    uint32_t downId = 0;
    uint32_t overId = 0;
    uint32_t hitId = 0;
    uint32_t upId = 0;
    std::vector<std::unique_ptr<SwfButtonScript>> scripts;
};

}  // namespace swf
