/*
 * Wraps an object of any type with a display member in one value type: display on the handle makes
 * a virtual call, and the instance template supplies the override that hands the value to the held
 * object.
 */
#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/Poly.h"

namespace tolvo {
inline namespace version_1 {

struct poly_view_interface : poly_copyable_interface {
    virtual void display(const any_regular_t& value) = 0;
};

template <typename T>
struct poly_view_instance : poly_instance<T, poly_view_interface, poly_view_instance<T>> {
    using poly_instance<T, poly_view_interface, poly_view_instance<T>>::poly_instance;
    void display(const any_regular_t& value) override { this->target().display(value); }
};

struct view : poly_base<poly_view_interface, poly_view_instance> {
    using poly_base::poly_base;
    void display(const any_regular_t& value) { interface_ref().display(value); }
};

}  // namespace version_1
}  // namespace tolvo
