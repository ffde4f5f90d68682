/*
 * Lets a value of any type with monitor and enable members be held as one controller: a call on
 * the handle goes through interface_ref() to a virtual function, and the instance template made
 * for the held type passes it on to target().
 */
#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/Poly.h"

#include <functional>

namespace tolvo {
inline namespace version_1 {

// What a controller calls when the user changes its value.
using setter_type = std::function<void(const any_regular_t&)>;

struct poly_controller_interface : poly_copyable_interface {
    virtual void monitor(const setter_type& setter) = 0;
    virtual void enable(bool enabled) = 0;
};

template <typename T>
struct poly_controller_instance : poly_instance<T, poly_controller_interface, poly_controller_instance<T>> {
    using poly_instance<T, poly_controller_interface, poly_controller_instance<T>>::poly_instance;
    // Both overrides are virtual, so a held type needs both members to compile, even if one is
    // never called.
    void monitor(const setter_type& setter) override { this->target().monitor(setter); }
    void enable(bool enabled) override { this->target().enable(enabled); }
};

struct controller : poly_base<poly_controller_interface, poly_controller_instance> {
    using poly_base::poly_base;
    void monitor(const setter_type& setter) { interface_ref().monitor(setter); }
    void enable(bool enabled) { interface_ref().enable(enabled); }
};

}  // namespace version_1
}  // namespace tolvo
