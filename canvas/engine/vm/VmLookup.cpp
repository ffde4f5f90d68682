/*
 * Keeps two tables of functions by name, and install gives a machine closures that route each call
 * through dproc or aproc to the table for its argument form.
 */
#include "canvas_vm/VmLookup.h"

#include "canvas_image/LoadImage.h"
#include "canvas_values/EngineErrors.h"

#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

namespace {

// The result refers into the table, so use it before that table changes. The prefix shows which
// table was searched: twice(k: 1) with only an array form gives "DFunction twice not found."
template <typename Table>
const typename Table::mapped_type& registered(const Table& table, name_t name, const char* prefix) {
    const auto found = table.find(name);
    if (found == table.end())
        throw std::runtime_error(prefix + std::string(name.c_str()) + error_text::lookup_function_suffix);
    return found->second;
}

}  // namespace

vm_lookup_t::vm_lookup_t() {
    register_dictionary_function(name_t("image"), [](const dictionary_t& a) { return image_function(a); });
    register_array_function(name_t("image"), [](const array_t& a) { return image_function(a); });
}

void vm_lookup_t::register_dictionary_function(name_t name, dictionary_function_t function) {
    dictionary_functions_m.insert(name, std::move(function));
}

void vm_lookup_t::register_array_function(name_t name, array_function_t function) {
    array_functions_m.insert(name, std::move(function));
}

void vm_lookup_t::install(virtual_machine_t& machine) {
    // The closure searches the table at call time, so functions registered after install are found
    // too.
    machine.set_dictionary_function_lookup(
        [this](name_t name, const dictionary_t& arguments) { return dproc(name, arguments); });
    machine.set_array_function_lookup(
        [this](name_t name, const array_t& arguments) { return aproc(name, arguments); });
}

any_regular_t vm_lookup_t::dproc(name_t name, const dictionary_t& arguments) const {
    return registered(dictionary_functions_m, name, error_text::dfunction_prefix)(arguments);
}

any_regular_t vm_lookup_t::aproc(name_t name, const array_t& arguments) const {
    // An empty function stored under the name passes the search and throws std::bad_function_call
    // when called here.
    return registered(array_functions_m, name, error_text::afunction_prefix)(arguments);
}

}  // namespace version_1
}  // namespace tolvo
