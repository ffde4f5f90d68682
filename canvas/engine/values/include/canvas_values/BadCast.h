#pragma once

#include "canvas_values/TypeInfoT.h"

#include <string>
#include <typeinfo>

namespace tolvo {
inline namespace version_1 {

// A value of one type was asked for as another.
class bad_cast : public std::bad_cast {
public:
    bad_cast(const type_info_t& from, const type_info_t& to);
    bad_cast(const std::type_info& from, const std::type_info& to);

    const char* what() const noexcept override { return message_m.c_str(); }

private:
    std::string message_m;
};

}  // namespace version_1
}  // namespace tolvo
