/*
 * Turns preset text into a value by parsing it as one expression and evaluating that on a fresh
 * machine without lookups.
 */
#include "canvas_vm/PresetText.h"

#include "canvas_parsing/ExpressionParser.h"
#include "canvas_parsing/TokenNames.h"
#include "canvas_vm/VirtualMachine.h"

#include <sstream>

namespace tolvo {
inline namespace version_1 {

any_regular_t read_preset(const std::string& text) {
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(name_t("preset")));
    array_t program;
    parser.require_expression(program);
    // Anything after the expression is refused, as in "[1] 2".
    parser.require_token(token::eof);

    virtual_machine_t machine;
    machine.evaluate(program);
    return std::move(machine.back().value);
}

}  // namespace version_1
}  // namespace tolvo
