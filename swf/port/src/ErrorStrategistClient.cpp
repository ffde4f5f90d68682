#include "vantryport/ErrorStrategistClient.h"

#include "vantryport/ErrorCallbacks.h"

namespace vantry {
namespace {

using kivclient::ROVVantryErrorStrategistRows;

template <typename Procedure>
Procedure row(ROVVantryErrorStrategistRows::Slot slot) {
    auto* table = KIV_T_MT::hostTable<ROVVantryErrorStrategistRows>.get();
    if (table == nullptr) KIV_T_MT::ThrowMissingInterface();
    return table->template proc<Procedure>(slot);
}

}  // namespace

CROVVantryErrorStrategist::CROVVantryErrorStrategist()
    : container_(KIV_T_MT::KIVContainerRef::adopt(row<ROVVantryErrorStrategistNewProc>(
          ROVVantryErrorStrategistRows::NewROVVantryErrorStrategist)(nullptr))) {
    if (!container_) KIV_T_MT::ThrowInvalidContainer();
}

bool CROVVantryErrorStrategist::AddWarningConditions(const KIV_T_MT::CRAZOzedo& names) const {
    return row<ROVVantryErrorStrategistConditionsProc>(ROVVantryErrorStrategistRows::AddWarningConditions)(
        get(), names.get());
}

bool CROVVantryErrorStrategist::AddErrorConditions(const KIV_T_MT::CRAZOzedo& names) const {
    return row<ROVVantryErrorStrategistConditionsProc>(ROVVantryErrorStrategistRows::AddErrorConditions)(
        get(), names.get());
}

KIV_T_MT::CRAZOzedo CROVVantryErrorStrategist::GetWarningConditions() const {
    return KIV_T_MT::CRAZOzedo(row<ROVVantryErrorStrategistGetConditionsProc>(
        ROVVantryErrorStrategistRows::GetWarningConditions)(get()));
}

KIV_T_MT::CRAZOzedo CROVVantryErrorStrategist::GetErrorConditions() const {
    return KIV_T_MT::CRAZOzedo(row<ROVVantryErrorStrategistGetConditionsProc>(
        ROVVantryErrorStrategistRows::GetErrorConditions)(get()));
}

bool CROVVantryErrorStrategist::AttachObserver(KIVContainer observer) const {
    return row<ROVVantryErrorStrategistObserverProc>(ROVVantryErrorStrategistRows::AttachObserver)(get(),
                                                                                                   observer);
}

bool CROVVantryErrorStrategist::RemoveObserver(KIVContainer observer) const {
    return row<ROVVantryErrorStrategistObserverProc>(ROVVantryErrorStrategistRows::RemoveObserver)(get(),
                                                                                                   observer);
}

bool CROVVantryErrorStrategist::Error(KIVContainer message, bool mayContinue, KIVContainer data) const {
    return row<ROVVantryErrorStrategistErrorProc>(ROVVantryErrorStrategistRows::Error)(get(), message,
                                                                                       mayContinue, data);
}

}  // namespace vantry
