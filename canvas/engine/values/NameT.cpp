/*
 * Gives names their identity, order and hash. The public text constructor interns non-empty texts,
 * so equal ones share a pointer, while from_static bypasses the pool; comparisons therefore try
 * the pointers first and fall back to the characters.
 */
#include "canvas_values/NameT.h"

#include "NamePool.h"

#include <cstring>
#include <ostream>

namespace tolvo {
inline namespace version_1 {

namespace {
const char shared_empty_text[] = "";
}

name_t::name_t() noexcept : text_m(shared_empty_text) {}

name_t::name_t(const char* text)
    : text_m(text && *text ? name_pool_t::instance().intern(text) : shared_empty_text) {}

// The text is not copied into the pool, so it must outlive the name and its copies.
name_t name_t::from_static(const char* text) noexcept {
    return name_t(text ? text : shared_empty_text, no_intern_t{});
}

bool operator==(const name_t& x, const name_t& y) noexcept {
    return x.text_m == y.text_m || std::strcmp(x.text_m, y.text_m) == 0;
}

bool operator<(const name_t& x, const name_t& y) noexcept {
    return x.text_m != y.text_m && compare_signed_text(x.text_m, y.text_m) < 0;
}

int compare_signed_text(const char* x, const char* y) noexcept {
    for (;; ++x, ++y) {
        const auto a = static_cast<signed char>(*x);
        const auto b = static_cast<signed char>(*y);
        if (a == b) {
            if (a == 0) return 0;
            continue;
        }
        // A text that ends first sorts before the longer one, whatever the sign of the next byte.
        if (a == 0) return -1;
        if (b == 0) return 1;
        return a < b ? -1 : 1;
    }
}

// "ab" gives 5 * 97 + 98 = 583. Each byte is sign-extended before the addition, so 0xFF adds
// 0xFFFFFFFF, and the sum wraps modulo 2^32.
std::uint32_t hash_name_text(const char* text) noexcept {
    std::uint32_t h = 0;
    for (; *text; ++text) h = 5 * h + static_cast<std::uint32_t>(static_cast<signed char>(*text));
    return h;
}

std::ostream& operator<<(std::ostream& out, const name_t& n) { return out << n.c_str(); }

}  // namespace version_1
}  // namespace tolvo
