/*
 * Stores functions in a std::list, so a position returned by add stays valid while more are added;
 * the destructor walks that list front to back.
 */
#include "canvas_eve_client/CleanupListT.h"

#include <utility>

namespace tolvo {
inline namespace version_1 {

cleanup_list_t::~cleanup_list_t() {
    for (function_t& function : functions_) {
        if (!function) continue;
        try {
            function();
        } catch (...) {}
    }
}

cleanup_list_t::position_t cleanup_list_t::add(function_t function) {
    return functions_.insert(functions_.end(), std::move(function));
}

}  // namespace version_1
}  // namespace tolvo
