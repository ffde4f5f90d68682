// The page as a SWF movie, made across the real library boundary: Vantry.dll
// loaded and started on the host's callback, and everything else reached
// through the interfaces it registers.
#pragma once

#include "hostdoc/Document.h"

#include <string>

namespace replay {

// 0 when the page was drawn and the movie written, 1 when the page left an error or the movie
// could not be written (no file is left then), 2 when the library cannot be used.
int replaySwf(const hostdoc::Document& document, int page, const std::wstring& out, const std::wstring& vantry,
              bool compress);

}  // namespace replay
