#include "OperatorRows.h"
#include "StaticTable.h"

#include <cstdint>
#include <iterator>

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

// Programs name their operators by interned names, whose texts never move, so
// the handlers found last are remembered by the address of their text: a
// program runs its few operators over and over, and the bisection costs more
// than the operator itself.
operator_t find_operator(name_t name) {
    struct remembered_t {
        const char* text = nullptr;
        operator_t handler = nullptr;
    };
    static remembered_t remembered[32];
    remembered_t& slot =
        remembered[(reinterpret_cast<std::uintptr_t>(name.c_str()) >> 2) % std::size(remembered)];
    if (slot.text != name.c_str()) slot = {name.c_str(), operator_table().at(name)};
    return slot.handler;
}

void build_operator_table() { operator_table(); }

}  // namespace version_1
}  // namespace tolvo
