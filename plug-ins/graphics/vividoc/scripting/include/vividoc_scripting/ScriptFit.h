#pragma once

#include "vividoc_settings/ExportSettings.h"

#include <optional>

namespace vividoc {

// The size of the largest page to be exported, in points.
struct PageSize {
    double width;
    double height;
};

// The fit a script's write makes of the session's fit: the written value, the
// method it stands for, and (with a front document's page size) the movie
// size and scale that keep the page's proportions. None when the value or the
// size it gives is out of bounds (10 to 2880 pixels, 1 to 1000 percent).
FitSettings fitToOption(std::int32_t option, const FitSettings& session, const std::optional<PageSize>& page);
std::optional<FitSettings> fitToScale(double percent, const FitSettings& session,
                                      const std::optional<PageSize>& page);
std::optional<FitSettings> fitToSize(std::int32_t width, std::int32_t height, const FitSettings& session,
                                     const std::optional<PageSize>& page);

}  // namespace vividoc
