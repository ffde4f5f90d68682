#pragma once

#include "canvas_values/NameT.h"

#include <vector>

namespace tolvo {
inline namespace version_1 {

// Keeps a name on the sheet's evaluation stack for as long as the expression
// of that output runs, however it ends.
class evaluation_entry_t {
public:
    evaluation_entry_t(std::vector<name_t>& stack, name_t name) : stack_m(stack) { stack_m.push_back(name); }
    ~evaluation_entry_t() { stack_m.pop_back(); }
    evaluation_entry_t(const evaluation_entry_t&) = delete;
    evaluation_entry_t& operator=(const evaluation_entry_t&) = delete;

private:
    std::vector<name_t>& stack_m;
};

}  // namespace version_1
}  // namespace tolvo
