#pragma once

// An element of the Movie panel's movie list: one movie of the document,
// shown by its name.
#include "SoundListElement.h"

namespace knobwell {

struct MovieListElement {
    UIDRef movie;
    bool operator==(const MovieListElement&) const = default;
};

inline TSString ListRowText(const MovieListElement& element) { return MediaName(element.movie); }

}  // namespace knobwell
