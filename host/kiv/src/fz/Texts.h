// Texts of the font engine: glyphs of one font at absolute positions, with
// their character matrix, UTF-16 and boundaries; their bounds and outlines;
// and paths made of a text's outlines.
#pragma once

namespace kivhost {

void registerTextInterfaces();

}  // namespace kivhost
