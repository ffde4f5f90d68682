#pragma once

#include "LazySignal.h"
#include "canvas_sheet/RelationTermT.h"
#include "canvas_values/PolyController.h"
#include "canvas_values/PolyView.h"
#include "canvas_vm/VirtualMachine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tolvo {
inline namespace version_1 {

enum class cell_kind_t : std::uint32_t { input, interface_input, output, logic, constant, invariant };

// One cell of a sheet; the flags are those of the update in progress or last run.
struct cell_t {
    using calculator_t = std::function<virtual_machine_t::tracked_value_t()>;

    cell_t(cell_kind_t kind, name_t name, calculator_t calculator)
        : kind(kind), name(name), calculator(std::move(calculator)), evaluated(!this->calculator) {}

    cell_kind_t kind;
    name_t name;
    calculator_t calculator;
    bool linked = false;
    bool reported_enabled = false;
    bool invariant_ok = false;
    bool enabled = false;
    bool contested = false;
    std::uint32_t priority = 0;
    bool evaluated;
    std::uint32_t relation_count = 0;
    std::uint32_t initial_relation_count = 0;
    bool dirty = false;
    // Where this cell's calculation last met a relate clause still open: the
    // sweep and the cell the clause holds. While that cell stays held, another
    // read in the same sweep fails at once, rather than walking again every
    // cell between here and the clause. A calculation in which another
    // output's input stood in for it holds only for that output's reads.
    std::uint32_t blocked_sweep = 0;
    const cell_t* blocked_by = nullptr;
    bool blocked_for_one_output = false;
    name_t blocked_context;
    virtual_machine_t::tracked_value_t state;
    std::vector<poly<controller>*> controllers;
    std::vector<poly<view>*> views;
    lazy_signal_t<void(const contributor_set_t&)> contributing_signal;
    lazy_signal_t<void(bool)> invariant_signal;
};

// One relate clause: a condition (empty without "when") and its alternatives.
struct relation_cell_t {
    bool resolved = false;
    bool condition_known = false;
    line_position_t position;
    array_t condition;
    std::vector<relation_term_t> terms;
};

}  // namespace version_1
}  // namespace tolvo
