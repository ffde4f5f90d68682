#include "NamePool.h"

#include "canvas_values/NameT.h"

#include <algorithm>
#include <cstring>

namespace tolvo {
inline namespace version_1 {

name_pool_t& name_pool_t::instance() {
    // Deliberately leaked: names stay valid for static destructors too.
    static name_pool_t* pool = new name_pool_t;
    return *pool;
}

bool name_pool_t::text_less::operator()(const char* x, const char* y) const noexcept {
    return compare_signed_text(x, y) < 0;
}

const char* name_pool_t::intern(const char* text) {
    auto found = names_m.find(text);
    if (found != names_m.end()) return *found;
    const char* copy = store(text, std::strlen(text));
    names_m.insert(copy);
    return copy;
}

// A text that does not fit the rest of the current block starts a new block of
// max(4096, length + 1) bytes; the rest of the old block is abandoned.
const char* name_pool_t::store(const char* text, std::size_t length) {
    const std::size_t needed = length + 1;
    if (blocks_m.empty() || block_size_m - block_used_m < needed) {
        block_size_m = std::max(minimum_block_size, needed);
        blocks_m.emplace_back(new char[block_size_m]);
        block_used_m = 0;
    }
    char* copy = blocks_m.back().get() + block_used_m;
    std::memcpy(copy, text, needed);
    block_used_m += needed;
    return copy;
}

name_pool_t::statistics_t name_pool_t::statistics() const {
    return {blocks_m.size(), block_size_m, block_used_m, names_m.size()};
}

}  // namespace version_1
}  // namespace tolvo
