#pragma once

#include "canvas_values/AnyRegularT.h"

#include <cstdio>
#include <string>

namespace tolvo_test {

// A compact text of a value or program for test tables: numbers as %g, strings
// in single quotes, literal names with "@", operators as their ".name", nested
// arrays in brackets, dictionaries in braces.
inline std::string program_text(const tolvo::any_regular_t& v);

inline std::string program_text(const tolvo::array_t& a) {
    std::string result;
    for (const tolvo::any_regular_t& v : a) {
        if (!result.empty()) result += ' ';
        result += program_text(v);
    }
    return result;
}

inline std::string program_text(const tolvo::any_regular_t& v) {
    using namespace tolvo;
    if (v.is_type<double>()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v.cast<double>());
        return text;
    }
    if (v.is_type<bool>()) return v.cast<bool>() ? "true" : "false";
    if (v.is_type<empty_t>()) return "empty";
    if (v.is_type<string_t>()) return "'" + v.cast<string_t>().str() + "'";
    if (v.is_type<name_t>()) {
        const char* text = v.cast<name_t>().c_str();
        return text[0] == '.' ? std::string(text) : "@" + std::string(text);
    }
    if (v.is_type<array_t>()) return "[" + program_text(v.cast<array_t>()) + "]";
    if (v.is_type<dictionary_t>()) {
        std::string result = "{";
        for (const auto& entry : v.cast<dictionary_t>())
            result += " " + std::string(entry.first.c_str()) + ":" + program_text(entry.second);
        return result + "}";
    }
    return "?";
}

}  // namespace tolvo_test
