/*
 * Writes a 16-bit target id, then the splitter's own fields.
 */
#include "swf/DefineScalingGridTag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void DefineScalingGridTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(targetId);
    splitter.Write(writer);
}

}  // namespace swf
