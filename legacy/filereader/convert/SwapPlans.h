#pragma once

#include "convert/SwapPlan.h"

// The plans of the four source layouts, by the byte order of the machine that
// wrote them: version 6 English and Japanese, version 6.5 English and
// Japanese (the canonical layout).
extern const SwapLayoutPlans kSwapPlans6E;
extern const SwapLayoutPlans kSwapPlans6J;
extern const SwapLayoutPlans kSwapPlans7E;
extern const SwapLayoutPlans kSwapPlans7J;
