#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace tolvo::tamsel_canvas {

// The host compares the pointer value `get_error` returns with the error codes; it
// never points at anything.
struct Opaque_TAMSELError;

// The two ways the canvas makes its exception (CanvasErrors.h).
[[noreturn]] void throw_canvas_error(int code);
[[noreturn]] void throw_canvas_win32_error(unsigned long error);

namespace version_0 {

// The exception the canvas's exported interface throws. Each object owns its record
// of code and hresult; copies own copies.
class exception_t : public std::runtime_error {
public:
    struct implementation_t {
        std::int32_t code = 0;
        std::int32_t hresult = 0;  // 0 unless the error came from Win32
    };

    exception_t(const exception_t& other);
    exception_t& operator=(const exception_t& other);
    ~exception_t() override;

    Opaque_TAMSELError* get_error() const;
    std::int32_t code() const { return implementation_->code; }
    std::int32_t hresult() const { return implementation_->hresult; }

private:
    exception_t(implementation_t* implementation, const std::string& text);

    friend void tamsel_canvas::throw_canvas_error(int code);
    friend void tamsel_canvas::throw_canvas_win32_error(unsigned long error);

    std::unique_ptr<implementation_t> implementation_;
};

}  // namespace version_0

using version_0::exception_t;

}  // namespace tolvo::tamsel_canvas
