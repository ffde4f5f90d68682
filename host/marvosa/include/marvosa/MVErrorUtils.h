#pragma once

#include "marvosa/MarvosaApi.h"

#include <cstdint>

class MARVOSA_API MVErrorUtils {
public:
    // Reports a code to the framework; the framework keeps every call in order.
    static void MVSetGlobalErrorCode(int32_t code, int32_t second);
};
