#pragma once

#include "canvas_eve_parser/EveParser.h"

#include <boost/any.hpp>

#include <functional>

namespace tolvo {
inline namespace version_1 {

class basic_sheet_t;
class virtual_machine_t;

// Makes one view for a view statement under parent and returns what the
// statements inside it take as their parent.
using eve_assemble_t =
    std::function<boost::any(const boost::any& parent, name_t class_name, const dictionary_t& parameters)>;

// The callbacks through which parse_eve fills a layout: cells go to the
// sheet, views to assemble. Installs into the machine a variable lookup in
// which the alignment and placement names stand for themselves and every
// other name is a cell of the sheet. The sheet and the machine must outlive
// the parse.
eve_callback_suite_t bind_layout(eve_assemble_t assemble, basic_sheet_t& layout_sheet,
                                 virtual_machine_t& machine);

}  // namespace version_1
}  // namespace tolvo
