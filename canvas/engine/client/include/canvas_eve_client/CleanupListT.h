#pragma once

#include <functional>
#include <list>

namespace tolvo {
inline namespace version_1 {

// Functions that free what was made for one layout, run in the order they
// were added when the list goes.
class cleanup_list_t {
public:
    using function_t = std::function<void()>;
    using position_t = std::list<function_t>::iterator;

    cleanup_list_t() = default;
    cleanup_list_t(const cleanup_list_t&) = delete;
    cleanup_list_t& operator=(const cleanup_list_t&) = delete;
    // Every function runs, even after one of them failed or was empty: a
    // destructor cannot pass an error on, and skipping the rest would leak
    // what they free.
    ~cleanup_list_t();

    position_t add(function_t function);
    std::size_t size() const noexcept { return functions_.size(); }

private:
    std::list<function_t> functions_;
};

}  // namespace version_1
}  // namespace tolvo
