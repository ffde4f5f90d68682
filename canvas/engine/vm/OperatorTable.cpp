#include "OperatorRows.h"
#include "StaticTable.h"

namespace tolvo {
inline namespace version_1 {

namespace {

using operator_t = virtual_machine_t::implementation_t::operator_t;

const static_table<operator_t>& operator_table() {
    static const static_table<operator_t> table([] {
        std::vector<operator_row_t> rows = number_operator_rows();
        for (auto more : {flow_operator_rows(), value_operator_rows()})
            rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    }());
    return table;
}

}  // namespace

operator_t find_operator(name_t name) { return operator_table().at(name); }

void build_operator_table() { operator_table(); }

}  // namespace version_1
}  // namespace tolvo
