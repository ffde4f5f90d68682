#pragma once

// Host-only view of the allocator: how many blocks are alive, so a session can
// tell whether everything handed out came back.
#include "mortar/Mortar.h"

extern "C" {
MORTAR_API std::int32_t MortarLiveBlocks();
}
