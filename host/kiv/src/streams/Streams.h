#pragma once

#include "kiv/kiv_types.h"

namespace kivhost {

void registerStreamInterfaces();

// A positionable stream [new] over a copy of the bytes, at position 0.
KIVContainer newStreamOverBytes(const void* bytes, KIVInt32 size);

// Test API: Read and Write of that stream fail once they would carry it more
// than bytes further (moving nothing); a negative count lifts the limit.
void failStreamAfter(KIVContainer stream, KIVInt32 bytes);

}  // namespace kivhost
