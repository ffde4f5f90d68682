/*
 * Writes red, green and blue, then alpha when hasAlpha is set.
 */
#include "swf/SwfColor.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void SwfColor::Write(SwfBitWriter& writer) {
    writer.WriteByte(red);
    writer.WriteByte(green);
    writer.WriteByte(blue);
    if (hasAlpha) writer.WriteByte(alpha);
}

}  // namespace swf
