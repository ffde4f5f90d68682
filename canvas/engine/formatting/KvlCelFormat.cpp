/*
 * Writes bags as braces, sequences as brackets and atoms as literals. The begin methods push
 * tagged elements, and stack_event chooses the punctuation from the tags on top of the stack.
 * Opening an atom writes the separator before it, atom_text or atom_number writes its value, and
 * closing it adds to the count on its container. Within a bag, the atoms of the inner sequence
 * alternate between key and value and are counted on the bag.
 */
#include "canvas_formatting/KvlCelFormat.h"

#include "LiteralText.h"
#include "canvas_values/AggregateNameT.h"
#include "canvas_values/AnyRegularT.h"

#include <ostream>
#include <string>

namespace tolvo {
inline namespace version_1 {

namespace {

const aggregate_name_t tag_kvl_cel{"kvl_cel"};
const aggregate_name_t tag_bag{"bag"};
const aggregate_name_t tag_seq{"seq"};
const aggregate_name_t tag_atom{"atom"};

// Elements other than atoms carry a null type, for which these checks answer false.
bool is_string_type(const std::type_info* t) {
    return t && (*t == typeid(std::string) || *t == typeid(string_t) || *t == typeid(char*) ||
                 *t == typeid(const char*));
}

bool is_floating_type(const std::type_info* t) { return t && (*t == typeid(double) || *t == typeid(float)); }

bool is_name_type(const std::type_info* t) { return t && *t == typeid(name_t); }

}  // namespace

void kvl_cel_format::begin_format(std::ostream& os) {
    push(os, std::make_unique<kvl_cel_format_element>(tag_kvl_cel, std::string(), nullptr));
}
void kvl_cel_format::begin_bag(std::ostream& os, const std::string& description) {
    push(os, std::make_unique<kvl_cel_format_element>(tag_bag, description, nullptr));
}
void kvl_cel_format::begin_sequence(std::ostream& os) {
    push(os, std::make_unique<kvl_cel_format_element>(tag_seq, std::string(), nullptr));
}
void kvl_cel_format::begin_atom(std::ostream& os, const std::type_info& type) {
    push(os, std::make_unique<kvl_cel_format_element>(tag_atom, std::string(), &type));
}

kvl_cel_format_element& kvl_cel_format::element_n(std::size_t n) {
    // The cast is unchecked and holds only for elements pushed as kvl_cel_format_element, as the
    // begin methods above do.
    return static_cast<kvl_cel_format_element&>(stack_n(n));
}

void kvl_cel_format::write_indent(std::ostream& os) const { os << std::string(indent(), '\t'); }

void kvl_cel_format::stack_event(std::ostream& os, bool is_push) {
    const name_t top = tag_n(0);
    // Empty when the top element has no parent, and then it matches none of the tags.
    const name_t parent = tag_n(1);
    if (top == tag_atom) {
        handle_atom(os, is_push);
        return;
    }
    if (top == tag_bag) {
        if (is_push) {
            os << "{";
            up();
            return;
        }
        // Indentation drops before the closing brace is written, so that the brace lines up with
        // the level outside the bag. With no atom counted the bag closes on the same line, as { }.
        down();
        if (element_n(0).count() > 0) {
            os << "\n";
            write_indent(os);
        } else {
            os << " ";
        }
        os << "}";
        return;
    }
    // A sequence directly inside a bag only carries the bag's entries; the braces already enclose
    // them, so it gets no brackets.
    if (top == tag_seq && parent != tag_bag) {
        // The blank after "[" comes with the first element, so that an empty
        // sequence reads "[]".
        if (is_push) {
            os << "[";
            return;
        }
        if (element_n(0).count() > 0) os << " ";
        os << "]";
        return;
    }
    if (top == tag_kvl_cel && !is_push) os << "\n";
}

// The atom itself is at depth 0, the sequence at 1 and the bag at 2.
bool kvl_cel_format::is_entry_atom() const noexcept { return tag_n(1) == tag_seq && tag_n(2) == tag_bag; }

// An even count means a key is due: 0 for the first key, 1 for its value, 2 for the next key. The
// count grows only when an atom closes, so the answer is the same at opening, for the text and at
// closing.
bool kvl_cel_format::is_key_atom() { return is_entry_atom() && element_n(2).count() % 2 == 0; }

// The quotes of a string and the at sign of a name come with the atom's text,
// since the form that reads back depends on it.
void kvl_cel_format::atom_text(std::ostream& os, const std::string& text) {
    // The tag is tested first because element_n would throw on an empty stack. Text outside an
    // atom has no type and is written as it is.
    const std::type_info* type = tag_n(0) == tag_atom ? element_n(0).type() : nullptr;
    if (is_string_type(type)) {
        os << quoted_text(text);
    } else if (is_name_type(type)) {
        // A key is known as a name by its place, so only a name used as a value needs the at sign.
        if (!is_key_atom()) os << "@";
        os << name_literal(text);
    } else {
        os << text;
    }
}

void kvl_cel_format::atom_number(std::ostream& os, double value) { os << number_literal(value); }

void kvl_cel_format::handle_atom(std::ostream& os, bool is_push) {
    const bool is_entry = is_entry_atom();
    // An entry counts on the bag, any other atom on the element around it. An atom with nothing
    // around it makes element_n throw.
    kvl_cel_format_element& container = element_n(is_entry ? 2 : 1);
    const bool is_key = is_key_atom();
    const std::type_info* type = element_n(0).type();

    if (!is_push) {
        if (is_key && is_name_type(type)) os << ": ";
        // Counting comes last, since is_key had to be worked out from the count before this atom.
        container.add_item();
        return;
    }

    // For keys a and b with values 1 and 2, the counts run from 0 to 3: a line break before a,
    // nothing before 1, a comma and line break before b, nothing before 2. A plain sequence of 1
    // and 2 gets a blank before the first and a comma before the second.
    if (container.count() > 0) {
        if (!is_entry) {
            os << ", ";
        } else if (is_key) {
            os << ",\n";
            write_indent(os);
        }
    } else if (is_key) {
        os << "\n";
        write_indent(os);
    } else if (!is_entry && container.tag() == tag_seq) {
        os << " ";
    }

    // These settings remain on the stream after the atom closes. atom_number doesn't depend on
    // them, since number_literal produces its own digits.
    if (is_floating_type(type)) {
        os.unsetf(std::ios_base::basefield | std::ios_base::floatfield);
        os.setf(std::ios_base::dec | std::ios_base::fixed);
        os.precision(16);
    }
}

}  // namespace version_1
}  // namespace tolvo
