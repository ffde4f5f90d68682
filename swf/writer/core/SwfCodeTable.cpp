/*
 * Collects 16-bit codes and writes them in insertion order; wideCodes, read at write time, decides
 * whether each takes two bytes or one.
 */
#include "swf/SwfCodeTable.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void SwfCodeTable::AddCode(uint16_t code) {
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(codes);
        codes.push_back(code);
    });
}

void SwfCodeTable::Write(SwfBitWriter& writer) {
    for (uint16_t code : codes) {
        if (wideCodes) {
            writer.WriteU16(code);
        } else {
            writer.WriteByte(static_cast<uint8_t>(code));
        }
    }
}

}  // namespace swf
