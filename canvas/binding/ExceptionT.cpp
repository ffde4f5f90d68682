/*
 * An exception that carries an error code in its own allocated part, which copies duplicate
 * instead of sharing.
 */
#include "canvas_binding/ExceptionT.h"

#include <cstdint>

namespace tolvo::tamsel_canvas::version_0 {

// Takes ownership of the implementation, which must not be null because copying and get_error
// dereference it.
exception_t::exception_t(implementation_t* implementation, const std::string& text)
    : std::runtime_error(text), implementation_(implementation) {}

exception_t::exception_t(const exception_t& other)
    : std::runtime_error(other),
      implementation_(std::make_unique<implementation_t>(*other.implementation_)) {}

exception_t& exception_t::operator=(const exception_t& other) {
    std::runtime_error::operator=(other);
    *implementation_ = *other.implementation_;
    return *this;
}

exception_t::~exception_t() = default;

// The result is the code itself dressed as a pointer, so it must not be dereferenced.
Opaque_TAMSELError* exception_t::get_error() const {
    return reinterpret_cast<Opaque_TAMSELError*>(static_cast<std::intptr_t>(implementation_->code));
}

}  // namespace tolvo::tamsel_canvas::version_0
