#pragma once

#include "marvosa/MVXferBytes.h"

#include <cstdint>

// Read access to a buffer's bytes for the framework's own streams and the host.
struct MVXferAccess {
    static uint32_t size(const MVMemXferBytes& bytes) { return bytes.fSize; }
    static const uint8_t* data(const MVMemXferBytes& bytes) { return bytes.fData; }
};
