#include "canvas_eve_client/BindLayout.h"

#include "canvas_basic_sheet/BasicSheetT.h"
#include "canvas_eve/LayoutNames.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/StreamErrorT.h"
#include "canvas_vm/VirtualMachine.h"

#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

bool is_layout_name(name_t name) { return findAlignmentName(name) || findPlacementName(name); }

// The value of the program on top of the stack, taken off it whatever its
// kind, so that a failed view leaves the machine as deep as it was.
any_regular_t evaluate_and_pop(virtual_machine_t& machine, const array_t& program) {
    machine.evaluate(program);
    any_regular_t result = std::move(machine.back().value);
    machine.pop_back();
    return result;
}

}  // namespace

eve_callback_suite_t bind_layout(eve_assemble_t assemble, basic_sheet_t& layout_sheet,
                                 virtual_machine_t& machine) {
    machine.set_variable_lookup(
        virtual_machine_t::plain_variable_lookup_t([&layout_sheet](name_t name) -> any_regular_t {
            if (is_layout_name(name)) return any_regular_t(name);
            return layout_sheet.get(name);
        }));

    eve_callback_suite_t suite;
    suite.view_callback = [assemble = std::move(assemble),
                           &machine](const boost::any& parent, const line_position_t&, name_t class_name,
                                     const array_t& arguments, const std::string&, const std::string&) {
        const any_regular_t parameters = evaluate_and_pop(machine, arguments);
        return assemble(parent, class_name, parameters.cast<dictionary_t>());
    };
    // The parser positions only what a view fails with, so a cell's failure
    // is positioned here, where the parser says the cell's initializer starts.
    suite.cell_callback = [&layout_sheet, &machine](eve_callback_suite_t::cell_type_t type, name_t name,
                                                    const line_position_t& position,
                                                    const array_t& initializer, const std::string&,
                                                    const std::string&) {
        try {
            const any_regular_t value = evaluate_and_pop(machine, initializer);
            if (type == eve_callback_suite_t::constant_k) layout_sheet.add_variable(name, value);
            if (type == eve_callback_suite_t::interface_k) layout_sheet.add_interface(name, value);
        } catch (const stream_error_t& error) {
            throw stream_error_t(error, position);
        } catch (const std::exception& error) {
            throw stream_error_t(error, position);
        }
    };
    return suite;
}

}  // namespace version_1
}  // namespace tolvo
