#pragma once

#include "canvas_binding/ExceptionT.h"

namespace tolvo::tamsel_canvas {

// Codes of `exception_t`; other codes are error numbers of the player library.
enum class CanvasError : int {
    ModelFailed = 1,         // a data model could not be made, parse errors aside
    PreconditionFailed = 3,  // a requirement of the interface does not hold
    ThemedDrawingFailed = 4,
    TestException = 20,
    AdamParseFailed = 101,
    ThemeParseFailed = 102,  // theme colour values that do not read as a whole
    Win32Failed = 1001,  // the hresult holds the Win32 code
};

// Throws PreconditionFailed when `condition` is false.
void canvas_require(bool condition);

// Throws `exception_t` with the code and the text "tamsel-canvas error:" followed by
// the code as eight upper-case hexadecimal digits, as a stream writes a pointer.
[[noreturn]] void throw_canvas_error(int code);
[[noreturn]] inline void throw_canvas_error(CanvasError code) { throw_canvas_error(static_cast<int>(code)); }

// Throws Win32Failed with the Win32 error as an HRESULT and in the text, in decimal.
[[noreturn]] void throw_canvas_win32_error(unsigned long error);

}  // namespace tolvo::tamsel_canvas
