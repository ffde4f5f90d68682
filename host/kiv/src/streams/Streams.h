#pragma once

#include "kiv/kiv_types.h"

namespace kivhost {

void registerStreamInterfaces();

// Test API: Read and Write of that stream fail once they would carry it more
// than bytes further (moving nothing); a negative count lifts the limit.
void failStreamAfter(KIVContainer stream, KIVInt32 bytes);

}  // namespace kivhost
