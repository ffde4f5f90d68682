#pragma once

#include "canvas_vm/VirtualMachine.h"

#include <functional>

namespace tolvo {
inline namespace version_1 {

// Named functions a client installs into a machine, in two tables: those
// called with named arguments and those called with positional ones. Both
// start with "image".
class vm_lookup_t {
public:
    using dictionary_function_t = std::function<any_regular_t(const dictionary_t&)>;
    using array_function_t = std::function<any_regular_t(const array_t&)>;

    vm_lookup_t();

    // Adds the function, or replaces the one of that name.
    void register_dictionary_function(name_t name, dictionary_function_t function);
    void register_array_function(name_t name, array_function_t function);

    // Binds dproc and aproc of this registry into the machine; the registry
    // must outlive every evaluation that can reach it.
    void install(virtual_machine_t& machine);

    // std::runtime_error "DFunction name not found." / "AFunction name not
    // found." for a name that was never registered.
    any_regular_t dproc(name_t name, const dictionary_t& arguments) const;
    any_regular_t aproc(name_t name, const array_t& arguments) const;

private:
    closed_hash_map<name_t, dictionary_function_t> dictionary_functions_m;
    closed_hash_map<name_t, array_function_t> array_functions_m;
};

}  // namespace version_1
}  // namespace tolvo
