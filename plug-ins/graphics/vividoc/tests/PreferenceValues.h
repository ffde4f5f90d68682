#pragma once

#include "lintel/InterfacePtr.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <vector>

namespace vividoc_testing {

// Every value of a set in the order its data is transferred (25 for SWF, 15
// for YRF): booleans as 0 or 1, the flattener style as its UID.
std::vector<double> valuesOf(const ISWFExportPreferences& preferences);
std::vector<double> valuesOf(const IYRFExportPreferences& preferences);
// Stores such a list through the setters.
void setValues(ISWFExportPreferences& preferences, const std::vector<double>& values);
void setValues(IYRFExportPreferences& preferences, const std::vector<double>& values);

template <class I>
std::vector<double> valuesOf(const InterfacePtr<I>& preferences) {
    return valuesOf(*preferences.get());
}
template <class I>
void setValues(const InterfacePtr<I>& preferences, const std::vector<double>& values) {
    setValues(*preferences.get(), values);
}

// The new sets' values, and values that differ from them everywhere.
extern const std::vector<double> kSWFDefaults;
extern const std::vector<double> kSWFChanged;
extern const std::vector<double> kYRFDefaults;
extern const std::vector<double> kYRFChanged;

}  // namespace vividoc_testing
