#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/LinePositionT.h"

#include <boost/any.hpp>

#include <functional>
#include <istream>
#include <string>

namespace tolvo {
inline namespace version_1 {

// What the eve parser reports, in text order. Parents are whatever the caller
// chooses: the root it passes in, or what an earlier view call returned.
struct eve_callback_suite_t {
    enum cell_type_t { constant_k, interface_k };

    using view_callback_t = std::function<boost::any(const boost::any& parent, const line_position_t&,
                                                     name_t class_name, const array_t& arguments,
                                                     const std::string& brief, const std::string& detailed)>;
    using cell_callback_t =
        std::function<void(cell_type_t, name_t, const line_position_t&, const array_t& initializer,
                           const std::string& brief, const std::string& detailed)>;

    view_callback_t view_callback;
    cell_callback_t cell_callback;
};

// Reads one layout and returns the position of the token after it (and after
// its trailing comment); that token and what follows are left unread.
line_position_t parse_eve(std::istream& in, const line_position_t& position, const boost::any& root,
                          const eve_callback_suite_t& callbacks);

}  // namespace version_1
}  // namespace tolvo
