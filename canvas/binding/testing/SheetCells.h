#pragma once

#include "canvas_sheet/SheetT.h"
#include "canvas_values/PolyView.h"

#include <vector>

namespace eve_testing {

// The value a sheet shows for one of its cells right now.
inline tolvo::any_regular_t cellValue(tolvo::sheet_t& sheet, tolvo::name_t cell) {
    struct Recorder {
        std::vector<tolvo::any_regular_t>* shown;
        void display(const tolvo::any_regular_t& value) { shown->push_back(value); }
    };
    std::vector<tolvo::any_regular_t> shown;
    tolvo::poly<tolvo::view> view(Recorder{&shown});
    sheet.monitor_value(cell, view);
    sheet.remove_monitor_value(cell, view);
    return shown.empty() ? tolvo::any_regular_t() : shown.back();
}

}  // namespace eve_testing
