/*
 * Reads the control word with a zero mask and writes it only when it differs.
 */
#include "ControlWord.h"

#include <float.h>

namespace cinegate {

bool restoreHostControlWord() {
    if ((_controlfp(0, 0) & kHostControlMask) == kHostControlWord) return false;
    _controlfp(kHostControlWord, kHostControlMask);
    return true;
}

}  // namespace cinegate
