/*
 * Forwards calls to the library and stores the string arguments they use.
 */
#include "testing/ScriptCalls.h"

namespace halvorn_testing {

std::int32_t ScriptCalls::operator()(const std::string& function,
                                     std::vector<scripting::ScriptValue> arguments) {
    // Keeps an earlier call's result from being mistaken for this one's.
    result = scripting::ScriptValue();
    return library_.Call(function, arguments, result);
}

scripting::ScriptValue ScriptCalls::text(const std::string& value) {
    texts_.push_back(value);
    return scripting::ScriptValue::String(texts_.back().c_str());
}

}  // namespace halvorn_testing
