#pragma once

// What the export-options dialogs offer to those who open and drive them.
#include "lintel/ids.h"
#include "trellis/IControlView.h"

#include <cstdint>

namespace exportui {

inline constexpr PluginID kExportUIPlugin{0x20C01};
// View resources (type 501): the SWF options and the YRF options.
inline constexpr std::uint32_t kSWFOptionsView = 1000;
inline constexpr std::uint32_t kYRFOptionsView = 2000;
// The page-range text: empty for all pages, else the pages it names.
inline constexpr WidgetID kPageRangeWidget = 0x20C20;

}  // namespace exportui
