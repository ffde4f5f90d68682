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
class ScriptRunner {
public:
    ScriptRunner(const ExtensionLibrary& library, std::ostream& log) : library_(library), log_(log) {}

    // Runs the statements in order and stops at the first whose result code is
    // not the one it expects (0 unless written). True when every one matched.
    bool Run(const std::vector<ScriptStatement>& statements);
    // Runs one statement and answers its result code.
    std::int32_t Execute(const ScriptStatement& statement);

    const ScriptValue* Variable(const std::string& name) const;

private:
    ScriptValue valueOf(const ScriptLiteral& literal) const;

    const ExtensionLibrary& library_;
    std::ostream& log_;
    std::map<std::string, ScriptValue> variables_;
};

}  // namespace scripting
