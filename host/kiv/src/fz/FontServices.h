// The font engine's services around font dictionaries: base references, font
// instances with their widths, the predefined Unicode encoding with its
// character map, and translators between an encoding and a font's glyphs.
#pragma once

namespace kivhost {

void registerFontInstanceInterfaces();
void registerEncodingInterfaces();

}  // namespace kivhost
