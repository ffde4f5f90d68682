// What every handle needs, and with it the colour-conversion keys: a module
// that links any handle holds the keys from start to stop too.
#include "kivhandles/ClientHandles.h"

#include "kivhandles/ColorConversionKeys.h"

namespace KIV_T_MT {

[[noreturn]] void ThrowInvalidContainer() { ThrowKIVErrorMessage("invalid container"); }

ROVColorConversionKeys ROV_CCO_keys;

}  // namespace KIV_T_MT
