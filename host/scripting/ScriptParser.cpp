/*
 * Turns script text into statements, one line at a time. ParseScript drops blank and comment lines
 * and hands the others to ParseStatement, which pulls tokens from a LineReader in grammar order,
 * with parseLiteral reading each argument. The first mistake throws through fail(), so a caller
 * gets either every statement or none.
 */
#include "scripting/ScriptParser.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace scripting {

namespace {

// A cursor over one line. It keeps a reference, so the line must outlive the reader.
class LineReader {
public:
    LineReader(const std::string& line, int number) : line_(line), number_(number) {}

    // The column is where the cursor stands, which is past a token that was read before being
    // refused: "f(4294967296)" reports column 13, the closing parenthesis.
    [[noreturn]] void fail(const std::string& what) const {
        std::ostringstream message;
        message << "script line " << number_ << ", column " << position_ + 1 << ": " << what;
        throw std::runtime_error(message.str());
    }

    void skipSpace() {
        // The cast matters for UTF-8 bytes above 0x7F: where char is signed they are negative,
        // which isspace does not allow.
        while (position_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[position_])))
            ++position_;
    }

    // A '#' counts as the end only between tokens; one inside a string is consumed by quoted() and
    // stays text.
    bool atEnd() {
        skipSpace();
        return position_ >= line_.size() || line_[position_] == '#';
    }

    // Moves past the character only on a match, so callers can probe for optional punctuation.
    bool accept(char wanted) {
        skipSpace();
        if (position_ >= line_.size() || line_[position_] != wanted) return false;
        ++position_;
        return true;
    }

    void expect(char wanted) {
        if (!accept(wanted)) fail(std::string("expected '") + wanted + "'");
    }

    // Takes numbers as well as names, so "0x34" is one word. It never returns an empty string,
    // which lets parseLiteral look at word[0].
    std::string word() {
        skipSpace();
        const std::size_t start = position_;
        while (position_ < line_.size() &&
               (std::isalnum(static_cast<unsigned char>(line_[position_])) || line_[position_] == '_'))
            ++position_;
        if (start == position_) fail("expected a name or a number");
        return line_.substr(start, position_ - start);
    }

    // The cursor must be on the opening quote, as nextIsQuote() leaves it; the loop's first step
    // skips that quote.
    std::string quoted() {
        std::string text;
        for (++position_; position_ < line_.size(); ++position_) {
            const char c = line_[position_];
            if (c == '"') {
                ++position_;
                return text;
            }
            // In "C:\out" the backslash is kept, since 'o' follows it. A path ending in a
            // backslash needs it doubled before the closing quote, or the quote is taken as text.
            const bool escape = c == '\\' && position_ + 1 < line_.size() &&
                                (line_[position_ + 1] == '"' || line_[position_ + 1] == '\\');
            if (escape) ++position_;
            text.push_back(line_[position_]);
        }
        fail("string without its closing quote");
    }

    bool nextIsQuote() {
        skipSpace();
        return position_ < line_.size() && line_[position_] == '"';
    }

    std::size_t mark() const { return position_; }
    void reset(std::size_t mark) { position_ = mark; }

private:
    const std::string& line_;
    int number_;
    std::size_t position_ = 0;
};

std::uint32_t parseNumber(LineReader& reader, const std::string& digits) {
    try {
        std::size_t used = 0;
        const unsigned long long value = std::stoull(digits, &used, 0);
        // Comparing the used length refuses trailing letters, as in "12ab". 4294967295 is the
        // largest value that passes. Whatever stoull throws ends in the same message below.
        if (used == digits.size() && value <= 0xFFFFFFFFull) return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {}
    reader.fail("'" + digits + "' is no 32-bit unsigned number");
}

ScriptLiteral parseLiteral(LineReader& reader) {
    ScriptLiteral literal;
    if (reader.nextIsQuote()) {
        literal.kind = ScriptLiteral::Kind::String;
        literal.text = reader.quoted();
        return literal;
    }
    const std::string word = reader.word();
    // A leading digit decides for a number, so a variable whose name starts with one cannot be
    // passed as an argument.
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        literal.kind = ScriptLiteral::Kind::Unsigned;
        literal.number = parseNumber(reader, word);
    } else if (word == "true" || word == "false") {
        literal.kind = ScriptLiteral::Kind::Boolean;
        literal.boolean = word == "true";
    } else if (word == "undefined") {
        literal.kind = ScriptLiteral::Kind::Undefined;
    } else {
        literal.kind = ScriptLiteral::Kind::Variable;
        literal.text = word;
    }
    return literal;
}

}  // namespace

ScriptStatement ParseStatement(const std::string& line, int lineNumber) {
    LineReader reader(line, lineNumber);
    ScriptStatement statement;
    statement.line = lineNumber;
    statement.function = reader.word();
    // The first word is taken for the function until an '=' shows that it was the target: in "book
    // = Create()" "book" moves over and "Create" replaces it.
    if (reader.accept('=')) {
        statement.target = statement.function;
        statement.function = reader.word();
    }
    reader.expect('(');
    // The empty list is settled first because parseLiteral insists on a value; "f(,)" and "f(1,)"
    // therefore fail.
    if (!reader.accept(')')) {
        do {
            statement.arguments.push_back(parseLiteral(reader));
        } while (reader.accept(','));
        reader.expect(')');
    }
    if (!reader.atEnd()) {
        if (reader.word() != "expect") reader.fail("expected 'expect' or the end of the line");
        const std::string digits = reader.word();
        // No minus sign can be written, so a negative code is given by its 32-bit pattern:
        // 0xFFFFFFFF expects -1.
        statement.expectedCode = static_cast<std::int32_t>(parseNumber(reader, digits));
    }
    if (!reader.atEnd()) reader.fail("unexpected text after the call");
    return statement;
}

std::vector<ScriptStatement> ParseScript(const std::string& text) {
    std::vector<ScriptStatement> statements;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LineReader probe(line, number);
        // Skipped lines still advance the number, so messages and statements carry the line's
        // place in the whole text.
        if (probe.atEnd()) continue;
        statements.push_back(ParseStatement(line, number));
    }
    return statements;
}

}  // namespace scripting
