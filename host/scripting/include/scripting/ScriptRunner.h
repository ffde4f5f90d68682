#pragma once

#include "scripting/ExtensionLibrary.h"
#include "scripting/ScriptStatement.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace scripting {

// Runs script statements against one extension library, the way the engine
// would: it builds the tagged values, calls the function and keeps named results.
// Each call is logged; the statement a run stops at is told on `errors`.
class ScriptRunner {
public:
    ScriptRunner(const ExtensionLibrary& library, std::ostream& log) : ScriptRunner(library, log, log) {}
    ScriptRunner(const ExtensionLibrary& library, std::ostream& log, std::ostream& errors)
        : library_(library), log_(log), errors_(errors) {}

    // Runs the statements in order and stops at the first whose result code is
    // not the one it expects (0 unless written). True when every one matched.
    bool Run(const std::vector<ScriptStatement>& statements);
    // Runs one statement and answers its result code.
    std::int32_t Execute(const ScriptStatement& statement);

    const ScriptValue* Variable(const std::string& name) const;
    // The result the latest call of the function that answered 0 gave, named
    // or not; null when no call of it has.
    const ScriptValue* LastResult(const std::string& function) const;

private:
    ScriptValue valueOf(const ScriptLiteral& literal) const;

    const ExtensionLibrary& library_;
    std::ostream& log_;
    std::ostream& errors_;
    std::map<std::string, ScriptValue> variables_;
    std::map<std::string, ScriptValue> lastResults_;
};

}  // namespace scripting
