/*
 * Implements a value that holds one object at a time, of a type known only at run time, and acts
 * on it through that type's table of operations. Constructors place the first object. Later
 * changes either write to an object of the same type or replace it, by destroying the old object
 * and moving the new one into the storage. Work that can fail is finished in a separate object
 * first, so a failed change leaves the old value in place.
 */
#include "canvas_values/AnyRegularT.h"

namespace tolvo {
inline namespace version_1 {

namespace {
template <typename T>
using ops = detail::value_ops_t<T>;
}

any_regular_t::any_regular_t() noexcept { construct_local(empty_t()); }
any_regular_t::any_regular_t(double x) noexcept { construct_local(x); }
any_regular_t::any_regular_t(bool x) noexcept { construct_local(x); }
any_regular_t::any_regular_t(name_t x) noexcept { construct_local(x); }
any_regular_t::any_regular_t(string_t x) noexcept { construct_local(std::move(x)); }
// The string is built before the storage is touched. Building it is the step that may throw, so
// the overloads taking plain text are not noexcept while the string_t one is.
any_regular_t::any_regular_t(const char* x) { construct_local(string_t(x)); }
any_regular_t::any_regular_t(const std::string& x) { construct_local(string_t(x)); }
any_regular_t::any_regular_t(array_t x) noexcept { construct_local(std::move(x)); }
any_regular_t::any_regular_t(dictionary_t x) noexcept { construct_local(std::move(x)); }
any_regular_t::any_regular_t(empty_t x) noexcept { construct_local(x); }
any_regular_t::any_regular_t(null_t x) noexcept { construct_local(x); }
any_regular_t::any_regular_t(const date_t& x) { ops<date_t>::construct(*this, x); }
any_regular_t::any_regular_t(const class_t& x) { ops<class_t>::construct(*this, x); }

// Taking x by value means the copy is finished before the old object is destroyed, which also
// makes self-assignment work. The move runs through x's table because that table knows the
// incoming type.
any_regular_t& any_regular_t::operator=(any_regular_t x) noexcept {
    vtable_m->destruct(*this);
    x.vtable_m->move_clone(x, *this);
    return *this;
}

template <typename T>
any_regular_t& any_regular_t::assign_in_place(const T& x) {
    // With the same type, T's own assignment runs and the held object stays where it is. Otherwise
    // the new value is built first and swapped in, and the old one dies with fresh.
    if (is_type<T>()) {
        object<T>() = x;
        return *this;
    }
    any_regular_t fresh(x);
    swap(fresh);
    return *this;
}

any_regular_t& any_regular_t::assign(double x) { return assign_in_place(x); }
any_regular_t& any_regular_t::assign(bool x) { return assign_in_place(x); }
any_regular_t& any_regular_t::assign(name_t x) { return assign_in_place(x); }
any_regular_t& any_regular_t::assign(const date_t& x) { return assign_in_place(x); }
any_regular_t& any_regular_t::assign(const class_t& x) { return assign_in_place(x); }

any_regular_t& any_regular_t::assign(null_t x) {
    if (is_type<null_t>()) return *this;
    any_regular_t fresh(x);
    swap(fresh);
    return *this;
}

any_regular_t& any_regular_t::assign(const char* text) {
    if (is_type<string_t>()) {
        object<string_t>() = string_t(text);
        return *this;
    }
    any_regular_t fresh(text);
    swap(fresh);
    return *this;
}

// Containers arrive by value, so the old value can go first: nothing is left to fail.
template <typename T>
any_regular_t& any_regular_t::replace_with(T x) noexcept {
    // Between these two steps no live object is held, so construct_local must not throw. Since x
    // is already separate, assigning a value a copy of its own contents works.
    vtable_m->destruct(*this);
    construct_local(std::move(x));
    return *this;
}

any_regular_t& any_regular_t::assign(string_t x) noexcept { return replace_with(std::move(x)); }
any_regular_t& any_regular_t::assign(array_t x) noexcept { return replace_with(std::move(x)); }
any_regular_t& any_regular_t::assign(dictionary_t x) noexcept { return replace_with(std::move(x)); }
any_regular_t& any_regular_t::assign(empty_t x) noexcept {
    if (is_type<empty_t>()) return *this;
    return replace_with(x);
}

bool any_regular_t::cast(double& out) const noexcept {
    // The type must match exactly: a bool is not read as a number, and out keeps its old content
    // on false.
    if (!is_type<double>()) return false;
    out = storage_m.number;
    return true;
}

bool any_regular_t::cast(std::string& out) const {
    if (!is_type<string_t>()) return false;
    out = cast<string_t>().str();
    return true;
}

void any_regular_t::swap(any_regular_t& x) noexcept {
    if (this == &x) return;
    if (type_info() == x.type_info()) {
        vtable_m->exchange(*this, x);
        return;
    }
    // Each moved-from object is still destroyed before its storage is refilled, and each call uses
    // the table of the object it reads. The destructor of temporary clears up the last one.
    any_regular_t temporary(std::move(x));
    x.vtable_m->destruct(x);
    vtable_m->move_clone(*this, x);
    vtable_m->destruct(*this);
    temporary.vtable_m->move_clone(temporary, *this);
}

bool operator==(const any_regular_t& x, const any_regular_t& y) {
    // The types are compared first because equals reads both storages as one type, so 1.0 and true
    // differ without a look at their contents.
    return x.type_info() == y.type_info() && x.vtable_m->equals(x, y);
}

}  // namespace version_1
}  // namespace tolvo
