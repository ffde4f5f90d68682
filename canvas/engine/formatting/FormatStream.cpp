/*
 * Attaches a formatter to a standard stream and forwards the stream manipulators to it. The stream
 * owns the formatter through a pword slot: begin_format installs a new kvl_cel_format, and a
 * callback deletes or clones it along with the stream's state. Without a formatter the other
 * manipulators do nothing, and the atom writers print the plain value.
 */
#include "canvas_formatting/FormatStream.h"

#include "canvas_formatting/KvlCelFormat.h"

namespace tolvo {
inline namespace version_1 {

namespace {

// xalloc hands out a new index at each call, so the static keeps one index for all streams.
int format_slot() {
    static const int slot = std::ios_base::xalloc();
    return slot;
}

// A second word marks streams whose callback is registered already.
int callback_slot() {
    static const int slot = std::ios_base::xalloc();
    return slot;
}

void format_callback(std::ios_base::event event, std::ios_base& stream, int slot) {
    void*& word = stream.pword(slot);
    // The stream raises this event on destruction and also at the start of copyfmt, so its own
    // formatter is deleted before the source's pointer overwrites it.
    if (event == std::ios_base::erase_event) {
        delete static_cast<format_base*>(word);
        word = nullptr;
        return;
    }
    // After copyfmt the word still points at the source's object: give the copy its own.
    if (event == std::ios_base::copyfmt_event && word)
        word = static_cast<format_base*>(word)->clone().release();
}

template <typename Operation>
std::ostream& with_formatter(std::ostream& os, Operation operation) {
    if (format_base* format = get_formatter(os)) operation(*format);
    return os;
}

}  // namespace

// An untouched pword slot reads as null, which here means that no formatter is installed.
format_base* get_formatter(std::ios_base& os) { return static_cast<format_base*>(os.pword(format_slot())); }

void install_formatter(std::ios_base& os, std::unique_ptr<format_base> format) {
    void*& word = os.pword(format_slot());
    delete static_cast<format_base*>(word);
    // The pointer is stored before iword is called, because a later iword or pword call may
    // invalidate the reference.
    word = format.release();
    long& registered = os.iword(callback_slot());
    // A callback registered twice would run twice on copyfmt, and the second clone would replace
    // the first without deleting it. copyfmt copies this flag together with the callbacks, so they
    // agree in the copy too.
    if (registered) return;
    os.register_callback(&format_callback, format_slot());
    registered = 1;
}

std::ostream& begin_format(std::ostream& os) {
    // This replaces a formatter already installed, along with the elements still open on it.
    install_formatter(os, std::make_unique<kvl_cel_format>());
    get_formatter(os)->begin_format(os);
    return os;
}

std::ostream& end_format(std::ostream& os) {
    // Only the element is closed; the formatter stays installed until it is replaced or the stream
    // erases it.
    return with_formatter(os, [&os](format_base& f) { f.end_format(os); });
}
std::ostream& begin_sequence(std::ostream& os) {
    return with_formatter(os, [&os](format_base& f) { f.begin_sequence(os); });
}
std::ostream& end_sequence(std::ostream& os) {
    return with_formatter(os, [&os](format_base& f) { f.end_sequence(os); });
}
std::ostream& end_bag(std::ostream& os) {
    return with_formatter(os, [&os](format_base& f) { f.end_bag(os); });
}
std::ostream& end_atom(std::ostream& os) {
    return with_formatter(os, [&os](format_base& f) { f.end_atom(os); });
}
std::ostream& write_atom_text(std::ostream& os, const std::string& text) {
    // The cast yields null both without a formatter and for one of another type, so both cases
    // take the plain output.
    if (auto* literal = dynamic_cast<kvl_cel_format*>(get_formatter(os)))
        literal->atom_text(os, text);
    else
        os << text;
    return os;
}
std::ostream& write_atom_number(std::ostream& os, double value) {
    if (auto* literal = dynamic_cast<kvl_cel_format*>(get_formatter(os)))
        literal->atom_number(os, value);
    else
        os << value;
    return os;
}
std::ostream& operator<<(std::ostream& os, const begin_bag& m) {
    return with_formatter(os, [&](format_base& f) { f.begin_bag(os, m.description); });
}
std::ostream& operator<<(std::ostream& os, const begin_atom& m) {
    // The type pointer is dereferenced, so it must not be null when a formatter is installed.
    return with_formatter(os, [&](format_base& f) { f.begin_atom(os, *m.type); });
}

}  // namespace version_1
}  // namespace tolvo
