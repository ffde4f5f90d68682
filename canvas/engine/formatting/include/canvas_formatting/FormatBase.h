#pragma once

#include "canvas_values/NameT.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// One open formatting level.
class format_element_base {
public:
    format_element_base() = default;
    explicit format_element_base(name_t tag) : tag_m(tag) {}
    virtual ~format_element_base() = default;
    virtual std::unique_ptr<format_element_base> clone() const {
        return std::make_unique<format_element_base>(*this);
    }

    // A plain element reads as "ERROR": no format tags it.
    name_t tag() const noexcept;

private:
    name_t tag_m;
};

// A stream format: a nesting indent and a stack of open elements, newest on top.
// Each begin operation pushes and then reports the push; each end operation
// reports the pop and then removes the top.
class format_base {
public:
    format_base() = default;
    format_base(const format_base& x);
    format_base& operator=(const format_base&) = delete;
    virtual ~format_base() = default;
    virtual std::unique_ptr<format_base> clone() const = 0;

    virtual void begin_format(std::ostream& os);
    virtual void end_format(std::ostream& os);
    virtual void begin_bag(std::ostream& os, const std::string& description);
    virtual void end_bag(std::ostream& os);
    virtual void begin_sequence(std::ostream& os);
    virtual void end_sequence(std::ostream& os);
    virtual void begin_alternate(std::ostream& os);
    virtual void end_alternate(std::ostream& os);
    virtual void begin_atom(std::ostream& os, const std::type_info& type);
    virtual void end_atom(std::ostream& os);

    virtual std::size_t indent() const noexcept { return indent_m; }
    virtual std::size_t depth() const noexcept { return stack_m.size(); }

protected:
    virtual void stack_event(std::ostream& os, bool is_push) = 0;

    void push(std::ostream& os, std::unique_ptr<format_element_base> element);
    void pop(std::ostream& os);

    // The element n levels below the top; std::range_error when the stack is shallower.
    format_element_base& stack_n(std::size_t n);
    // The tag n levels below the top, empty when the stack is shallower.
    name_t tag_n(std::size_t n) const noexcept;

    void up() noexcept { ++indent_m; }
    void down() noexcept {
        if (indent_m) --indent_m;
    }

private:
    std::size_t indent_m = 0;
    std::vector<std::unique_ptr<format_element_base>> stack_m;  // back is the top
};

}  // namespace version_1
}  // namespace tolvo
