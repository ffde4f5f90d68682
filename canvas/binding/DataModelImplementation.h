#pragma once

#include "canvas_binding/DataModelT.h"
#include "canvas_sheet/SheetT.h"
#include "canvas_values/PolyView.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace tolvo::tamsel_canvas::version_0 {

// A model's record: it enters the live session's list when made and leaves it
// when destroyed, leaving its model without a record.
struct data_model_t::implementation_t {
    struct monitor_entry_t {
        name_t cell;
        std::unique_ptr<poly<view>> view;  // null once the monitor was removed
    };

    explicit implementation_t(data_model_t& model);
    ~implementation_t();
    implementation_t(const implementation_t&) = delete;
    implementation_t& operator=(const implementation_t&) = delete;

    data_model_t* owner;
    // Never erased: an entry's index plus one is its monitor id for good.
    std::vector<monitor_entry_t> monitors;
    // Canvas windows shown on the sheet: they go before it does.
    std::vector<HWND> windows;
    // Player windows bound to the sheet: released before it goes, kept alive.
    struct player_entry_t {
        HWND window;
        std::function<void()> release;
    };
    std::vector<player_entry_t> players;
    // Declared last so it goes first, while the views it refers to still exist.
    sheet_t sheet;
};

}  // namespace tolvo::tamsel_canvas::version_0
