#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/ClassT.h"
#include "canvas_values/DateT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/EmptyT.h"
#include "canvas_values/NameT.h"
#include "canvas_values/NullT.h"
#include "canvas_values/StringT.h"

// The XML texts the canvas and an animation movie exchange: one writer per
// value kind, a writer for a request, and readers of a request and a response.
// Writers give UTF-8 text; readers take UTF-8 bytes that need no terminator.
namespace tolvo::tamsel_canvas::sparvel_external_interface {

// The value kinds of the exchange live in the value library, where values hold them.
using tolvo::class_t;
using tolvo::date_t;
using tolvo::null_t;

inline namespace version_0 {

// One call of a named function of the movie or of the canvas.
struct request_t {
    name_t name;
    array_t arguments;

    friend bool operator==(const request_t& x, const request_t& y) {
        return x.name == y.name && x.arguments == y.arguments;
    }
};

string_t write_response(double x);
string_t write_response(const string_t& x);
string_t write_response(bool x);
string_t write_response(null_t x);
string_t write_response(empty_t x);
string_t write_response(const date_t& x);
string_t write_response(const class_t& x);
string_t write_response(const array_t& x);
string_t write_response(const dictionary_t& x);
// The element of the value's kind; std::runtime_error "Unsupported type:<name>"
// for a kind the exchange has no element for.
string_t write_response(const any_regular_t& x);

string_t write_request(const request_t& x);

// Both fail with the canvas's PreconditionFailed for a misplaced or incomplete
// element, std::runtime_error for an unknown value element, and the XML
// parser's errors, which name the level where they arose.
request_t read_request(const char* text, unsigned long size);
any_regular_t read_response(const char* text, unsigned long size);

}  // namespace version_0
}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
