#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/LinePositionT.h"

#include <functional>
#include <istream>
#include <string>

namespace tolvo {
inline namespace version_1 {

class sheet_t;

// What the adam parser reports, in source order. A callback may stay empty
// only while the text declares nothing that needs it.
struct adam_callback_suite_t {
    enum cell_type_t { input_k, output_k, constant_k, logic_k, invariant_k };

    // One alternative of a relate clause.
    struct relation_t {
        name_t name;
        line_position_t position;
        array_t expression;
        std::string detailed;
        std::string brief;
    };

    using add_cell_proc_t = std::function<void(cell_type_t, name_t, const line_position_t&, const array_t&,
                                               const std::string& brief, const std::string& detailed)>;
    using add_relation_proc_t =
        std::function<void(const line_position_t&, const array_t& condition, const relation_t* first,
                           const relation_t* last, const std::string& brief, const std::string& detailed)>;
    using add_interface_proc_t =
        std::function<void(name_t, bool linked, const line_position_t& initializer_position,
                           const array_t& initializer, const line_position_t& define_position,
                           const array_t& define, const std::string& brief, const std::string& detailed)>;

    add_cell_proc_t add_cell_proc;
    add_relation_proc_t add_relation_proc;
    add_interface_proc_t add_interface_proc;
};

// Reads every sheet of the stream and reports its declarations; every error is thrown.
void parse_adam(std::istream& in, const line_position_t& position, const adam_callback_suite_t& callbacks);

// A suite that declares into `sheet`, which must outlive its use.
adam_callback_suite_t bind_adam_callback_suite(sheet_t& sheet);

}  // namespace version_1
}  // namespace tolvo
