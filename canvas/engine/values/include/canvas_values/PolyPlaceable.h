#pragma once

#include "canvas_values/Forward.h"
#include "canvas_values/Poly.h"

namespace tolvo {
inline namespace version_1 {

struct poly_placeable_interface : poly_copyable_interface {
    virtual void measure(extents_t& result) = 0;
    virtual void place(const place_data_t& place_data) = 0;
};

// A placeable may also measure its vertical extents once its width is known.
struct poly_placeable_twopass_interface : poly_placeable_interface {
    virtual void measure_vertical(extents_t& calculated_horizontal,
                                  const place_data_t& placed_horizontal) = 0;
};

template <typename T>
struct poly_placeable_instance : poly_instance<T, poly_placeable_interface, poly_placeable_instance<T>> {
    using poly_instance<T, poly_placeable_interface, poly_placeable_instance<T>>::poly_instance;
    void measure(extents_t& result) override { this->target().measure(result); }
    void place(const place_data_t& place_data) override { this->target().place(place_data); }
};

struct placeable : poly_base<poly_placeable_interface, poly_placeable_instance> {
    using poly_base::poly_base;
    void measure(extents_t& result) { interface_ref().measure(result); }
    void place(const place_data_t& place_data) { interface_ref().place(place_data); }
    // The two-pass interface when the held instance implements it, else null.
    poly_placeable_twopass_interface* twopass() noexcept {
        return dynamic_cast<poly_placeable_twopass_interface*>(&interface_ref());
    }
};

// Converts integer placed lengths to the float pair a placeable keeps.
inline std::pair<float, float> to_float_size(int horizontal, int vertical) noexcept {
    return {static_cast<float>(horizontal), static_cast<float>(vertical)};
}
// True when either component changed, so a placeable resizes only then.
inline bool size_changed(const std::pair<float, float>& x, const std::pair<float, float>& y) noexcept {
    return x.first != y.first || x.second != y.second;
}

}  // namespace version_1
}  // namespace tolvo
