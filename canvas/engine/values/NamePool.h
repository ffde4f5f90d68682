#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// The process-wide store of interned name texts: an ordered set of text
// pointers and an arena of character blocks. Nothing is ever freed.
class name_pool_t {
public:
    struct statistics_t {
        std::size_t block_count;
        std::size_t current_block_size;
        std::size_t current_block_used;
        std::size_t name_count;
    };

    static name_pool_t& instance();

    // The pool's copy of text (non-empty, NUL-terminated).
    const char* intern(const char* text);
    statistics_t statistics() const;

private:
    static constexpr std::size_t minimum_block_size = 4096;

    struct text_less {
        bool operator()(const char* x, const char* y) const noexcept;
    };

    const char* store(const char* text, std::size_t length);

    std::set<const char*, text_less> names_m;
    std::vector<std::unique_ptr<char[]>> blocks_m;
    std::size_t block_size_m = 0;
    std::size_t block_used_m = 0;
};

}  // namespace version_1
}  // namespace tolvo
