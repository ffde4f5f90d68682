/*
 * Turns the external interface's XML into requests and values. Each level is parsed by
 * forEachElement, which hands an element's name, attributes and raw content to a handler; nested
 * content is read by parsing that range again. readValue picks the reader for a tag, and arrays
 * and objects come back to it through their properties. Broken rules fail through canvas_require,
 * while an unknown value tag throws a runtime_error. The ranges point into the caller's text,
 * which must stay alive during the read.
 */
#include "ExternalInterfaceText.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExternalInterface.h"
#include "canvas_xml_lex/XmlParser.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolvo::tamsel_canvas::sparvel_external_interface {
// Being inline, the namespace lets callers use the names without writing the version.
inline namespace version_0 {
namespace {

// Larger ids are refused: a movie's arrays are far shorter, and one damaged id
// must not make the canvas allocate gigabytes.
constexpr unsigned long kLargestArrayId = 1000000;

using element_handler_t = std::function<void(const token_range_t& name, const attribute_set_t& attributes,
                                             const token_range_t& content)>;

// The range borrows the text and leaves out the terminating zero.
token_range_t rangeOf(const char* text) { return token_range_t(text, text + std::strlen(text)); }

bool named(const token_range_t& name, const char* expected) {
    return token_range_equal(name, rangeOf(expected));
}

bool isEmpty(const token_range_t& content) { return content.first == content.second; }

// The decoded value of an attribute the element must carry.
std::string requiredAttribute(const attribute_set_t& attributes, const char* name) {
    // A missing attribute is a failed precondition, not an empty string.
    const token_range_t* value = keyed_table_find(attributes, rangeOf(name));
    canvas_require(value != nullptr);
    return decoded_text(*value);
}

// Calls the handler for each element at the top level of the range, under the
// stream name that error positions carry.
void forEachElement(const token_range_t& range, const char* streamName, bool document,
                    const element_handler_t& handler) {
    // The predicate accepts each element, so its content arrives unparsed in the second callback.
    // Deeper levels are looked at just when a handler parses that content itself.
    xml_parser_t<null_output_t> parser(
        range.first, range.second, line_position_t(name_t(streamName)),
        [](const token_range_t&) { return true; },
        [&handler](const token_range_t& element, const token_range_t& name, const attribute_set_t& attributes,
                   const token_range_t& content) {
            handler(name, attributes, content);
            return element;
        });
    // A whole request is parsed as content, a fragment as a plain sequence of elements, which may
    // be empty.
    document ? parser.parse_content() : parser.parse_element_sequence();
}

std::string_view skipLeadingSpace(const token_range_t& content) {
    std::string_view text(content.first, static_cast<std::size_t>(content.second - content.first));
    const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
    // Blank text becomes an empty view, which from_chars then refuses as no number.
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Reads like a stream: leading white space skipped, the rest after the number
// ignored; a text that does not begin with a number is refused.
double numberOf(const token_range_t& content) {
    std::string_view text = skipLeadingSpace(content);
    // from_chars does not accept a leading plus sign, so it is removed first: " +2.5px" reads as
    // 2.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // This refuses a text without a number and also one out of range, such as 1e999.
    canvas_require(result.ec == std::errc());
    return value;
}

unsigned long arrayIdOf(const std::string& id) {
    const std::string_view text = skipLeadingSpace(token_range_t(id.data(), id.data() + id.size()));
    unsigned long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A minus sign is refused because the type is unsigned. "7x" reads as 7, and 1000001 is over
    // the limit.
    canvas_require(result.ec == std::errc() && value <= kLargestArrayId);
    return value;
}

// Declared ahead because values are read recursively: readValue calls readArray or readObject, and
// these reach it again through lastValueOf.
any_regular_t readValue(const token_range_t& name, const token_range_t& content);

// The last value element of a property's content; empty_t when there is none.
any_regular_t lastValueOf(const token_range_t& content, const char* streamName) {
    any_regular_t result;
    forEachElement(content, streamName, false,
                   [&result](const token_range_t& name, const attribute_set_t&, const token_range_t& inner) {
                       // Each element overwrites the one before it, so true followed by null gives
                       // null. The earlier ones are still read in full, and an error in one of
                       // them still ends the read.
                       result = readValue(name, inner);
                   });
    return result;
}

// Each `property` element of an array or object with its `id` text and the
// value its content ends with.
void forEachProperty(const token_range_t& content, const char* tagStream, const char* propertyStream,
                     const std::function<void(const std::string& id, any_regular_t value)>& handler) {
    forEachElement(
        content, tagStream, false,
        [&](const token_range_t& name, const attribute_set_t& attributes, const token_range_t& inner) {
            // The id is demanded before the tag is checked; an element that fails either rule is
            // refused before its content is read.
            const std::string id = requiredAttribute(attributes, "id");
            canvas_require(named(name, "property"));
            handler(id, lastValueOf(inner, propertyStream));
        });
}

any_regular_t readObject(const token_range_t& content) {
    dictionary_t object;
    forEachProperty(content, "ExternalInterface XML doclet - object tag",
                    "ExternalInterface XML doclet - object property",
                    [&object](const std::string& id, any_regular_t value) {
                        // When an id occurs twice, the later value replaces the earlier one.
                        object[name_t(id.c_str())] = std::move(value);
                    });
    // Names have no tag of their own and arrive as an object whose _tamselType is "tolvo::name_t"
    // and whose _value is the text. With _value "n&" the result is the name n&. An object with
    // another type text, or with a type that is not a string, stays a dictionary.
    const auto type = object.find(name_t("_tamselType"));
    if (type != object.end() && type->second.is_type<string_t>() &&
        std::strcmp(type->second.cast<string_t>().c_str(), "tolvo::name_t") == 0)
        return any_regular_t(name_t(get_value(object, name_t("_value")).cast<string_t>().c_str()));
    return any_regular_t(std::move(object));
}

any_regular_t readArray(const token_range_t& content) {
    array_t array;
    forEachProperty(content, "ExternalInterface XML doclet - array tag",
                    "ExternalInterface XML doclet - array property",
                    [&array](const std::string& id, any_regular_t value) {
                        const unsigned long index = arrayIdOf(id);
                        // Ids may come in any order and leave gaps: ids 0 and 3 give four
                        // elements, with 1 and 2 empty. The limit on ids also keeps index + 1 from
                        // overflowing.
                        if (index >= array.size()) array.resize(index + 1);
                        array[index] = std::move(value);
                    });
    return any_regular_t(std::move(array));
}

any_regular_t readValue(const token_range_t& name, const token_range_t& content) {
    if (named(name, "number")) return any_regular_t(numberOf(content));
    if (named(name, "string")) return any_regular_t(string_t(decoded_text(content)));
    if (named(name, "false") || named(name, "true")) {
        // The content must have no characters at all, so even a single space between the tags is
        // refused.
        canvas_require(isEmpty(content));
        return any_regular_t(named(name, "true"));
    }
    if (named(name, "undefined")) {
        canvas_require(isEmpty(content));
        // An undefined value is the empty one, which is distinct from the null_t that the null tag
        // gives.
        return any_regular_t();
    }
    if (named(name, "object")) return readObject(content);
    if (named(name, "array")) return readArray(content);
    // The content of a null element is not looked at.
    if (named(name, "null")) return any_regular_t(null_t());
    if (named(name, "date")) return any_regular_t(date_t{string_t(decoded_text(content))});
    if (named(name, "class")) return any_regular_t(class_t{string_t(decoded_text(content))});
    // Reached when no tag above matched; tags are compared exactly as written.
    throw std::runtime_error("unrecognized data tag encountered");
}

}  // namespace

request_t read_request(const char* text, unsigned long size) {
    request_t request;
    // The nested handlers all fill the same request by reference, level by level: invoke,
    // arguments, then the values.
    forEachElement(token_range_t(text, text + size), "ExternalInterface XML doclet", true,
                   [&request](const token_range_t& name, const attribute_set_t& attributes,
                              const token_range_t& content) {
                       const std::string function = requiredAttribute(attributes, "name");
                       canvas_require(named(name, "invoke"));
                       request.name = name_t(function.c_str());
                       // An invoke element without content leaves the argument list empty; a child
                       // other than arguments is refused.
                       forEachElement(content, "ExternalInterface XML doclet - request", false,
                                      [&request](const token_range_t& name, const attribute_set_t&,
                                                 const token_range_t& arguments) {
                                          canvas_require(named(name, "arguments"));
                                          forEachElement(
                                              arguments, "ExternalInterface XML doclet - request arguments",
                                              false,
                                              [&request](const token_range_t& name, const attribute_set_t&,
                                                         const token_range_t& value) {
                                                  // Arguments keep the order of the text, and a second
                                                  // arguments element would add to the same list.
                                                  request.arguments.push_back(readValue(name, value));
                                              });
                                      });
                   });
    return request;
}

// A response is a bare value without a wrapping element. A text without elements gives the empty
// value, and of several the last one counts. The end comes from size, so no terminating zero is
// needed.
any_regular_t read_response(const char* text, unsigned long size) {
    return lastValueOf(token_range_t(text, text + size), "ExternalInterface XML response");
}

}  // namespace version_0
}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
