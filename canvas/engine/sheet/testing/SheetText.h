#pragma once

#include "canvas_sheet/SheetT.h"
#include "testing/EvaluateText.h"

#include <string>
#include <utility>
#include <vector>

namespace tolvo_test {

// The position of a declaration, named after its cell so that an error's
// positions tell which expressions it passed through.
inline tolvo::line_position_t position_of(const std::string& cell) {
    return tolvo::line_position_t(tolvo::name_t(cell.c_str()));
}

inline tolvo::array_t program_or_empty(const std::string& text) {
    return text.empty() ? tolvo::array_t() : program_of(text);
}

// Declares cells into a sheet (or its implementation) from expression texts,
// as an adam text would.
template <typename Sheet>
class sheet_text {
public:
    explicit sheet_text(Sheet& sheet) : sheet_m(sheet) {}

    sheet_text& input(const std::string& name, const std::string& initializer = "") {
        sheet_m.add_input(tolvo::name_t(name.c_str()), position_of(name), program_or_empty(initializer));
        return *this;
    }
    sheet_text& output(const std::string& name, const std::string& expression) {
        sheet_m.add_output(tolvo::name_t(name.c_str()), position_of(name), program_of(expression));
        return *this;
    }
    sheet_text& logic(const std::string& name, const std::string& expression) {
        sheet_m.add_logic(tolvo::name_t(name.c_str()), position_of(name), program_of(expression));
        return *this;
    }
    sheet_text& constant(const std::string& name, const std::string& initializer) {
        sheet_m.add_constant(tolvo::name_t(name.c_str()), position_of(name), program_of(initializer));
        return *this;
    }
    sheet_text& invariant(const std::string& name, const std::string& expression) {
        sheet_m.add_invariant(tolvo::name_t(name.c_str()), position_of(name), program_of(expression));
        return *this;
    }
    sheet_text& interface(const std::string& name, const std::string& initializer = "",
                          const std::string& define = "", bool linked = true) {
        sheet_m.add_interface(tolvo::name_t(name.c_str()), linked, position_of(name),
                              program_or_empty(initializer), position_of(name), program_or_empty(define));
        return *this;
    }
    // Terms as (cell, expression) pairs; an empty condition means no "when".
    sheet_text& relate(const std::vector<std::pair<std::string, std::string>>& terms,
                       const std::string& condition = "") {
        std::vector<tolvo::relation_term_t> records;
        for (const auto& [name, text] : terms)
            records.push_back({tolvo::name_t(name.c_str()), position_of(name), program_of(text)});
        sheet_m.add_relation(position_of("relate"), program_or_empty(condition), std::move(records));
        return *this;
    }

private:
    Sheet& sheet_m;
};

// A view and a controller that write down what the sheet tells them.
struct recording_view {
    std::vector<tolvo::any_regular_t>* shown;
    void display(const tolvo::any_regular_t& value) { shown->push_back(value); }
};

struct recording_controller {
    std::vector<bool>* states;
    void monitor(const tolvo::setter_type&) {}
    void enable(bool enabled) { states->push_back(enabled); }
};

// What a view attached to the cell shows once the sheet has updated.
inline tolvo::any_regular_t shown_after_update(tolvo::sheet_t& sheet, const char* name) {
    std::vector<tolvo::any_regular_t> shown;
    tolvo::poly<tolvo::view> view(recording_view{&shown});
    sheet.monitor_value(tolvo::name_t(name), view);
    sheet.update();
    sheet.remove_monitor_value(tolvo::name_t(name), view);
    return shown.back();
}

// A dictionary written as a list of names and values.
inline tolvo::dictionary_t
dictionary_of(std::initializer_list<std::pair<const char*, tolvo::any_regular_t>> entries) {
    tolvo::dictionary_t result;
    for (const auto& [name, value] : entries) result.insert(tolvo::name_t(name), value);
    return result;
}

}  // namespace tolvo_test
