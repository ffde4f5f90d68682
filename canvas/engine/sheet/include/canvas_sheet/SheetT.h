#pragma once

#include "canvas_sheet/RelationTermT.h"
#include "canvas_values/PolyController.h"
#include "canvas_values/PolyView.h"
#include "canvas_vm/VirtualMachine.h"

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// The live data model of an adam text: named input, output, logic, constant,
// interface and invariant cells tied by relate clauses, and the monitors that
// follow them. Views and controllers stay owned by the caller; the sheet keeps
// references to them, and copies of callbacks.
class sheet_t {
public:
    using connection_t = boost::signals2::connection;
    using monitor_invariant_t = std::function<void(bool)>;
    using monitor_contributing_t = std::function<void(const dictionary_t&)>;

    sheet_t();
    ~sheet_t();
    sheet_t(const sheet_t&) = delete;
    sheet_t& operator=(const sheet_t&) = delete;

    // Expressions can name cells and call "contributing"; named function
    // registries are installed into this machine by the caller.
    virtual_machine_t& machine() noexcept { return machine_m; }

    void add_input(name_t name, const line_position_t& position, const array_t& initializer);
    void add_output(name_t name, const line_position_t& position, const array_t& expression);
    void add_logic(name_t name, const line_position_t& position, const array_t& expression);
    void add_invariant(name_t name, const line_position_t& position, const array_t& expression);
    void add_constant(name_t name, const line_position_t& position, const array_t& initializer);
    void add_interface(name_t name, bool linked, const line_position_t& initializer_position,
                       const array_t& initializer, const line_position_t& expression_position,
                       const array_t& expression);
    void add_relation(const line_position_t& position, const array_t& condition,
                      std::vector<relation_term_t> terms);
    // Any range of records with a name, a position and an expression.
    template <typename I>
    void add_relation(const line_position_t& position, const array_t& condition, I first, I last) {
        std::vector<relation_term_t> terms;
        for (; first != last; ++first) terms.push_back({first->name, first->position, first->expression});
        add_relation(position, condition, std::move(terms));
    }

    void set(name_t name, const any_regular_t& value);
    void set(const dictionary_t& values);
    void touch(const name_t* first, const name_t* last);
    void update();

    void monitor_value(name_t name, poly<view>& view);
    void remove_monitor_value(name_t name, poly<view>& view);
    void attach_controller(name_t name, poly<controller>& controller);
    void detach_controller(name_t name, poly<controller>& controller);
    connection_t monitor_state(name_t name, const monitor_invariant_t& monitor);
    connection_t monitor_contributing(name_t name, const dictionary_t& mark,
                                      const monitor_contributing_t& monitor);

    dictionary_t contributing() const;
    dictionary_t contributing(const dictionary_t& mark) const;

    class implementation_t;

private:
    virtual_machine_t machine_m;
    std::unique_ptr<implementation_t> object_m;
};

}  // namespace version_1
}  // namespace tolvo
