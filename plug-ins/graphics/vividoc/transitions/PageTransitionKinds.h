#pragma once

#include "vividoc_settings/VividocIDs.h"

#include <cstdint>
#include <span>
#include <string>

namespace vividoc {

// How a kind names its movie files.
enum class TransitionFiles {
    ByDirectionAndSpeed,  // stem_direction_speed.swf
    BySpeed,              // stem_speed.swf; the direction is ignored
    OneFile,              // one file whatever the direction and speed
};

// One kind of page transition: what its constructor sets up.
struct TransitionKind {
    ClassID id;
    const char* name;  // in keys: "k" name "PageTransition"…
    const char* english;
    std::span<const std::int32_t> directions;
    std::int32_t defaultDirection;
    TransitionFiles files;
};

// The thirteen kinds in the order of the session's list.
std::span<const TransitionKind> transitionKinds();
const TransitionKind* findTransitionKind(ClassID id);

// The word of a direction in keys ("Horiz"); empty for 0 and unknown codes.
const char* directionKeyName(std::int32_t direction);
// 20 is Fast, 60 Slow, anything else Medium.
const char* speedKeyName(std::int32_t speed);

// "k" name "PageTransition" + suffix.
std::string transitionKey(const TransitionKind& kind, const std::string& suffix);
// The key of the movie of that direction and speed; empty when the kind does
// not offer the direction.
std::string transitionFileKey(const TransitionKind& kind, std::int32_t direction, std::int32_t speed);

}  // namespace vividoc
