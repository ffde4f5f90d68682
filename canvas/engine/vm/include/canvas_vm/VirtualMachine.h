#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_vm/ContributorSet.h"

#include <functional>
#include <memory>

namespace tolvo {
inline namespace version_1 {

// Evaluates the postfix programs of the expression parser on a stack of
// values that carry the set of sources they were computed from. Everything
// outside the program (variables, functions, the contributing report) comes
// in through lookups the client installs; an empty lookup is never called.
class virtual_machine_t {
public:
    struct tracked_value_t {
        any_regular_t value;
        contributor_set_t contributors;
    };

    using variable_lookup_t = std::function<tracked_value_t(name_t)>;
    using plain_variable_lookup_t = std::function<any_regular_t(name_t)>;
    using contributing_lookup_t = std::function<any_regular_t(const contributor_set_t&)>;
    using array_function_lookup_t = std::function<any_regular_t(name_t, const array_t&)>;
    using dictionary_function_lookup_t = std::function<any_regular_t(name_t, const dictionary_t&)>;

    virtual_machine_t();
    ~virtual_machine_t();
    virtual_machine_t(const virtual_machine_t&) = delete;
    virtual_machine_t& operator=(const virtual_machine_t&) = delete;

    // On success the result is the one new entry on top of the stack. On
    // failure the stack is left as deep as it was on entry, and the error
    // goes on to the caller.
    void evaluate(const array_t& expression);

    tracked_value_t& back();
    void pop_back();

    void set_variable_lookup(variable_lookup_t lookup);
    // Values of this form carry an empty contribution set.
    void set_variable_lookup(plain_variable_lookup_t lookup);
    void set_contributing_lookup(contributing_lookup_t lookup);
    void set_array_function_lookup(array_function_lookup_t lookup);
    void set_dictionary_function_lookup(dictionary_function_lookup_t lookup);

    // Entries on the value stack, for clients that check it is back where it was.
    std::size_t stack_depth() const noexcept;

    class implementation_t;

private:
    std::unique_ptr<implementation_t> object_m;
};

}  // namespace version_1
}  // namespace tolvo
