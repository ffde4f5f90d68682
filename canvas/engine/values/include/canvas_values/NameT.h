#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace tolvo {
inline namespace version_1 {

// An interned UTF-8 name: one pointer to text owned by the process-wide name
// pool (or to a static literal, for the engine's fixed vocabulary). Interned
// names compare by pointer; constants fall back to comparing text.
class name_t {
public:
    name_t() noexcept;
    explicit name_t(const char* text);

    const char* c_str() const noexcept { return text_m; }
    bool empty() const noexcept { return *text_m == '\0'; }
    explicit operator bool() const noexcept { return !empty(); }

    friend bool operator==(const name_t& x, const name_t& y) noexcept;
    friend bool operator!=(const name_t& x, const name_t& y) noexcept { return !(x == y); }
    friend bool operator<(const name_t& x, const name_t& y) noexcept;
    friend bool operator>(const name_t& x, const name_t& y) noexcept { return y < x; }

    // A name over static text that is not interned; used by aggregate_name_t.
    static name_t from_static(const char* text) noexcept;

private:
    struct no_intern_t {};
    name_t(const char* text, no_intern_t) noexcept : text_m(text) {}

    const char* text_m;
};

static_assert(sizeof(name_t) == sizeof(void*));

// Byte order in which every byte counts as a signed 8-bit value.
int compare_signed_text(const char* x, const char* y) noexcept;

// h = 5 h + b over the signed bytes, in unsigned 32-bit arithmetic.
std::uint32_t hash_name_text(const char* text) noexcept;
inline std::uint32_t hash_value(const name_t& n) noexcept { return hash_name_text(n.c_str()); }

std::ostream& operator<<(std::ostream& out, const name_t& n);

}  // namespace version_1
}  // namespace tolvo

template <>
struct std::hash<tolvo::name_t> {
    std::size_t operator()(const tolvo::name_t& n) const noexcept { return tolvo::hash_value(n); }
};
