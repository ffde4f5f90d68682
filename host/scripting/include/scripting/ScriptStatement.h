#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scripting {

// One argument as written in a script.
struct ScriptLiteral {
    enum class Kind { Undefined, Boolean, Unsigned, String, Variable };
    Kind kind = Kind::Undefined;
    bool boolean = false;
    std::uint32_t number = 0;
    std::string text;  // the string's UTF-8 bytes, or the variable's name
};

// One call of a script:  [target =] Function(argument, ...) [expect code]
struct ScriptStatement {
    int line = 0;
    std::string target;  // the variable that keeps the call's result, if any
    std::string function;
    std::vector<ScriptLiteral> arguments;
    std::optional<std::int32_t> expectedCode;  // 0 unless written
};

}  // namespace scripting
