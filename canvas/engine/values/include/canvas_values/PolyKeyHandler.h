/*
 * Holds an object of any type with handle_key and handler_identity members behind one value type,
 * and passes both calls through a virtual interface to that object; the answer of handle_key comes
 * back to the caller unchanged.
 */
#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/Poly.h"

namespace tolvo {
inline namespace version_1 {

using key_type = int;
using modifiers_t = unsigned;

struct poly_key_handler_interface : poly_copyable_interface {
    virtual bool handle_key(key_type key, bool pressed, modifiers_t modifiers) = 0;
    virtual any_regular_t handler_identity() const = 0;
};

template <typename T>
struct poly_key_handler_instance
    : poly_instance<T, poly_key_handler_interface, poly_key_handler_instance<T>> {
    using poly_instance<T, poly_key_handler_interface, poly_key_handler_instance<T>>::poly_instance;
    bool handle_key(key_type key, bool pressed, modifiers_t modifiers) override {
        return this->target().handle_key(key, pressed, modifiers);
    }
    any_regular_t handler_identity() const override {
        // Calling target() through a non-const pointer lets the held type declare handler_identity
        // without const, although callers reach it through a const handle.
        return const_cast<poly_key_handler_instance*>(this)->target().handler_identity();
    }
};

struct key_handler : poly_base<poly_key_handler_interface, poly_key_handler_instance> {
    using poly_base::poly_base;
    bool handle_key(key_type key, bool pressed, modifiers_t modifiers) {
        return interface_ref().handle_key(key, pressed, modifiers);
    }
    any_regular_t handler_identity() const { return interface_ref().handler_identity(); }
};

}  // namespace version_1
}  // namespace tolvo
