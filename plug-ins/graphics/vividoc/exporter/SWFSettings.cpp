/*
 * Translates the SWF preferences into export options and movie settings. The curve quality is
 * converted while reading, but the raster compression is stored as the preference has it and
 * converted when the factory sets up the movie.
 */
#include "SWFSettings.h"

namespace vividoc {

// Just these four qualities are matched, a higher one giving a smaller tolerance; a value between
// them, such as 5, gets 15 and is not interpolated.
double CurveToleranceFor(std::int32_t curveQuality) {
    switch (curveQuality) {
    case 1:
        return 50.0;
    case 3:
        return 25.0;
    case 7:
        return 5.0;
    case 10:
        return 0.5;
    default:
        return 15.0;
    }
}

// The two numberings differ, so a preference must not reach the movie unconverted: 2 becomes 0,
// and 0 becomes 1.
std::optional<std::int32_t> MovieRasterCompression(std::int32_t preference) {
    switch (preference) {
    case 0:
        return 1;  // JPEG
    case 1:
        return 2;  // lossless
    case 2:
        return 0;  // automatic
    default:
        return std::nullopt;
    }
}

void ReadSWFPreferences(const ISWFExportPreferences& preferences, VividocExportOptions& options,
                        SWFSettings& settings) {
    options = VividocExportOptions{};
    options.spreads = preferences.GetReaderSpreads() != kFalse;
    options.rasterizePages = preferences.GetRasterizePages() != kFalse;
    options.rasterResolution = preferences.GetRasterResolution();
    options.resamplingThreshold = preferences.GetResamplingThreshold();
    options.resamplingType = preferences.GetResamplingType();
    options.flattenerStyle = preferences.GetFlattenerStyle();
    options.fit = preferences.GetFitSettings();
    options.textExportPolicy = preferences.GetTextExportPolicy();
    settings.includeButtons = preferences.GetIncludeButtons() != kFalse;
    settings.includeHyperlinks = preferences.GetIncludeHyperlinks() != kFalse;
    settings.rasterCompression = preferences.GetRasterCompression();
    settings.useNetworkAccess = preferences.GetUseNetworkAccess() != kFalse;
    settings.curveTolerance = CurveToleranceFor(preferences.GetCurveQuality());
    options.includeButtons = settings.includeButtons;
    options.includeHyperlinks = settings.includeHyperlinks;
    // This has to stay the same test as the factory's interactive(), which reads the settings and
    // not the options.
    options.interactive = settings.includeButtons || settings.includeHyperlinks;
}

}  // namespace vividoc
