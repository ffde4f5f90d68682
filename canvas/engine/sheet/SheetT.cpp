/*
 * Passes each call on a sheet to the implementation object it owns, which is handed the sheet's
 * machine when it is built. Cells and clauses are declared first, set and touch then change or
 * re-rank inputs, and update does the calculating and tells the monitors. Nothing is checked or
 * calculated in these methods themselves.
 */
#include "SheetImplementation.h"

namespace tolvo {
inline namespace version_1 {

sheet_t::sheet_t() : object_m(std::make_unique<implementation_t>(machine_m)) {}

// Defaulted here because unique_ptr needs the complete implementation_t to delete it, and
// SheetImplementation.h supplies that type.
sheet_t::~sheet_t() = default;

void sheet_t::add_input(name_t name, const line_position_t& position, const array_t& initializer) {
    object_m->add_input(name, position, initializer);
}

void sheet_t::add_output(name_t name, const line_position_t& position, const array_t& expression) {
    object_m->add_output(name, position, expression);
}

void sheet_t::add_logic(name_t name, const line_position_t& position, const array_t& expression) {
    object_m->add_logic(name, position, expression);
}

void sheet_t::add_invariant(name_t name, const line_position_t& position, const array_t& expression) {
    object_m->add_invariant(name, position, expression);
}

void sheet_t::add_constant(name_t name, const line_position_t& position, const array_t& initializer) {
    object_m->add_constant(name, position, initializer);
}

// The linked flag decides whether the input takes over the computed value after an update: from an
// initial 1 and a definition that doubles it, three updates give 2, 4 and 8 when linked, and 2
// each time when not.
void sheet_t::add_interface(name_t name, bool linked, const line_position_t& initializer_position,
                            const array_t& initializer, const line_position_t& expression_position,
                            const array_t& expression) {
    object_m->add_interface(name, linked, initializer_position, initializer, expression_position, expression);
}

// Clauses are counted per cell once, at the first update, so one added later does not add to the
// count that holds its cells back.
void sheet_t::add_relation(const line_position_t& position, const array_t& condition,
                           std::vector<relation_term_t> terms) {
    object_m->add_relation(position, condition, std::move(terms));
}

void sheet_t::set(name_t name, const any_regular_t& value) { object_m->set(name, value); }

void sheet_t::set(const dictionary_t& values) { object_m->set(values); }

// The range stops before last. A touched input ranks above those set earlier but keeps its value.
void sheet_t::touch(const name_t* first, const name_t* last) { object_m->touch(first, last); }

void sheet_t::update() { object_m->update(); }

void sheet_t::monitor_value(name_t name, poly<view>& view) { object_m->monitor_value(name, view); }

void sheet_t::remove_monitor_value(name_t name, poly<view>& view) {
    object_m->remove_monitor_value(name, view);
}

void sheet_t::attach_controller(name_t name, poly<controller>& controller) {
    object_m->attach_controller(name, controller);
}

void sheet_t::detach_controller(name_t name, poly<controller>& controller) {
    object_m->detach_controller(name, controller);
}

sheet_t::connection_t sheet_t::monitor_state(name_t name, const monitor_invariant_t& monitor) {
    return object_m->monitor_state(name, monitor);
}

sheet_t::connection_t sheet_t::monitor_contributing(name_t name, const dictionary_t& mark,
                                                    const monitor_contributing_t& monitor) {
    return object_m->monitor_contributing(name, mark, monitor);
}

// An empty mark matches no cell, so nothing is left out as unchanged.
dictionary_t sheet_t::contributing() const { return object_m->contributing({}); }

dictionary_t sheet_t::contributing(const dictionary_t& mark) const { return object_m->contributing(mark); }

}  // namespace version_1
}  // namespace tolvo
