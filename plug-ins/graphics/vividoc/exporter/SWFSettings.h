// The SWF export's settings taken from its preferences: what goes into the
// export options, and what only the movie gets.
#pragma once

#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/VividocExportOptions.h"

#include <cstdint>
#include <optional>

namespace vividoc {

struct SWFSettings {
    bool includeButtons = false;
    bool includeHyperlinks = false;
    std::int32_t rasterCompression = 2;
    bool useNetworkAccess = false;
    double curveTolerance = 15.0;
};

// The movie's cubic-curve tolerance for a curve quality of the preferences.
double CurveToleranceFor(std::int32_t curveQuality);
// The movie's raster-compression value for the preference's; none leaves the
// movie's own setting.
std::optional<std::int32_t> MovieRasterCompression(std::int32_t preference);

// The options (from their defaults) and the SWF settings of the preferences.
void ReadSWFPreferences(const ISWFExportPreferences& preferences, VividocExportOptions& options,
                        SWFSettings& settings);

}  // namespace vividoc
