#pragma once

#include "marvosa/host/ImportRecord.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mvhost {

// An element's capture as bytes and back, for the spool of one process: widths and byte
// order are this machine's own. A stream's bytes are kept only where the capture holds them.
void encodeCapture(const ElementCapture& capture, std::string& out);
// The number of bytes encodeCapture writes for the capture.
std::size_t encodedSize(const ElementCapture& capture);
// Throws std::runtime_error for bytes that end before the capture does.
ElementCapture decodeCapture(std::string_view bytes);

}  // namespace mvhost
