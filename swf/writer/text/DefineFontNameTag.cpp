/*
 * Writes a font's id, then its name and its notice.
 */
#include "swf/DefineFontNameTag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void DefineFontNameTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(fontId);
    fontName.Write(writer);
    fontNotice.Write(writer);
}

}  // namespace swf
