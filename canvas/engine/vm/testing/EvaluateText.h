/*
 * Takes a test from expression text to result: the text is parsed into a postfix program, run on
 * the caller's virtual machine, and the value on top of the stack is handed back. The text
 * overload of run goes through program_of and then the program overload. failure_of turns what an
 * action throws into a string that a test can compare.
 */
#pragma once

#include "canvas_parsing/ExpressionParser.h"
#include "canvas_values/BadCast.h"
#include "canvas_vm/VirtualMachine.h"

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tolvo_test {

// The postfix program of one whole expression text.
inline tolvo::array_t program_of(const std::string& text) {
    using namespace tolvo;
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(name_t("test")));
    array_t program;
    parser.require_expression(program);
    // Anything left after the expression makes this fail, so a text is accepted as a whole or not
    // at all.
    parser.require_token(name_t("eof"));
    return program;
}

// Runs the program and takes its result off the stack, as clients do.
inline tolvo::virtual_machine_t::tracked_value_t run(tolvo::virtual_machine_t& machine,
                                                     const tolvo::array_t& program) {
    machine.evaluate(program);
    // Read before the pop, which takes the value off the machine's stack.
    tolvo::virtual_machine_t::tracked_value_t result = machine.back();
    machine.pop_back();
    return result;
}

inline tolvo::virtual_machine_t::tracked_value_t run(tolvo::virtual_machine_t& machine,
                                                     const std::string& text) {
    return run(machine, program_of(text));
}

// The kind and text of what an action throws, as "runtime_error: text"; empty
// when it throws nothing.
inline std::string failure_of(const std::function<void()>& action) {
    // The first matching handler wins, so derived types stand before their bases: out_of_range is
    // a logic_error and range_error a runtime_error, and a base placed higher would hide the exact
    // prefix.
    try {
        action();
        return {};
    } catch (const tolvo::bad_cast& e) {
        return std::string("tolvo::bad_cast: ") + e.what();
    } catch (const std::bad_cast& e) {
        return std::string("bad_cast: ") + e.what();
    } catch (const std::bad_function_call& e) {
        return std::string("bad_function_call: ") + e.what();
    } catch (const std::out_of_range& e) {
        return std::string("out_of_range: ") + e.what();
    } catch (const std::range_error& e) {
        return std::string("range_error: ") + e.what();
    } catch (const std::runtime_error& e) {
        return std::string("runtime_error: ") + e.what();
    } catch (const std::logic_error& e) {
        return std::string("logic_error: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("exception: ") + e.what();
    }
}

}  // namespace tolvo_test
