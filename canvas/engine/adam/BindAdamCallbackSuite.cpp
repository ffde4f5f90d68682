/*
 * Connects the adam parser to a property sheet: each declaration the parser reports becomes one
 * call on the sheet. The three callbacks capture the sheet by reference and keep no state of their
 * own, so declarations reach it in the order they are reported. Expressions are handed on
 * unevaluated, together with their positions. An exception thrown by the sheet passes through the
 * callback to the parser.
 */
#include "canvas_adam/AdamParser.h"
#include "canvas_sheet/SheetT.h"

namespace tolvo {
inline namespace version_1 {

// Comments are for other clients of the suite; the sheet has no use for them.
adam_callback_suite_t bind_adam_callback_suite(sheet_t& sheet) {
    adam_callback_suite_t suite;
    suite.add_cell_proc = [&sheet](adam_callback_suite_t::cell_type_t type, name_t name,
                                   const line_position_t& position, const array_t& expression,
                                   const std::string&, const std::string&) {
        // Each cell kind has its own add function. There is no default branch, so a new enumerator
        // needs a case here, or its cells would be dropped without an error.
        switch (type) {
        case adam_callback_suite_t::input_k:
            sheet.add_input(name, position, expression);
            break;
        case adam_callback_suite_t::output_k:
            sheet.add_output(name, position, expression);
            break;
        case adam_callback_suite_t::constant_k:
            sheet.add_constant(name, position, expression);
            break;
        case adam_callback_suite_t::logic_k:
            sheet.add_logic(name, position, expression);
            break;
        case adam_callback_suite_t::invariant_k:
            sheet.add_invariant(name, position, expression);
            break;
        }
    };
    // The alternatives are passed on as the pointer pair received; nothing is copied here.
    suite.add_relation_proc = [&sheet](const line_position_t& position, const array_t& condition,
                                       const adam_callback_suite_t::relation_t* first,
                                       const adam_callback_suite_t::relation_t* last, const std::string&,
                                       const std::string&) {
        sheet.add_relation(position, condition, first, last);
    };
    // An interface cell carries two programs, initializer and define, each with its own position,
    // so they must not be swapped.
    suite.add_interface_proc = [&sheet](name_t name, bool linked, const line_position_t& initializer_position,
                                        const array_t& initializer, const line_position_t& define_position,
                                        const array_t& define, const std::string&, const std::string&) {
        sheet.add_interface(name, linked, initializer_position, initializer, define_position, define);
    };
    return suite;
}

}  // namespace version_1
}  // namespace tolvo
