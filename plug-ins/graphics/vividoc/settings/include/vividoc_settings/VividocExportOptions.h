#pragma once

#include "vividoc_settings/ExportSettings.h"

// The options of one export, copied by value into each context factory; the
// defaults hold before the preferences are applied.
struct VividocExportOptions {
    bool spreads = false;
    bool rasterizePages = false;
    // The capture view is given the raster resolution.
    bool markResolution = true;
    double rasterResolution = 72.0;
    double resamplingThreshold = 72.0;
    std::int32_t resamplingType = 3;
    std::int32_t flattenTransparency = 1;  // YRF only
    UID flattenerStyle = kInvalidUID;
    // Chooses the flattening port kind 5 rather than 4.
    bool flattenerOption = true;
    bool interactive = false;  // SWF only: buttons or hyperlinks
    bool includeButtons = false;
    bool includeHyperlinks = false;
    // Debugging: the button states' ports traced, with details and image
    // dumps, and their rasters written, as assets of the export.
    bool tracePorts = false;
    bool traceDetails = false;
    bool traceImages = false;
    bool traceRasters = false;
    FitSettings fit;
    std::int32_t textExportPolicy = 0;
};
