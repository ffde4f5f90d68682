#pragma once

#include "scripting/ExtensionLibrary.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace halvorn_testing {

// Calls the library's functions as the engine does, keeping the texts of string arguments alive
// for the call.
class ScriptCalls {
public:
    explicit ScriptCalls(const scripting::ExtensionLibrary& library) : library_(library) {}

    std::int32_t operator()(const std::string& function, std::vector<scripting::ScriptValue> arguments);
    scripting::ScriptValue text(const std::string& value);

    scripting::ScriptValue result;

private:
    const scripting::ExtensionLibrary& library_;
    std::deque<std::string> texts_;  // never moves a text a value points to
};

}  // namespace halvorn_testing
