#pragma once

#include "swf/SwfButton.h"

#include <cstdint>

namespace swf {

// The button the movie makes: one script for each of the seven mouse events.
class SwfPushButton : public SwfButton {
public:
    using SwfButton::SwfButton;

    // The script of a condition bit from 1 (idle to over-up) to 64 (out-down to idle), made on
    // first request; null for any other value.
    SwfButtonScript* GetScript(int32_t condition);
};

}  // namespace swf
