/*
 * Serialises a class trait: name, kind byte, slot, then class index, in that order.
 */
#include "vividoc_abc/ABCClassTrait.h"

#include "vividoc_abc/Stream.h"

namespace orsk {

void ABCClassTrait::Write(Stream& stream) const {
    stream.WriteU30(name_);
    stream.WriteU8(Kind());
    stream.WriteU30(slotId_);
    stream.WriteU30(classIndex_);
}

}  // namespace orsk
