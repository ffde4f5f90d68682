// A strategist made and driven through the offered strategist interface, as
// the port holds one.
#pragma once

#include "kivhandles/ObjectModel.h"

namespace vantry {

class CROVVantryErrorStrategist {
public:
    // A new strategist without resolver; a missing interface raises "Missing
    // Interface", a strategist that cannot be made "invalid container".
    CROVVantryErrorStrategist();

    KIVContainer get() const { return container_.get(); }
    bool AddWarningConditions(const KIV_T_MT::CRAZOzedo& names) const;
    bool AddErrorConditions(const KIV_T_MT::CRAZOzedo& names) const;
    KIV_T_MT::CRAZOzedo GetWarningConditions() const;
    KIV_T_MT::CRAZOzedo GetErrorConditions() const;
    bool AttachObserver(KIVContainer observer) const;
    bool RemoveObserver(KIVContainer observer) const;
    bool Error(KIVContainer message, bool mayContinue, KIVContainer data) const;

private:
    KIV_T_MT::KIVContainerRef container_;
};

}  // namespace vantry
