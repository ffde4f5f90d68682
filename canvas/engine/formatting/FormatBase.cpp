/*
 * Keeps the stack of open output elements from which a formatter works out its punctuation. The
 * begin methods here push a plain element and the end methods pop one, and both report to
 * stack_event, where kvl_cel_format does its writing.
 */
#include "canvas_formatting/FormatBase.h"

#include <stdexcept>

namespace tolvo {
inline namespace version_1 {

name_t format_element_base::tag() const noexcept {
    // A present but untagged element answers ERROR, while tag_n gives an empty name when there is
    // no element.
    if (tag_m.empty()) return name_t::from_static("ERROR");
    return tag_m;
}

// The stack owns its elements, so a copy clones them, in the same order from bottom to top.
format_base::format_base(const format_base& x) : indent_m(x.indent_m) {
    for (const auto& element : x.stack_m) stack_m.push_back(element->clone());
}

void format_base::push(std::ostream& os, std::unique_ptr<format_element_base> element) {
    // Push before the event here, remove after it in pop: either way stack_event finds the element
    // concerned at depth 0.
    stack_m.push_back(std::move(element));
    stack_event(os, true);
}

void format_base::pop(std::ostream& os) {
    // An end without a matching begin is ignored.
    if (stack_m.empty()) return;
    stack_event(os, false);
    stack_m.pop_back();
}

void format_base::begin_format(std::ostream& os) { push(os, std::make_unique<format_element_base>()); }
void format_base::end_format(std::ostream& os) { pop(os); }
void format_base::begin_bag(std::ostream& os, const std::string&) {
    push(os, std::make_unique<format_element_base>());
}
void format_base::end_bag(std::ostream& os) { pop(os); }
void format_base::begin_sequence(std::ostream& os) { push(os, std::make_unique<format_element_base>()); }
void format_base::end_sequence(std::ostream& os) { pop(os); }
void format_base::begin_alternate(std::ostream& os) { push(os, std::make_unique<format_element_base>()); }
void format_base::end_alternate(std::ostream& os) { pop(os); }
void format_base::begin_atom(std::ostream& os, const std::type_info&) {
    push(os, std::make_unique<format_element_base>());
}
void format_base::end_atom(std::ostream& os) { pop(os); }

// Depth counts from the top: with three elements, 0 is the last pushed, 2 the first, and 3 throws.
format_element_base& format_base::stack_n(std::size_t n) {
    if (n >= stack_m.size()) {
        throw std::range_error("stack_n: n(" + std::to_string(n) + ") > size(" +
                               std::to_string(stack_m.size()) + ").");
    }
    return *stack_m[stack_m.size() - 1 - n];
}

// Unlike stack_n this doesn't throw, so callers may ask for a parent that isn't there.
name_t format_base::tag_n(std::size_t n) const noexcept {
    if (n >= stack_m.size()) return name_t();
    return stack_m[stack_m.size() - 1 - n]->tag();
}

}  // namespace version_1
}  // namespace tolvo
