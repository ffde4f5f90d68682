#pragma once

#include "ShapeGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swf {
class SwfAnimation;
}  // namespace swf

namespace swf::testing {

// A glyph shape as the SWF checker decoded it from a font tag.
struct DecodedGlyph {
    int64_t fontId = 0;
    int64_t index = 0;
    DecodedShape shape;
};

// What the checker printed of one movie's fonts, texts, sounds and video: the codes of its
// top-level tags, every glyph, and every other content line ("font ...", "codes ...", "run ...",
// "sound ...", "startsound ...", "video ...") without its indentation.
struct DecodedMedia {
    std::vector<int> tagCodes;
    std::vector<DecodedGlyph> glyphs;
    std::vector<std::string> lines;

    // The content lines that start with the words of `prefix`.
    std::vector<std::string> linesStarting(const std::string& prefix) const;
    // The glyphs of one font, in glyph order.
    std::vector<const DecodedGlyph*> glyphsOf(int64_t fontId) const;
};

struct MediaCheck {
    int exitCode = -1;
    std::string output;
    std::vector<DecodedMedia> movies;  // in the order given
};

// Writes the movies and runs the SWF checker over them in one batch.
MediaCheck checkMediaMovies(const std::vector<SwfAnimation*>& movies);

// The words of a content line after its first `skip` words.
std::vector<std::string> wordsOf(const std::string& line, size_t skip = 0);

}  // namespace swf::testing
