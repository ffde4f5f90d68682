/*
 * Copies the export's stored choices over a manager setup that already holds defaults, and leaves
 * its pages, sizes and callbacks alone.
 */
#include "vividoc_interactivity/InteractivityPreferences.h"

#include "vividoc_settings/ISWFExportPreferences.h"

namespace vividoc {

void ReadInteractivityPreferences(const ISWFExportPreferences* preferences, InteractivityManagerSetup& setup) {
    if (preferences == nullptr) return;
    const PageCurlSettings curl = preferences->GetPageCurlSettings();
    // The initialiser goes by the field order of BookSettings: enabled, slopeAtRest, tease,
    // grabPercent.
    setup.book = {static_cast<std::int16_t>(curl.curlEnabled), static_cast<std::int16_t>(curl.slopeAtRest),
                  static_cast<std::int16_t>(curl.tease), curl.grabPercent};
    setup.oneFramePerSpread = preferences->GetReaderSpreads() != 0;
    setup.includeTransitions = preferences->GetIncludePageTransitions() != 0;
}

}  // namespace vividoc
