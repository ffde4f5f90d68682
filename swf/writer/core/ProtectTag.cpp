/*
 * Writes an empty body without a password, else a zero 16-bit field before it.
 */
#include "swf/ProtectTag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void ProtectTag::Write(SwfBitWriter& writer) {
    if (password.empty()) return;
    writer.WriteU16(0);
    password.Write(writer);
}

}  // namespace swf
