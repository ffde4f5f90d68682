#pragma once

#include "lintel/IExportPageRange.h"
#include "vividoc_scripting/ScriptFit.h"

#include <optional>

namespace vividoc {

// The largest width and height over the pages the range takes of the front
// document (every page when it names none), measured on their spreads with
// reader spreads. None without a front document, and for a size without
// width or height: a fit divides by it.
std::optional<PageSize> frontPageSize(const IExportPageRange* range, bool readerSpreads);

}  // namespace vividoc
