#include "canvas_image/ImageValue.h"

#include <boost/gil/algorithm.hpp>

#include <memory>
#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

namespace gil = boost::gil;

image_t*& held(any_regular_t& x) noexcept { return *static_cast<image_t**>(x.storage()); }
image_t* held(const any_regular_t& x) noexcept { return *static_cast<image_t* const*>(x.storage()); }

bool same_size(const image_t& x, const image_t& y) noexcept { return x.dimensions() == y.dimensions(); }

// The operations of an image value: unlike a plain pointer, the value owns
// its image and copies it.
struct image_value_ops {
    static void destruct(any_regular_t& x) noexcept { delete held(x); }
    static const type_info_t& type() noexcept { return type_info_of<image_t*>(); }
    static void construct(any_regular_t& target, image_t* image) noexcept {
        ::new (target.storage()) image_t*(image);
        target.set_vtable(&table);
    }
    static void clone(const any_regular_t& source, any_regular_t& target) {
        const image_t* image = held(source);
        construct(target, image ? new image_t(*image) : nullptr);
    }
    static void move_clone(any_regular_t& source, any_regular_t& target) noexcept {
        construct(target, std::exchange(held(source), nullptr));
    }
    // Pixels are copied in place when the sizes agree; otherwise the copy is
    // made first and swapped in, so a failure leaves the old image.
    static void assign(any_regular_t& x, const any_regular_t& y) {
        image_t* target = held(x);
        const image_t* source = held(y);
        if (target && source && same_size(*target, *source)) {
            gil::copy_pixels(gil::const_view(*source), gil::view(*target));
            return;
        }
        std::unique_ptr<image_t> copy(source ? new image_t(*source) : nullptr);
        delete std::exchange(held(x), copy.release());
    }
    static bool equals(const any_regular_t& x, const any_regular_t& y) {
        const image_t* a = held(x);
        const image_t* b = held(y);
        if (!a || !b) return a == b;
        return same_pixels(*a, *b);
    }
    static void exchange(any_regular_t& x, any_regular_t& y) noexcept { std::swap(held(x), held(y)); }

    static constexpr any_regular_t::vtable_t table{1,           &destruct, &type,   &clone,
                                                   &move_clone, &assign,   &equals, &exchange};
};

}  // namespace

bool same_pixels(const image_t& x, const image_t& y) {
    return same_size(x, y) && gil::equal_pixels(gil::const_view(x), gil::const_view(y));
}

any_regular_t image_value(image_t image) {
    auto copy = std::make_unique<image_t>(std::move(image));
    any_regular_t value;
    // The empty value owns nothing, so its storage is taken over as it is.
    image_value_ops::construct(value, copy.release());
    return value;
}

const image_t* image_of(const any_regular_t& value) noexcept {
    if (value.vtable() != &image_value_ops::table) return nullptr;
    return held(value);
}

}  // namespace version_1
}  // namespace tolvo
