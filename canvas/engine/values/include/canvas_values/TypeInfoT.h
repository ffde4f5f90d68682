#pragma once

#include "canvas_values/Forward.h"

#include <string>
#include <typeinfo>

namespace tolvo {
inline namespace version_1 {

// A static description of a value type: either the platform's type info (for
// types without a registered name) or a registered name with the records of
// the type's template parameters.
struct type_info_t {
    const std::type_info* type_info;
    const char* name;
    const type_info_t* const* parameters;  // null-terminated; may be null for none
};

bool operator==(const type_info_t& x, const type_info_t& y) noexcept;
inline bool operator!=(const type_info_t& x, const type_info_t& y) noexcept { return !(x == y); }
bool operator<(const type_info_t& x, const type_info_t& y) noexcept;

// The name shown in bad_cast messages: the type's platform name, or the
// registered name with "<" parameters ">" joined by ",".
std::string readable_name(const type_info_t& t);

namespace detail {
inline constexpr const type_info_t* no_type_parameters[] = {nullptr};

template <typename T>
struct type_record {
    static constexpr type_info_t value{&typeid(T), nullptr, no_type_parameters};
};

// A pointer to an object of the toolkit: "pointer" with one record that carries
// only the pointer type's type info.
template <typename T>
struct type_record<T*> {
    static constexpr type_info_t pointee{&typeid(T*), nullptr, no_type_parameters};
    static constexpr const type_info_t* parameters[] = {&pointee, nullptr};
    static constexpr type_info_t value{nullptr, "pointer", parameters};
};
}  // namespace detail

template <typename T>
const type_info_t& type_info_of() noexcept {
    return detail::type_record<T>::value;
}

// The registered records of the engine's value kinds.
template <>
const type_info_t& type_info_of<empty_t>() noexcept;
template <>
const type_info_t& type_info_of<double>() noexcept;
template <>
const type_info_t& type_info_of<bool>() noexcept;
template <>
const type_info_t& type_info_of<string_t>() noexcept;
template <>
const type_info_t& type_info_of<name_t>() noexcept;
template <>
const type_info_t& type_info_of<array_t>() noexcept;
template <>
const type_info_t& type_info_of<dictionary_t>() noexcept;
template <>
const type_info_t& type_info_of<any_regular_t>() noexcept;
template <>
const type_info_t& type_info_of<null_t>() noexcept;
template <>
const type_info_t& type_info_of<date_t>() noexcept;
template <>
const type_info_t& type_info_of<class_t>() noexcept;

}  // namespace version_1
}  // namespace tolvo
