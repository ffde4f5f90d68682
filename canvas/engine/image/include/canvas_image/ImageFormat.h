/*
 * Lets differing picture formats be held and called through one copyable value type. A call on
 * image_format_t goes to the interface, whose virtual method is overridden by the instance
 * template, which passes it on to the held object. A format therefore needs no base class, only
 * detect, read and write members that accept these arguments.
 */
#pragma once

#include "canvas_image/ImageValue.h"
#include "canvas_values/Poly.h"

#include <streambuf>

namespace tolvo {
inline namespace version_1 {

struct poly_image_format_interface : poly_copyable_interface {
    virtual bool detect(std::streambuf& source) = 0;
    virtual void read(image_t& image, std::streambuf& source, const dictionary_t& parameters) = 0;
    virtual void write(const image_t& image, std::streambuf& target, const dictionary_t& parameters) = 0;
};

// Instantiated for each held type, so a format lacking one of the three members fails at compile
// time.
template <typename T>
struct poly_image_format_instance
    : poly_instance<T, poly_image_format_interface, poly_image_format_instance<T>> {
    using poly_instance<T, poly_image_format_interface, poly_image_format_instance<T>>::poly_instance;
    bool detect(std::streambuf& source) override { return this->target().detect(source); }
    void read(image_t& image, std::streambuf& source, const dictionary_t& parameters) override {
        this->target().read(image, source, parameters);
    }
    void write(const image_t& image, std::streambuf& target, const dictionary_t& parameters) override {
        this->target().write(image, target, parameters);
    }
};

// A file format of pictures: whether data looks like it, and reading and
// writing it.
struct image_format_t : poly_base<poly_image_format_interface, poly_image_format_instance> {
    using poly_base::poly_base;
    // Not const, like the interface beneath it, so a format may change its own state while
    // detecting.
    bool detect(std::streambuf& source) { return interface_ref().detect(source); }
    void read(image_t& image, std::streambuf& source, const dictionary_t& parameters) {
        interface_ref().read(image, source, parameters);
    }
    void write(const image_t& image, std::streambuf& target, const dictionary_t& parameters) {
        interface_ref().write(image, target, parameters);
    }
};

}  // namespace version_1
}  // namespace tolvo
