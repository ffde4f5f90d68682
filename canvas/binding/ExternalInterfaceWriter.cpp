/*
 * Writes canvas values as XML elements and a request as an invoke element around its arguments.
 * The overload for any_regular_t picks the writer for the kind held, and arrays and dictionaries
 * call back into it for their members, so nesting follows the value. Text from a value, key or
 * name passes through the escaping functions before it reaches the output.
 */
#include "ExternalInterfaceText.h"
#include "canvas_binding/ExternalInterface.h"
#include "canvas_values/TypeInfoT.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace tolvo::tamsel_canvas::sparvel_external_interface {
inline namespace version_0 {
namespace {

// The reader recognises a written name by this exact string, so a change here must be made on both
// sides.
constexpr char kNameType[] = "tolvo::name_t";

std::string_view viewOf(const string_t& x) { return std::string_view(x.c_str(), x.size()); }

// Only the text is escaped. The tag is copied as it is and has to be a valid element name.
std::string element(const char* tag, std::string_view text) {
    std::string out = std::string("<") + tag + ">";
    append_escaped_content(out, text);
    return out + "</" + tag + ">";
}

// Closes the recursion: a member is written in full by the dispatching overload and then appended.
void appendValue(std::string& out, const any_regular_t& value) {
    const string_t text = write_response(value);
    out.append(text.c_str(), text.size());
}

void appendProperty(std::string& out, std::string_view id, const any_regular_t& value) {
    out += "<property id=\"";
    append_escaped_attribute(out, id);
    out += "\">";
    appendValue(out, value);
    out += "</property>";
}

}  // namespace

// The shortest text that reads back to the same double: 0.1 stays "0.1" and no
// digit of 1234567 is lost.
string_t write_response(double x) {
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // the buffer suffices and the error code is not consulted. to_chars adds no terminator, hence
    // the length taken from result.ptr.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, x);
    return string_t(
        element("number", std::string_view(digits, static_cast<std::size_t>(result.ptr - digits))));
}

string_t write_response(const string_t& x) { return string_t(element("string", viewOf(x))); }

string_t write_response(bool x) { return string_t(x ? "<true/>" : "<false/>"); }

string_t write_response(null_t) { return string_t("<null/>"); }

string_t write_response(empty_t) { return string_t("<undefined/>"); }

string_t write_response(const date_t& x) { return string_t(element("date", viewOf(x.text))); }

string_t write_response(const class_t& x) { return string_t(element("class", viewOf(x.text))); }

string_t write_response(const array_t& x) {
    std::string out = "<array>";
    // Undefined elements are written as well, so the ids run without gaps from 0.
    for (std::size_t i = 0; i != x.size(); ++i) appendProperty(out, std::to_string(i), x[i]);
    return string_t(out + "</array>");
}

string_t write_response(const dictionary_t& x) {
    std::string out = "<object>";
    for (const auto& [key, value] : x) appendProperty(out, key.c_str(), value);
    return string_t(out + "</object>");
}

// A kind without a branch throws, at whatever depth it is met, and the text built so far is
// dropped with the unwinding calls.
string_t write_response(const any_regular_t& x) {
    if (x.is_type<empty_t>()) return write_response(empty_t());
    if (x.is_type<bool>()) return write_response(x.cast<bool>());
    if (x.is_type<null_t>()) return write_response(null_t());
    if (x.is_type<date_t>()) return write_response(x.cast<date_t>());
    if (x.is_type<class_t>()) return write_response(x.cast<class_t>());
    if (x.is_type<double>()) return write_response(x.cast<double>());
    if (x.is_type<string_t>()) return write_response(x.cast<string_t>());
    // A name has no element of its own. It goes out as an object with a type marker and its text,
    // which keeps it distinct from a string when read back.
    if (x.is_type<name_t>()) {
        dictionary_t object;
        object.insert(name_t("_tamselType"), any_regular_t(string_t(kNameType)));
        object.insert(name_t("_value"), any_regular_t(string_t(x.cast<name_t>().c_str())));
        return write_response(object);
    }
    if (x.is_type<array_t>()) return write_response(x.cast<array_t>());
    if (x.is_type<dictionary_t>()) return write_response(x.cast<dictionary_t>());
    throw std::runtime_error("Unsupported type:" + readable_name(x.type_info()));
}

string_t write_request(const request_t& x) {
    std::string out = "<invoke name=\"";
    append_escaped_attribute(out, x.name.c_str());
    out += "\" returntype=\"xml\"><arguments>";
    // Arguments stand directly in the element without property wrappers, so their order alone
    // gives their position.
    for (const any_regular_t& argument : x.arguments) appendValue(out, argument);
    return string_t(out + "</arguments></invoke>");
}

}  // namespace version_0
}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
