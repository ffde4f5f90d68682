#pragma once

#include "canvas_values/NameT.h"

#include <functional>
#include <ios>
#include <memory>
#include <string>

namespace tolvo {
inline namespace version_1 {

// Where something was found in a named stream. The get-line function, when
// present, is shared by every copy.
class line_position_t {
public:
    using getline_proc_impl_t = std::function<std::string(name_t, std::streampos)>;
    using getline_proc_t = std::shared_ptr<getline_proc_impl_t>;

    line_position_t() = default;
    explicit line_position_t(name_t file_name, getline_proc_t getline = getline_proc_t())
        : file_name(file_name), getline_proc(std::move(getline)) {}

    // The stream position as one number: offset plus file position.
    static std::streamoff value_of(std::streampos p) { return static_cast<std::streamoff>(p); }

    int line_number = 1;
    std::streampos line_start = 0;
    std::streampos position = -1;
    name_t file_name;
    getline_proc_t getline_proc;
};

}  // namespace version_1
}  // namespace tolvo
