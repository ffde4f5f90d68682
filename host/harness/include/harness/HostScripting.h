#pragma once

#include "lintel/ScriptData.h"

#include <cstdint>
#include <string>

namespace harness {

// What a script request answered: the provider's (or the router's) code, the
// value a read returned, and the error the script-error utility recorded.
struct ScriptResult {
    std::uint32_t code = 0;
    ScriptData value;
    std::uint32_t scriptError = 0;
};

// Script requests as the host's scripting engine makes them, routed through
// the session's vocabulary. Objects: "app", "app.swfp", "app.yrfp" (the
// preference objects the application's properties answer) and
// "spread:<uid>" (a spread of the front document). Properties are their
// four characters ("pver"). An object that cannot be found answers kFailure.
class HostScripting {
public:
    ScriptResult Get(const std::string& object, const std::string& property) const;
    ScriptResult Set(const std::string& object, const std::string& property, const ScriptData& value) const;
    // The property's declared type, as the vocabulary writes it; empty when undeclared.
    static std::string TypeOf(const std::string& property);
};

}  // namespace harness
