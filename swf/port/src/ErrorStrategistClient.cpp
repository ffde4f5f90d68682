/*
 * Gives client code an error strategist through the host's procedure table rather than through the
 * implementing class. The constructor asks the table for a new object and keeps its container.
 * Every later call fetches its procedure with row and passes that container first, so the wrapper
 * itself holds no state besides the container.
 */
#include "vantryport/ErrorStrategistClient.h"

#include "kiv/kiv_vantry.h"

namespace vantry {
namespace {

using kivclient::ROVVantryErrorStrategistRows;

// The table is looked up at each call, and a missing one throws here, so callers can use the
// result without testing the table.
template <ROVVantryErrorStrategistRows::Slot Slot>
kiv::ProcAt<ROVVantryErrorStrategistRows, Slot> row() {
    auto* table = KIV_T_MT::hostTable<ROVVantryErrorStrategistRows>.get();
    if (table == nullptr) KIV_T_MT::ThrowMissingInterface();
    return table->template proc<Slot>();
}

}  // namespace

// The new container arrives with a reference, which adopt takes over without adding another. A
// null answer throws, so a strategist that finished construction has a container.
CROVVantryErrorStrategist::CROVVantryErrorStrategist()
    : container_(KIV_T_MT::KIVContainerRef::adopt(
          row<ROVVantryErrorStrategistRows::NewROVVantryErrorStrategist>()(nullptr))) {
    if (!container_) KIV_T_MT::ThrowInvalidContainer();
}

bool CROVVantryErrorStrategist::AddWarningConditions(const KIV_T_MT::CRAZOzedo& names) const {
    return row<ROVVantryErrorStrategistRows::AddWarningConditions>()(get(), names.get());
}

bool CROVVantryErrorStrategist::AddErrorConditions(const KIV_T_MT::CRAZOzedo& names) const {
    return row<ROVVantryErrorStrategistRows::AddErrorConditions>()(get(), names.get());
}

KIV_T_MT::CRAZOzedo CROVVantryErrorStrategist::GetWarningConditions() const {
    return KIV_T_MT::CRAZOzedo(row<ROVVantryErrorStrategistRows::GetWarningConditions>()(get()));
}

KIV_T_MT::CRAZOzedo CROVVantryErrorStrategist::GetErrorConditions() const {
    return KIV_T_MT::CRAZOzedo(row<ROVVantryErrorStrategistRows::GetErrorConditions>()(get()));
}

bool CROVVantryErrorStrategist::AttachObserver(KIVContainer observer) const {
    return row<ROVVantryErrorStrategistRows::AttachObserver>()(get(), observer);
}

bool CROVVantryErrorStrategist::RemoveObserver(KIVContainer observer) const {
    return row<ROVVantryErrorStrategistRows::RemoveObserver>()(get(), observer);
}

bool CROVVantryErrorStrategist::Error(KIVContainer message, bool mayContinue, KIVContainer data) const {
    return row<ROVVantryErrorStrategistRows::Error>()(get(), message, mayContinue, data);
}

}  // namespace vantry
