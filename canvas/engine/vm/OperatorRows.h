#pragma once

#include "MachineImplementation.h"

#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

using operator_row_t = std::pair<name_t, virtual_machine_t::implementation_t::operator_t>;

// The rows of the operator table, by the kind of work they do.
std::vector<operator_row_t> number_operator_rows();
std::vector<operator_row_t> flow_operator_rows();
std::vector<operator_row_t> value_operator_rows();

}  // namespace version_1
}  // namespace tolvo
