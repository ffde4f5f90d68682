/*
 * Carries parsed statements out against an extension library. Execute turns the literals into
 * tagged values, makes the call, stores the result and logs the line; Run compares each code with
 * the expected one and stops at the first difference. Stored results belong to the runner, so they
 * carry over from one Run to the next.
 */
#include "scripting/ScriptRunner.h"

#include <ostream>
#include <stdexcept>

namespace scripting {

namespace {

void describe(std::ostream& out, const ScriptLiteral& literal) {
    switch (literal.kind) {
    case ScriptLiteral::Kind::Undefined:
        out << "undefined";
        return;
    case ScriptLiteral::Kind::Boolean:
        out << (literal.boolean ? "true" : "false");
        return;
    case ScriptLiteral::Kind::Unsigned:
        out << literal.number;
        return;
    case ScriptLiteral::Kind::String:
        // Quotes and backslashes inside the text are written without escapes.
        out << '"' << literal.text << '"';
        return;
    case ScriptLiteral::Kind::Variable:
        out << literal.text;
        return;
    }
}

}  // namespace

ScriptValue ScriptRunner::valueOf(const ScriptLiteral& literal) const {
    switch (literal.kind) {
    case ScriptLiteral::Kind::Undefined:
        return ScriptValue::Undefined();
    case ScriptLiteral::Kind::Boolean:
        return ScriptValue::Boolean(literal.boolean);
    case ScriptLiteral::Kind::Unsigned:
        return ScriptValue::Unsigned(literal.number);
    case ScriptLiteral::Kind::String:
        // Only the pointer is stored, so the value is good no longer than the statement that owns
        // the text.
        return ScriptValue::String(literal.text.c_str());
    case ScriptLiteral::Kind::Variable:
        break;
    }
    // Only variables get here; the other kinds have returned above.
    const ScriptValue* value = Variable(literal.text);
    if (!value)
        throw std::runtime_error("script uses '" + literal.text + "' before any call gave it a value");
    return *value;
}

std::int32_t ScriptRunner::Execute(const ScriptStatement& statement) {
    std::vector<ScriptValue> arguments;
    // The loop must take each literal by reference, since a string value points into its text. An
    // unknown variable throws here, before the call is made.
    for (const auto& literal : statement.arguments) arguments.push_back(valueOf(literal));
    ScriptValue result;
    const std::int32_t code = library_.Call(statement.function, arguments, result);
    // Stored whatever the code, so a call that was expected to fail still replaces its target. The
    // arguments were built earlier, so "a = F(a)" passes the old value.
    if (!statement.target.empty()) variables_[statement.target] = result;
    if (code == 0) lastResults_[statement.function] = result;
    log_ << "  " << statement.function << "(";
    for (std::size_t i = 0; i < statement.arguments.size(); ++i) {
        if (i) log_ << ", ";
        describe(log_, statement.arguments[i]);
    }
    // Logged after the call to include its code; a function the library does not list throws
    // before anything is written.
    log_ << ") -> " << code << "\n";
    return code;
}

bool ScriptRunner::Run(const std::vector<ScriptStatement>& statements) {
    for (const auto& statement : statements) {
        const std::int32_t expected = statement.expectedCode.value_or(0);
        const std::int32_t code = Execute(statement);
        // A non-zero code can be a match: with "expect 0x34", 52 carries on and 0 stops the run.
        if (code == expected) continue;
        errors_ << "script line " << statement.line << ": expected result " << expected << ", got " << code
                << "\n";
        return false;
    }
    return true;
}

const ScriptValue* ScriptRunner::Variable(const std::string& name) const {
    const auto found = variables_.find(name);
    // Points into the map, where later insertions leave it valid, but a new result for the same
    // name changes the value it shows.
    return found == variables_.end() ? nullptr : &found->second;
}

const ScriptValue* ScriptRunner::LastResult(const std::string& function) const {
    const auto found = lastResults_.find(function);
    return found == lastResults_.end() ? nullptr : &found->second;
}

}  // namespace scripting
