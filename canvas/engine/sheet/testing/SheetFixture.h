#pragma once

#include "SheetImplementation.h"
#include "testing/SheetText.h"

#include <string>

namespace tolvo_test {

// A sheet's implementation on a machine of its own, with its cells open to
// inspection.
struct sheet_fixture {
    tolvo::virtual_machine_t machine;
    tolvo::sheet_t::implementation_t sheet{machine};
    sheet_text<tolvo::sheet_t::implementation_t> text{sheet};

    tolvo::cell_t& output(const std::string& name) { return require(sheet.output_index, name); }
    tolvo::cell_t& input(const std::string& name) { return require(sheet.input_index, name); }
    const tolvo::any_regular_t& value(const std::string& name) { return output(name).state.value; }

    static tolvo::cell_t& require(const tolvo::sheet_t::implementation_t::index_t& index,
                                  const std::string& name) {
        tolvo::cell_t* cell = tolvo::find_cell(index, tolvo::name_t(name.c_str()));
        if (!cell) throw std::logic_error("test sheet has no cell " + name);
        return *cell;
    }
};

// The bits of a set, for readable comparisons.
inline std::vector<std::size_t> bits_of(const tolvo::contributor_set_t& set) {
    std::vector<std::size_t> bits;
    for (std::size_t i = 0; i != tolvo::contributor_set_t::size; ++i)
        if (set.test(i)) bits.push_back(i);
    return bits;
}

}  // namespace tolvo_test
