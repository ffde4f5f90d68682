#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hostdoc {

// Where a value starts in its text, for messages: 1-based line and column (in bytes).
struct TextPosition {
    std::int32_t line = 1;
    std::int32_t column = 1;
};

// One JSON value as read, with its position. Objects keep their keys in text order.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    TextPosition at;
    bool boolean = false;
    double number = 0;
    std::string string;  // UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool isNumber() const { return kind == Kind::Number; }
    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
    // The member of an object, or null.
    const JsonValue* find(const std::string& key) const;
};

// What went wrong where: the message alone, and the position it refers to.
struct JsonError {
    TextPosition at;
    std::string message;
};

// Reads one JSON text (RFC 8259: one value, UTF-8, no comments). A duplicate
// key in an object, nesting deeper than kMaxJsonDepth and bytes that are not
// UTF-8 are errors too. Answers false and fills `error` on the first fault.
inline constexpr int kMaxJsonDepth = 64;
[[nodiscard]] bool parseJson(const std::string& text, JsonValue& value, JsonError& error);

}  // namespace hostdoc
