/*
 * Builds the bad_cast message at construction from prefix, source type, arrow and target type, in
 * that order; the two constructors differ only in how they turn a type into readable text.
 */
#include "canvas_values/BadCast.h"

#include "canvas_values/EngineErrors.h"

#include <boost/core/demangle.hpp>

namespace tolvo {
inline namespace version_1 {

bad_cast::bad_cast(const type_info_t& from, const type_info_t& to)
    : message_m(std::string(error_text::bad_cast_prefix) + readable_name(from) + error_text::bad_cast_arrow +
                readable_name(to)) {}

bad_cast::bad_cast(const std::type_info& from, const std::type_info& to)
    : message_m(std::string(error_text::bad_cast_prefix) + boost::core::demangle(from.name()) +
                error_text::bad_cast_arrow + boost::core::demangle(to.name())) {}

}  // namespace version_1
}  // namespace tolvo
