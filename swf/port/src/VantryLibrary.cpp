#include "vantryport/VantryLibrary.h"

#include "kivclient/KIV_T_MT.h"
#include "vantryport/ErrorInterfaces.h"

namespace vantry {
namespace {

constexpr const char* kErrorInterfaceNames[] = {
    "ROVVantryErrorStrategistInterface", "NewROVVantryErrorObserverInterface",
    "ROVVantryErrorObserverInterface",   "NewROVVantryErrorResolverInterface",
    "ROVVantryErrorResolverInterface",
};

// Constructed before the binding client's own terminators, so it withdraws
// the error interfaces after everything else at stop.
KIV_T_MT::KIVRegister errorInterfacesRegister(kErrorInterfaceNames);

bool registerAll(std::span<const OfferedInterface> interfaces) {
    for (const OfferedInterface& offered : interfaces)
        if (!KIV_T_MT::RegisterKIVInterface(offered.name, offered.rows.data(),
                                            static_cast<int>(offered.rows.size())))
            return false;
    return true;
}

}  // namespace

KIVInt32 StartVantry(KIVAcquireProc acquire) {
    if (!KIV_T_MT::StartKIVClient(acquire)) return 0;
    return registerAll(ErrorInterfaces()) ? 1 : 0;
}

void StopVantry() { KIV_T_MT::StopKIVClient(); }

}  // namespace vantry
