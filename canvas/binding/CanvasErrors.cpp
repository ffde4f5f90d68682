/*
 * Turns failed conditions, canvas codes and Win32 errors into exception_t, with the number in the
 * text.
 */
#include "canvas_binding/CanvasErrors.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace tolvo::tamsel_canvas {

void canvas_require(bool condition) {
    if (!condition) throw_canvas_error(CanvasError::PreconditionFailed);
}

void throw_canvas_error(int code) {
    // Eight digits and the terminator.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(code));
    throw exception_t(new exception_t::implementation_t{code, 0},
                      std::string("tamsel-canvas error:") + digits);
}

void throw_canvas_win32_error(unsigned long error) {
    // Only the low 16 bits are kept: 5 gives 0x80070005, 0x12345 gives 0x80072345, and 0 stays 0.
    const auto hresult = static_cast<std::int32_t>(error > 0 ? (error & 0xFFFF) | 0x80070000 : error);
    throw exception_t(new exception_t::implementation_t{static_cast<int>(CanvasError::Win32Failed), hresult},
                      "tamsel-canvas win32-error:" + std::to_string(error));
}

}  // namespace tolvo::tamsel_canvas
